// Palette menu commands.
#include "app/vexilloramainwindow.h"

#include "app/vexilloraapp.h"
#include "dialogs/palettebatchconvertdialog.h"
#include "dialogs/palettedbdialog.h"
#include "formats/formatsupport.h"
#include "formats/palettebatchconvert.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "model/paletteoperations.h"
#include "pal_gen/colorinterpolationdialog.h"
#include "pal_gen/cospalettedialog.h"
#include "pal_gen/patterndialog.h"
#include "pal_gen/persianrasterdialog.h"
#include "pal_manip/blurdialog.h"
#include "pal_manip/brightnesscontrastdialog.h"
#include "pal_manip/componentmanipdialog.h"
#include "pal_manip/gradienttintdialog.h"
#include "pal_manip/huesaturationvaluedialog.h"
#include "pal_manip/palettesizedialog.h"
#include "pal_manip/sharpendialog.h"
#include "pal_manip/shiftorderdialog.h"
#include "pal_manip/sortcolorsdialog.h"
#include "pal_manip/tintdialog.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/vexilloraprompts.h"
#include "utils/randomutils.h"

#include <QAction>
#include <QDir>
#include <QSettings>

#include <algorithm>

// Opens the collection browser and, only when execPaletteDialog reports the dialog accepted, works
// out where the now installed palette sits in the collection so that Previous and Next can step on
// from it.
void VexilloraMainWindow::paletteBrowseDB()
{
    PaletteDBDialog dialog(this, m_paletteDB);
    if (!execPaletteDialog(&dialog, PaletteSource::Taken))
        return;
    const Palette<unsigned int>& chosen = *m_paletteView->getPalette();
    // The palette is found again by its name attribute; a palette without one gets -1, which
    // palettePrevDB and paletteNextDB both read as no collection palette.
    m_collectionIndex = chosen.hasAttribute(ATTRIBUTE_NAME)
        ? m_paletteDB->indexOf(chosen.getAttribute(ATTRIBUTE_NAME))
        : -1;
}

void VexilloraMainWindow::takeCollectionPalette()
{
    // Callers must first bring m_collectionIndex into [0, size): the cast to size_t would turn -1
    // into an index far past the end.
    installPalette(*m_paletteView->getPalette(), (*m_paletteDB)[static_cast<size_t>(m_collectionIndex)],
        PaletteSource::Taken);
}

void VexilloraMainWindow::paletteRandomDB()
{
    // An empty collection has nothing to take, and a declined or failed save leaves both the
    // palette and m_collectionIndex as they were.
    if (m_paletteDB->empty() || !maybeSavePalette())
        return;
    // Uniform over the whole collection whatever RAND_MAX is.
    m_collectionIndex = uniformRandomBelow(static_cast<int>(m_paletteDB->size()));
    takeCollectionPalette();
}

void VexilloraMainWindow::palettePrevDB()
{
    if (m_paletteDB->empty() || !maybeSavePalette())
        return;
    const int size = static_cast<int>(m_paletteDB->size());
    // No collection palette (-1), the first one, or an index the collection does not have
    // (a project's) all step back to the last palette.
    if (m_collectionIndex < 1 || m_collectionIndex > size)
        m_collectionIndex = size;
    // With 5 palettes: index 3 becomes 2, index 0 becomes 5 and then 4, and -1 or 9 also become 4,
    // so stepping back wraps from the first palette to the last.
    --m_collectionIndex;
    takeCollectionPalette();
}

void VexilloraMainWindow::paletteNextDB()
{
    if (m_paletteDB->empty() || !maybeSavePalette())
        return;
    const int last = static_cast<int>(m_paletteDB->size()) - 1;
    // With 5 palettes, last is 4: index 2 becomes 3, while 4, -1 and any index past the last one
    // all wrap to 0.
    m_collectionIndex = m_collectionIndex < 0 || m_collectionIndex >= last ? 0 : m_collectionIndex + 1;
    takeCollectionPalette();
}

void VexilloraMainWindow::paletteInterpolateSelected()
{
    // A copy rather than a reference, because installPalette receives it as the old palette beside
    // the new one.
    const Palette<unsigned int> oldPalette = *m_paletteView->getPalette();
    const std::set<int>& selection = *m_paletteView->getSelection();
    // Only indices the palette has count: the selection may be older than the palette.
    const auto inside = std::count_if(selection.begin(), selection.end(), [&oldPalette](int index) {
        return index >= 0 && static_cast<size_t>(index) < oldPalette.colors.size();
    });
    // At least two entries the palette really has are needed for there to be anything to
    // interpolate between.
    if (inside < 2)
        return;
    installPalette(oldPalette, interpolateBetweenSelected(oldPalette, selection), PaletteSource::Edit);
}
void VexilloraMainWindow::paletteSetSize()
{
    // The dialog gets the current default colour and the maximum palette size, and
    // execPaletteDialog handles its result as an edit.
    PaletteSizeDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getDefaultColor(), m_maxPaletteSize);
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteSetDefaultColor()
{
    const RGBAColor<unsigned int> kept = *m_paletteView->getDefaultColor();
    // The stored components have 16 bits and QColor takes 8: shifting right by 8 maps 65535 to 255
    // and 0x8000 to 128, and alpha is left out.
    const QColor initial(
        static_cast<int>(kept.r >> 8), static_cast<int>(kept.g >> 8), static_cast<int>(kept.b >> 8));
    const QColor chosen = m_prompts->color(this, initial, QString());
    // A cancelled colour dialog gives an invalid QColor, so the colour read before the dialog is
    // set back unchanged.
    if (!chosen.isValid()) {
        m_paletteView->setDefaultColor(kept);
        return;
    }
    // Shifting left by 8 returns to 16 bits, so 255 comes back as 65280 rather than 65535, and
    // alpha is always set to fully opaque.
    m_paletteView->setDefaultColor(RGBAColor<unsigned int>(static_cast<unsigned int>(chosen.red()) << 8,
        static_cast<unsigned int>(chosen.green()) << 8, static_cast<unsigned int>(chosen.blue()) << 8,
        65535));
    updateDefaultColorIcon();
    logMacroAction(QStringLiteral("palette_set_default_color"), chosen.name(), QString());
}
void VexilloraMainWindow::paletteFixSize()
{
    // The action is checkable, and its state is read after the toggle; the current selection and
    // maximum size are passed along unchanged so only the size setting moves.
    const bool fix = m_fixPaletteSizeAct->isChecked();
    setSettings(*m_paletteView->getSelection(), fix, m_maxPaletteSize, false);
    logMacroAction(
        QStringLiteral("palette_fix_size"), fix ? QStringLiteral("1") : QStringLiteral("0"), QString());
}
void VexilloraMainWindow::installFixedPalette(const Palette<unsigned int>& palette, const QString& macroStep)
{
    // Shared by the four fixed generators: declining the save prompt leaves the palette alone and
    // logs no macro step, and the step is logged only after the install.
    if (!maybeSavePalette())
        return;
    installPalette(*m_paletteView->getPalette(), palette, PaletteSource::Taken);
    logMacroAction(macroStep, QString(), QString());
}

void VexilloraMainWindow::paletteGenerateGrayScale()
{
    installFixedPalette(createGrayscalePalette(), QStringLiteral("palette_generate_grayscale"));
}
void VexilloraMainWindow::paletteGenerateExtendedGrayScale()
{
    installFixedPalette(createExtendedGrayscalePalette(), QStringLiteral("palette_generate_extgrayscale"));
}
void VexilloraMainWindow::paletteGenerateHueRot256()
{
    installFixedPalette(createHueRotPalette256(), QStringLiteral("palette_generate_huerot256"));
}
void VexilloraMainWindow::paletteGenerateHueRot1024()
{
    installFixedPalette(createHueRotPalette1024(), QStringLiteral("palette_generate_huerot1024"));
}
void VexilloraMainWindow::paletteGenerateInterpolation()
{
    ColorInterpolationDialog dialog(this, &m_database, m_maxPaletteSize);
    execPaletteDialog(&dialog, PaletteSource::Generated);
}
void VexilloraMainWindow::paletteInterpolateSelectedExt()
{
    const Palette<unsigned int>& palette = *m_paletteView->getPalette();
    // Nothing is opened when the selection yields no ticks.
    const std::vector<std::pair<int, unsigned int>> ticks
        = selectionTicks(palette, *m_paletteView->getSelection());
    if (ticks.empty())
        return;
    ColorInterpolationDialog dialog(this, &m_database, m_maxPaletteSize);
    // The dialog gets the ticks together with the current palette's size.
    dialog.setEntryTicks(ticks, static_cast<int>(palette.colors.size()));
    execPaletteDialog(&dialog, PaletteSource::Generated);
}
void VexilloraMainWindow::paletteGenerateUsingCosini()
{
    CosPaletteDialog dialog(this, &m_database, m_maxPaletteSize);
    execPaletteDialog(&dialog, PaletteSource::Generated);
}
void VexilloraMainWindow::paletteGeneratePersianRaster()
{
    PersianRasterDialog dialog(this, &m_database, *m_paletteView->getPalette(), m_maxPaletteSize);
    execPaletteDialog(&dialog, PaletteSource::Generated);
}
void VexilloraMainWindow::paletteGenerateUsingPattern()
{
    // Only palettes with more than 16 colours get the warning; Ok goes on and Cancel stops before
    // the dialog opens.
    if (m_paletteView->getPalette()->colors.size() > 16) {
        const QMessageBox::StandardButton answer
            = m_prompts->message(this, QMessageBox::Information, tr("Size warning"),
                tr("Please note that applying patterns to palettes yields in very\nbig palettes.\nYou should "
                   "test "
                   "this functionality with smaller palettes first."),
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        if (answer == QMessageBox::Cancel)
            return;
    }
    PatternDialog dialog(this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getDefaultColor(),
        m_paletteView->getFixPaletteSize(), m_maxPaletteSize);
    execPaletteDialog(&dialog, PaletteSource::Generated);
}
void VexilloraMainWindow::paletteAppendMirrored()
{
    const Palette<unsigned int> oldPalette = *m_paletteView->getPalette();
    // Each use doubles the palette: beyond what the palette files are read
    // back with, it could be saved but never opened again.
    if (oldPalette.colors.size() * 2 > TEXT_PALETTE_COLOR_LIMIT) {
        m_prompts->warning(this, tr("Append mirrored"),
            tr("The palette would have %1 colors, more than the %2 that Vexillora opens.")
                .arg(oldPalette.colors.size() * 2)
                .arg(TEXT_PALETTE_COLOR_LIMIT));
        return;
    }
    installPalette(oldPalette, appendMirrored(oldPalette), PaletteSource::Edit);
}
void VexilloraMainWindow::paletteManipulateBrightnessContrast()
{
    BrightnessContrastDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteManipulateHueSaturationValue()
{
    HueSaturationValueDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteManipulateTint()
{
    TintDialog dialog(this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteManipulateGradientTint()
{
    GradientTintDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteManipulateComponents()
{
    ComponentManipDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteManipulateBlur()
{
    BlurDialog dialog(this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteManipulateSharpen()
{
    SharpenDialog dialog(this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteOrderInvert()
{
    // Unlike installFixedPalette, this logs the macro step before the palette changes.
    logMacroAction(QStringLiteral("palette_invert_order"), QString(), QString());
    // Both the old and the reversed palette are taken from the view's current palette.
    installPalette(
        *m_paletteView->getPalette(), reverseOrder(*m_paletteView->getPalette()), PaletteSource::Edit);
}
void VexilloraMainWindow::paletteOrderShift()
{
    ShiftOrderDialog dialog(this, &m_database, *m_paletteView->getPalette());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteSortColors()
{
    SortColorsDialog dialog(this, &m_database, *m_paletteView->getPalette());
    execPaletteDialog(&dialog, PaletteSource::Edit);
}
void VexilloraMainWindow::paletteBatchConvert()
{
    // The last palette folder from the settings, or the working directory when none is stored.
    const QString folder = QSettings().value(KEY_DEFAULT_PALETTE_DIR, QDir::currentPath()).toString();
    PaletteBatchConvertDialog dialog(this, folder, m_prompts.get());
    // A cancelled dialog or a missing target folder ends the command; reportMissingBatchFolder has
    // already shown its own error by then.
    if (m_prompts->exec(&dialog) != QDialog::Accepted
        || reportMissingBatchFolder(tr("Batch convert palettes"), dialog.targetFolder()))
        return;
    PaletteBatchResult result;
    {
        // Scoped so the normal cursor is back before the summary box appears.
        BusyCursor busy;
        result = convertPaletteFolder(dialog.sourceFolder(), dialog.targetFolder(), dialog.format());
    }
    // For example, 7 of 9 converted with two failures gives the head line followed by the two
    // problem lines.
    const QString text = batchSummary(
        tr("%1 of %2 palettes converted.").arg(result.converted).arg(result.found), result.problems);
    m_prompts->information(this, tr("Batch convert palettes"), text);
}
QString VexilloraMainWindow::batchSummary(const QString& head, const QStringList& problems)
{
    QString text = head;
    // A long list of failures would make the box taller than the screen.
    constexpr int kShownProblems = 10;
    // With 13 problems, the first 10 are listed one per line and then "(3 more)" is added.
    for (int i = 0; i < problems.size() && i < kShownProblems; ++i)
        text += QLatin1Char('\n') + problems[i];
    if (problems.size() > kShownProblems)
        text += QLatin1Char('\n') + tr("(%1 more)").arg(problems.size() - kShownProblems);
    return text;
}
bool VexilloraMainWindow::reportMissingBatchFolder(const QString& title, const QString& folder)
{
    // Every file would fail alike; the trailing separator makes the folder itself the one looked at.
    const QString missing = VexilloraPrompts::missingFolderText(folder + QLatin1Char('/'));
    // An empty text means the folder exists, so there is nothing to report.
    if (missing.isEmpty())
        return false;
    m_prompts->critical(this, title, missing);
    return true;
}
void VexilloraMainWindow::paletteSetDefaultSize()
{
    // Only a QAction's signal gives a sender to read the size from; a direct call yields nullptr
    // and does nothing.
    const auto* action = qobject_cast<const QAction*>(sender());
    if (action == nullptr)
        return;
    // The view resizes its palette in place, so the old palette has to be copied before that
    // happens.
    const Palette<unsigned int> oldPalette = *m_paletteView->getPalette();
    // The entries of "Set palette size to" are not bound by the maximum palette size.
    m_paletteView->setPaletteSize(static_cast<size_t>(std::max(action->data().toInt(), 0)));
    // The resized palette is read back from the view, so the logged size is the one actually
    // applied.
    const Palette<unsigned int> resized = *m_paletteView->getPalette();
    logMacroAction(
        QStringLiteral("palette_set_default_size"), QString::number(resized.colors.size()), QString());
    installPalette(oldPalette, resized, PaletteSource::Edit);
}
