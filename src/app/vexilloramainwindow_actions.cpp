// Actions, menus, tool bars and the status bar of the main window.
#include "app/vexilloramainwindow.h"

#include "dialogs/rgbimageonloadactiondialog.h"
#include "dialogs/vexilloraaboutdialog.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

// Builds one window-owned QAction and wires it up in a single call. The object name, text and
// status tip are always set. The icon is loaded from the ":res/images/" resource prefix only when
// a file name is given, and the shortcut is set only when the sequence is non-empty. Being a
// template, the receiver can be the window itself or another object such as the palette view, and
// the slot's member-pointer type is deduced at each call.
template <typename Receiver, typename Slot>
QAction* VexilloraMainWindow::createAction(const QString& name, const QString& text, const QString& iconFile,
    const QKeySequence& shortcut, const QString& statusTip, Receiver* receiver, Slot slot)
{
    // Passing the window as parent puts the action under Qt's parent ownership, so it is deleted
    // together with the window and no member needs to free it.
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    // Many callers pass "" here, and those actions end up with no icon at all rather than a broken
    // one.
    if (!iconFile.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":res/images/") + iconFile));
    // A default-constructed QKeySequence is empty, so actions created with the shared `none` value
    // get no shortcut.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The status tip is what QMainWindow shows in the status bar while the pointer rests on the
    // entry.
    action->setStatusTip(statusTip);
    // QAction::triggered carries a checked flag. Qt lets a slot take fewer arguments than the
    // signal, so the parameterless slots used throughout this file simply ignore it.
    connect(action, &QAction::triggered, receiver, slot);
    return action;
}

// Creates every action the window uses and stores each one in its member or list. createMenus and
// createToolBars only read these members, so this must run before both of them. m_paletteView must
// already exist, because the three selection actions connect directly to it;
// updateDefaultColorIcon also relies on m_setDefaultColorAct created here.
void VexilloraMainWindow::createActions()
{
    using W = VexilloraMainWindow;
    // Shared empty sequence for the many actions that have no keyboard shortcut.
    const QKeySequence none;
    // Turns a portable text form such as "Ctrl+V" into a key sequence. It is used where a fixed
    // binding is wanted instead of a platform StandardKey.
    const auto keys = [](const char* text) { return QKeySequence(QString::fromLatin1(text)); };
    // Holds "90" followed by the degree sign. The rotate actions below substitute it into their
    // texts after translation.
    const QString degree = QStringLiteral("90") + QChar(0x00B0);

    // File actions for projects, images and palettes follow. All of them trigger slots on the
    // window.
    m_newProjectAct = createAction(QStringLiteral("newProjectAct"), tr("New project"), "new16x16.png", none,
        tr("New project"), this, &W::newProject);
    m_openProjectAct = createAction(QStringLiteral("openProjectAct"), tr("Open project..."), "open16x16.png",
        QKeySequence::Open, tr("Open project..."), this, &W::openProject);
    m_saveProjectAct = createAction(QStringLiteral("saveProjectAct"), tr("Save project"), "save16x16.png",
        QKeySequence::Save, tr("Save project"), this, &W::saveProject);
    m_saveProjectAsAct
        = createAction(QStringLiteral("saveProjectAsAct"), tr("Save project as..."), "saveas16x16.png",
            QKeySequence::SaveAs, tr("Save project under a new name..."), this, &W::saveProjectAs);
    m_openImageAct = createAction(QStringLiteral("openImageAct"), tr("&Open image..."), "open_image16x16.png",
        none, tr("Open image..."), this, &W::openImage);
    m_saveImageAct = createAction(QStringLiteral("saveImageAct"), tr("&Save image"), "save_image16x16.png",
        none, tr("Save image"), this, &W::saveImage);
    m_saveImageAsAct = createAction(QStringLiteral("saveImageAsAct"), tr("Save image &as..."),
        "saveas_image16x16.png", none, tr("Save image under a new name..."), this, &W::saveImageAs);
    m_closeImageAct = createAction(QStringLiteral("closeImageAct"), tr("Close image"), "close_image16x16.png",
        none, tr("Close the current image"), this, &W::closeImage);
    m_openPaletteAct = createAction(QStringLiteral("openPaletteAct"), tr("Open palette..."),
        "open_palette16x16.png", none, tr("Open palette..."), this, &W::openPalette);
    m_savePaletteAct = createAction(QStringLiteral("savePaletteAct"), tr("Save palette"),
        "save_palette16x16.png", none, tr("Save palette"), this, &W::savePalette);
    m_savePaletteAsAct = createAction(QStringLiteral("savePaletteAsAct"), tr("Save palette as..."),
        "saveas_palette16x16.png", none, tr("Save palette under a new name..."), this, &W::savePaletteAs);
    // The two export actions and the two print actions pass an empty icon name, so they have no
    // icon.
    m_exportPaletteImageAct
        = createAction(QStringLiteral("exportPaletteImageAct"), tr("Export palette as image..."), "", none,
            tr("Export palette to an image file..."), this, &W::exportPaletteToImage);
    m_exportPaletteTextAct
        = createAction(QStringLiteral("exportPaletteTextAct"), tr("Export palette as text..."), "", none,
            tr("Export palette to a text file..."), this, &W::exportPaletteToText);
    m_printImageAct = createAction(QStringLiteral("printImageAct"), tr("&Print image..."), "",
        QKeySequence::Print, tr("Print the image..."), this, &W::printImage);
    m_printPaletteAct = createAction(QStringLiteral("printPaletteAct"), tr("&Print palette..."), "", none,
        tr("Print the palette..."), this, &W::printPalette);
    // Exit is routed through QWidget::close, so quitting from the menu goes through the same close
    // handling as closing the window frame.
    m_exitAct = createAction(QStringLiteral("exitAct"), tr("E&xit"), "exit16x16.png", QKeySequence::Quit,
        tr("Exit the application"), this, &QWidget::close);

    m_undoAct = createAction(QStringLiteral("undoAct"), tr("Undo"), "undo16x16.png", QKeySequence::Undo,
        tr("Undo the last action"), this, &W::undo);
    m_redoAct = createAction(QStringLiteral("redoAct"), tr("Redo"), "redo16x16.png", QKeySequence::Redo,
        tr("Redo the last action"), this, &W::redo);
    m_clearHistoryAct = createAction(QStringLiteral("clearHistoryAct"), tr("Clear history"), "", none,
        tr("Clear undo/redo history"), this, &W::clearHistory);
    m_cutAct = createAction(QStringLiteral("cutAct"), tr("Cu&t"), "cut16x16.png", QKeySequence::Cut,
        tr("Cut the current selection's contents to the clipboard"), this, &W::cut);
    m_copyAct = createAction(QStringLiteral("copyAct"), tr("&Copy"), "copy16x16.png", QKeySequence::Copy,
        tr("Copy the current selection's contents to the clipboard"), this, &W::copy);
    // Paste uses a fixed "Ctrl+V" sequence rather than QKeySequence::Paste, so its binding does
    // not follow the platform's standard set.
    m_pasteAct = createAction(QStringLiteral("pasteAct"), tr("&Paste"), "paste16x16.png", keys("Ctrl+V"),
        tr("Paste the clipboard's contents into the current selection"), this, &W::paste);
    m_replaceAct = createAction(QStringLiteral("replaceAct"), tr("&Replace"), "", QKeySequence::Replace,
        tr("Replace the current selection by clipboard contents"), this, &W::replace);
    m_deleteAct = createAction(QStringLiteral("deleteAct"), tr("&Delete"), "delete16x16.png",
        QKeySequence::Delete, tr("Delete the selected entries"), this, &W::deleteA);
    m_editAct = createAction(QStringLiteral("editAct"), tr("&Edit..."), "edit16x16.png", keys("Ctrl+E"),
        tr("Edit the selected entries..."), this, &W::edit);
    m_loadSelectionAct = createAction(QStringLiteral("loadSelectionAct"), tr("Load selection..."), "", none,
        tr("Load a selection..."), this, &W::loadSelection);
    m_saveSelectionAct = createAction(QStringLiteral("saveSelectionAct"), tr("Save selection..."), "", none,
        tr("Save the current selection..."), this, &W::saveSelection);
    // The selection actions connect straight to the palette view's slots instead of a window slot.
    // This relies on m_paletteView being non-null at this point.
    m_selectAllAct = createAction(QStringLiteral("selectAllAct"), tr("Select &all"), "",
        QKeySequence::SelectAll, tr("Select all entries"), m_paletteView, &PaletteView::selectAll);
    m_selectNoneAct = createAction(QStringLiteral("selectNoneAct"), tr("Select none"), "", none,
        tr("Deselect all entries"), m_paletteView, &PaletteView::selectNone);
    m_invertSelectionAct = createAction(QStringLiteral("invertSelectionAct"), tr("Invert selection"), "",
        keys("Ctrl+I"), tr("Invert selection"), m_paletteView, &PaletteView::selectInvert);
    m_selectPatternAct = createAction(QStringLiteral("selectPatternAct"), tr("Selection pattern..."), "",
        none, tr("Set selection by a pattern..."), this, &W::selectPattern);

    // The database navigation actions. Prior and next use the platform's Back and Forward standard
    // keys.
    m_browseDBAct = createAction(QStringLiteral("browseDBAct"), tr("Browse DB..."), "db16x16.png",
        keys("Ctrl+D"), tr("Browse the palette database..."), this, &W::paletteBrowseDB);
    m_randomDBAct = createAction(QStringLiteral("randomDBAct"), tr("Random from DB"), "db_random16x16.png",
        keys("Ctrl+W"), tr("Choose a random palette from the DB"), this, &W::paletteRandomDB);
    m_prevDBAct = createAction(QStringLiteral("prevDBAct"), tr("Prior from DB"), "db_prev16x16.png",
        QKeySequence::Back, tr("Get the prior palette from the DB"), this, &W::palettePrevDB);
    m_nextDBAct = createAction(QStringLiteral("nextDBAct"), tr("Next from DB"), "db_next16x16.png",
        QKeySequence::Forward, tr("Get the next palette from the DB"), this, &W::paletteNextDB);
    m_interpolateSelectedAct
        = createAction(QStringLiteral("interpolateSelectedAct"), tr("Interpolate selected"), "", none,
            tr("Interpolates between selected colors"), this, &W::paletteInterpolateSelected);
    m_resizePaletteAct = createAction(QStringLiteral("resizePaletteAct"), tr("Resize the palette..."), "",
        none, tr("Resize the palette..."), this, &W::paletteSetSize);
    m_setDefaultColorAct = createAction(QStringLiteral("setDefaultColorAct"), tr("Set default color..."),
        "empty16x16.png", none, tr("Set the default color..."), this, &W::paletteSetDefaultColor);
    // This action is made checkable just below. Qt flips the check mark before emitting triggered,
    // so the slot sees the new state.
    m_fixPaletteSizeAct = createAction(QStringLiteral("fixPaletteSizeAct"), tr("Fix palette size"), "", none,
        tr("When checked, the palette remains its size"), this, &W::paletteFixSize);
    m_fixPaletteSizeAct->setCheckable(true);
    // It starts unchecked.
    m_fixPaletteSizeAct->setChecked(false);
    // Generators for fixed standard palettes. The entry counts in the two rainbow texts are part
    // of the displayed wording only.
    m_grayscaleAct = createAction(QStringLiteral("grayscaleAct"), tr("Grayscale"), "", none,
        tr("Generate a grayscale palette"), this, &W::paletteGenerateGrayScale);
    m_extGrayscaleAct = createAction(QStringLiteral("extGrayscaleAct"), tr("Extended grayscale"), "", none,
        tr("Generate an extended grayscale palette"), this, &W::paletteGenerateExtendedGrayScale);
    m_hueRot256Act = createAction(QStringLiteral("hueRot256Act"), tr("Rainbow (256 entries)"), "", none,
        tr("Generate a rainbow palette with 256 entries"), this, &W::paletteGenerateHueRot256);
    m_hueRot1024Act = createAction(QStringLiteral("hueRot1024Act"), tr("Rainbow (1024 entries)"), "", none,
        tr("Generate a rainbow palette with 1024 entries"), this, &W::paletteGenerateHueRot1024);
    m_genInterpolationAct = createAction(QStringLiteral("genInterpolationAct"), tr("By interpolation..."), "",
        none, tr("Generate palette by interpolation..."), this, &W::paletteGenerateInterpolation);
    m_interpolateSelectedExtAct = createAction(QStringLiteral("interpolateSelectedExtAct"),
        tr("By interpolating selected..."), "", none, tr("Opens interpolation dialog with selected entries"),
        this, &W::paletteInterpolateSelectedExt);
    m_genCosiniAct = createAction(QStringLiteral("genCosiniAct"), tr("Using cosini..."), "", none,
        tr("Generate a palette using cosini..."), this, &W::paletteGenerateUsingCosini);
    m_persianRasterAct = createAction(QStringLiteral("persianRasterAct"), tr("Persian raster..."), "", none,
        tr("Generate a palette using the 'persian raster' effect..."), this,
        &W::paletteGeneratePersianRaster);
    m_repetitionPatternAct = createAction(QStringLiteral("repetitionPatternAct"), tr("Repetition pattern..."),
        "", none, tr("Generate a palette using a pattern..."), this, &W::paletteGenerateUsingPattern);
    m_appendMirroredAct = createAction(QStringLiteral("appendMirroredAct"), tr("Append mirrored"), "", none,
        tr("Appends a mirrored version of the palette to the palette"), this, &W::paletteAppendMirrored);
    m_brightnessContrastAct
        = createAction(QStringLiteral("brightnessContrastAct"), tr("Brighness / contrast..."), "", none,
            tr("Adapt brighness / contrast..."), this, &W::paletteManipulateBrightnessContrast);
    m_hueSaturationValueAct
        = createAction(QStringLiteral("hueSaturationValueAct"), tr("Hue / saturation / value..."), "", none,
            tr("Adapt hue / saturation / value..."), this, &W::paletteManipulateHueSaturationValue);
    m_tintAct = createAction(
        QStringLiteral("tintAct"), tr("Tint..."), "", none, tr("Tint..."), this, &W::paletteManipulateTint);
    m_gradientTintAct = createAction(QStringLiteral("gradientTintAct"), tr("Gradient tint..."), "", none,
        tr("Gradient tint..."), this, &W::paletteManipulateGradientTint);
    m_componentsAct = createAction(QStringLiteral("componentsAct"), tr("Component manipulation..."), "", none,
        tr("Manipulate the color components..."), this, &W::paletteManipulateComponents);
    m_blurAct = createAction(QStringLiteral("blurAct"), tr("Blur..."), "", none, tr("Blur the palette..."),
        this, &W::paletteManipulateBlur);
    m_sharpenAct = createAction(QStringLiteral("sharpenAct"), tr("Sharpen..."), "", none,
        tr("Sharpen the palette..."), this, &W::paletteManipulateSharpen);
    m_invertOrderAct = createAction(QStringLiteral("invertOrderAct"), tr("Invert order"), "", none,
        tr("Invert the order of the palette"), this, &W::paletteOrderInvert);
    m_shiftOrderAct = createAction(QStringLiteral("shiftOrderAct"), tr("Shift by offset..."), "", none,
        tr("Shift the entries by the given offset"), this, &W::paletteOrderShift);
    m_sortColorsAct = createAction(QStringLiteral("sortColorsAct"), tr("Sort colors..."), "", none,
        tr("Sort the image's colors..."), this, &W::paletteSortColors);
    m_batchConvertAct = createAction(QStringLiteral("batchConvertAct"), tr("Batch convert palettes..."),
        "vexillora_batchconvert16x16.png", none, tr("Convert multiple palettes..."), this,
        &W::paletteBatchConvert);

    // Image generator actions. Every one of them is placed in the Image > Generate submenu by
    // createMenus.
    m_genGradientAct = createAction(QStringLiteral("genGradientAct"), tr("Gradient..."), "", none,
        tr("Generate a gradient..."), this, &W::imageGenerateGradient);
    m_genMoireeAct = createAction(QStringLiteral("genMoireeAct"), tr("Moiree..."), "", none,
        tr("Generate a moiree pattern..."), this, &W::imageGenerateMoiree);
    m_genMandelbrotAct = createAction(QStringLiteral("genMandelbrotAct"), tr("Mandelbrot..."), "", none,
        tr("Generate a Mandelbrot fractal..."), this, &W::imageGenerateMandelbrot);
    m_genJuliaAct = createAction(QStringLiteral("genJuliaAct"), tr("Julia..."), "", none,
        tr("Generate a Julia fractal..."), this, &W::imageGenerateJulia);
    m_genApollonianAct = createAction(QStringLiteral("genApollonianAct"), tr("Apollonian..."), "", none,
        tr("Generate a Apollonian fractal..."), this, &W::imageGenerateApollonian);
    m_genNoiseAct = createAction(QStringLiteral("genNoiseAct"), tr("Noise..."), "", none,
        tr("Generate a noise image..."), this, &W::imageGenerateNoise);
    m_genPlasmaAct = createAction(QStringLiteral("genPlasmaAct"), tr("Plasma"), "", none,
        tr("Generate a plasma image..."), this, &W::imageGeneratePlasma);
    m_genIFSAct = createAction(QStringLiteral("genIFSAct"), tr("IFS..."), "", none,
        tr("Generate an IFS fractal..."), this, &W::imageGenerateIFS);
    // Mode conversion actions. The "last palette" variants and the plain conversions are grouped
    // by separators in the Fast convert submenu.
    m_convertAct = createAction(QStringLiteral("convertAct"), tr("Convert..."), "", none,
        tr("Convert the image to a indexed format..."), this, &W::imageModeConvert);
    m_toGrayscaleAct = createAction(QStringLiteral("toGrayscaleAct"), tr("To grayscale"), "", none,
        tr("Convert image to a grayscale image"), this, &W::imageModeGrayscale);
    m_toExtGrayscaleAct = createAction(QStringLiteral("toExtGrayscaleAct"), tr("To extended grayscale"), "",
        none, tr("Convert image to an extended grayscale image"), this, &W::imageModeExtendedGrayscale);
    m_toContGrayscaleAct
        = createAction(QStringLiteral("toContGrayscaleAct"), tr("To continuous grayscale"), "", none,
            tr("Convert image to a continuous grayscale image"), this, &W::imageModeContinuousGrayscale);
    m_toIndexedLastPaletteAct = createAction(QStringLiteral("toIndexedLastPaletteAct"),
        tr("To 8bit indexed using the last palette"), "", none,
        tr("Convert image to an 8bit indexed image using the palette shown as last"), this,
        &W::imageModeIndexedLastPalette);
    m_toContLastPaletteAct
        = createAction(QStringLiteral("toContLastPaletteAct"), tr("To continuous using the last palette"), "",
            none, tr("Convert image to a continuous image using the palette shown as last"), this,
            &W::imageModeContinuousLastPalette);
    m_toIndexed8bitAct = createAction(QStringLiteral("toIndexed8bitAct"), tr("To 8bit indexed"), "", none,
        tr("Convert image to an 8bit indexed image"), this, &W::imageModeIndexed8bit);
    m_toIndexed32bitIntAct
        = createAction(QStringLiteral("toIndexed32bitIntAct"), tr("To 32bit indexed as ints"), "", none,
            tr("Convert image to an 32bit indexed image assuming the entries are 32bit integers"), this,
            &W::imageModeIndexed32bitInt);
    m_toContinuousAct = createAction(QStringLiteral("toContinuousAct"), tr("To continuous"), "", none,
        tr("Convert image to a continuous image"), this, &W::imageModeContinuous);
    m_quantisizeAct = createAction(QStringLiteral("quantisizeAct"), tr("Quantisize..."), "", none,
        tr("Quantisizes the image to a indexed format..."), this, &W::imageQuantisize);
    m_interpolateColorsAct = createAction(QStringLiteral("interpolateColorsAct"), tr("Interpolate colors"),
        "", none, tr("Allow / disallow color interpolation (continuous images only)"), this,
        &W::imageInterpolateEntries);
    // Checkable like the fix-size action: each trigger flips the mark before the slot runs. It
    // starts unchecked.
    m_interpolateColorsAct->setCheckable(true);
    m_interpolateColorsAct->setChecked(false);
    m_mirrorHAct = createAction(QStringLiteral("mirrorHAct"), tr("Mirror horizontally"),
        "shape_mirror_horizontally16x16.png", none, tr("Mirror the image horizontally"), this,
        &W::imageMirrorHorizontally);
    m_mirrorVAct = createAction(QStringLiteral("mirrorVAct"), tr("Mirror vertically"),
        "shape_mirror_vertically16x16.png", none, tr("Mirror the image vertically"), this,
        &W::imageMirrorVertically);
    // tr() runs first, so translators see a plain "90". Every "90" in the translated text is then
    // replaced, e.g. "Rotate 90 CW" becomes "Rotate 90° CW". A translation that does not contain
    // "90" is left unchanged.
    m_rotateCWAct = createAction(QStringLiteral("rotateCWAct"),
        tr("Rotate 90 CW").replace(QStringLiteral("90"), degree), "shape_rotate_cw16x16.png", none,
        tr("Rotate the image clockwise by 90").replace(QStringLiteral("90"), degree), this,
        &W::imageRotateCW);
    m_rotateCCWAct = createAction(QStringLiteral("rotateCCWAct"),
        tr("Rotate 90 CCW").replace(QStringLiteral("90"), degree), "shape_rotate_ccw16x16.png", none,
        tr("Rotate the image counter-clockwise by 90").replace(QStringLiteral("90"), degree), this,
        &W::imageRotateCCW);
    m_exportAnimationAct = createAction(QStringLiteral("exportAnimationAct"), tr("Export animation..."),
        "anim16x16.png", none, tr("Export an animation..."), this, &W::imageExportAnimation);
    m_batchApplyAct = createAction(QStringLiteral("batchApplyAct"), tr("Batch apply palette..."),
        "vexillora_batchapply16x16.png", none, tr("Applies a palette to multiple images..."), this,
        &W::imageBatchApply);

    // createAction sets the primary shortcut first. The next statement replaces it with a list
    // whose first entry stays the one shown in the menu.
    m_zoomInAct = createAction(QStringLiteral("zoomInAct"), tr("Zoom in (25 %)"), "magnify_plus16x16.png",
        keys("Ctrl++"), tr("Zoom into the image"), this, &W::zoomIn);
    // On most keyboards "+" needs Shift; the unshifted key zooms in as well.
    m_zoomInAct->setShortcuts({ keys("Ctrl++"), keys("Ctrl+=") });
    // Both zoom actions say "25 %" in their text. The step itself is applied by zoomIn and
    // zoomOut.
    m_zoomOutAct = createAction(QStringLiteral("zoomOutAct"), tr("Zoom out (25 %)"), "magnify_minus16x16.png",
        keys("Ctrl+-"), tr("Zoom out of the image"), this, &W::zoomOut);
    m_normalSizeAct = createAction(QStringLiteral("normalSizeAct"), tr("&Normal size"), "magnify16x16.png",
        keys("Ctrl+0"), tr("Show image in normal size"), this, &W::normalSize);

    m_paletteCopyFormatAct
        = createAction(QStringLiteral("paletteCopyFormatAct"), tr("Palette clipboard format..."), "", none,
            tr("Opens a dialog for defining how a palette shall be copied into the clipboard"), this,
            &W::settingsPaletteCopyFormat);
    // Table for the visibility toggles. Each row holds a pointer to the member that receives the
    // new action, so a single loop can create all nine actions and store them where the rest of
    // the window expects them.
    const struct {
        QAction** action;
        const char* name;
        const char* text;
        const char* tip;
        // All toggle slots share this parameterless member-function type, which is what lets them
        // sit in one array.
        void (W::*slot)();
    } bars[] = {
        { &m_showBarProjectAct, "showBarProjectAct", "Project bar", "Trigger project tool bar visibility",
            &W::showBarProject },
        { &m_showBarPaletteAct, "showBarPaletteAct", "Palette bar", "Trigger palette tool bar visibility",
            &W::showBarPalette },
        { &m_showBarImageAct, "showBarImageAct", "Image bar", "Trigger image tool bar visibility",
            &W::showBarImage },
        { &m_showBarUndoAct, "showBarUndoAct", "Undo bar", "Trigger undo/redo tool bar visibility",
            &W::showBarUndo },
        { &m_showBarEditAct, "showBarEditAct", "Edit bar", "Trigger edit tool bar visibility",
            &W::showBarEdit },
        { &m_showBarDBAct, "showBarDBAct", "DB bar", "Trigger database tool bar visibility", &W::showBarDB },
        { &m_showBarExportAct, "showBarExportAct", "Export bar", "Trigger export tool bar visibility",
            &W::showBarExport },
        { &m_showBarHelpAct, "showBarHelpAct", "Help bar", "Trigger help tool bar visibility",
            &W::showBarHelp },
        { &m_showStatusBarAct, "showStatusBarAct", "Show status bar", "Trigger status bar visibility",
            &W::showStatusBar },
    };
    // Every toggle is created checkable and checked, matching a newly added tool bar and the
    // status bar, which are visible by default. The text and tip are passed through tr() at run
    // time.
    for (const auto& bar : bars) {
        *bar.action = createAction(
            QString::fromLatin1(bar.name), tr(bar.text), "", none, tr(bar.tip), this, bar.slot);
        (*bar.action)->setCheckable(true);
        (*bar.action)->setChecked(true);
    }

    m_aboutAct = createAction(QStringLiteral("aboutAct"), tr("&About..."), "", none,
        tr("Show the application's about box..."), this, &W::about);
    m_helpAct = createAction(QStringLiteral("helpAct"), tr("Help..."), "help16x16.png", none,
        tr("Show the help..."), this, &W::help);
    // Only the host part of the about dialog's web site URL is shown in the entry text, without
    // scheme or path.
    m_visitAct = createAction(QStringLiteral("visitAct"),
        tr("Visit %1...").arg(VexilloraAboutDialog::webSite().host()), "", none,
        tr("Visit the application's web site"), this, &W::visit);
    m_openPDFdocsAct = createAction(QStringLiteral("openPDFdocsAct"), tr("Open PDF docs"), "", none,
        tr("Open PDF docs from web"), this, &W::openPDFdocs);

    // One entry per fixed palette size, from 2 up to 8192, in this order in the submenu. All
    // entries share one slot. Each stores its size as data, e.g. the "64" entry holds 64, and it
    // is not checkable.
    for (int size : { 2, 4, 8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 512, 768, 1024, 2048, 4096, 8192 }) {
        QAction* action
            = createAction(QStringLiteral("paletteSize%1Act").arg(size), QStringLiteral("%1").arg(size), "",
                none, QStringLiteral("%1 %2").arg(tr("Set the size of the palette to")).arg(size), this,
                &W::paletteSetDefaultSize);
        action->setData(size);
        m_paletteSizeActs.push_back(action);
    }
    // Each format's position in this list becomes its action's data and object-name suffix, e.g.
    // the third is "copyFormat2Act" with data 2. Reordering the list therefore changes what each
    // stored index means.
    const QStringList copyFormats
        = { tr("RGB hex (#000000)"), tr("RGB hex (000000)"), tr("RGB ints (0, 0, 0)") };
    for (int i = 0; i < copyFormats.size(); ++i) {
        QAction* action
            = createAction(QStringLiteral("copyFormat%1Act").arg(i), QStringLiteral("%1").arg(copyFormats[i]),
                "", none, QStringLiteral("%1 %2").arg(tr("Set color copy format to "), copyFormats[i]), this,
                &W::settingsSetCopyFormat);
        action->setCheckable(true);
        // Only the first format starts checked.
        action->setChecked(i == 0);
        action->setData(i);
        m_copyFormatActs.push_back(action);
    }
    // The entry names come from the on-load dialog, and their positions become the data values. An
    // empty list yields no entries and an empty submenu.
    const std::vector<QString> onLoad = RGBImageOnLoadActionDialog::getActionNames();
    for (int i = 0; i < static_cast<int>(onLoad.size()); ++i) {
        QAction* action = createAction(QStringLiteral("rgbOnLoad%1Act").arg(i),
            QStringLiteral("%1").arg(onLoad[i]), "", none,
            QStringLiteral("%1 '%2'").arg(tr("Set default action when opening RGB images to "), onLoad[i]),
            this, &W::settingsOpenRGBImage);
        action->setCheckable(true);
        action->setChecked(i == 0);
        // The index is stored as unsigned int, unlike the int data of the other option lists.
        action->setData(static_cast<unsigned int>(i));
        m_rgbOnLoadActs.push_back(action);
    }
    // Maximum palette size choices. They share one slot and carry the size as data.
    for (int size : { 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536 }) {
        QAction* action
            = createAction(QStringLiteral("maxPaletteSize%1Act").arg(size), QStringLiteral("%1").arg(size),
                "", none, QStringLiteral("%1 %2").arg(tr("Set the maximum palette size to ")).arg(size), this,
                &W::settingsMaxPaletteSize);
        action->setCheckable(true);
        // The 1024 entry is the only one that starts checked.
        action->setChecked(size == 1024);
        action->setData(size);
        m_maxPaletteSizeActs.push_back(action);
    }
}

// Fills the menu bar from the actions made by createActions, which must have run first. Menus
// appear in the order of the addMenu calls. Any action shown both here and on a tool bar is the
// same object, so its enabled and checked state is shared between them.
void VexilloraMainWindow::createMenus()
{
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    // A QList initializer adds the actions in the listed order.
    m_fileMenu->addActions({ m_newProjectAct, m_openProjectAct, m_saveProjectAct, m_saveProjectAsAct });
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({ m_openPaletteAct, m_savePaletteAct, m_savePaletteAsAct, m_exportPaletteImageAct,
        m_exportPaletteTextAct });
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({ m_openImageAct, m_saveImageAct, m_saveImageAsAct, m_closeImageAct });
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({ m_printImageAct, m_printPaletteAct });
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_exitAct);

    m_editMenu = menuBar()->addMenu(tr("&Edit"));
    m_editMenu->addActions({ m_undoAct, m_redoAct, m_clearHistoryAct });
    m_editMenu->addSeparator();
    m_editMenu->addActions({ m_cutAct, m_copyAct, m_pasteAct, m_replaceAct, m_deleteAct, m_editAct });
    m_editMenu->addSeparator();
    m_editMenu->addActions({ m_selectAllAct, m_selectNoneAct, m_invertSelectionAct });
    m_editMenu->addSeparator();
    m_editMenu->addActions({ m_selectPatternAct, m_loadSelectionAct, m_saveSelectionAct });

    m_paletteMenu = menuBar()->addMenu(tr("&Palette"));
    // The palette and image menus get object names, which findChild and style sheets can match.
    // The other menus have none.
    m_paletteMenu->setObjectName(QStringLiteral("paletteMenu"));
    m_paletteMenu->addActions({ m_browseDBAct, m_randomDBAct, m_prevDBAct, m_nextDBAct });
    m_paletteMenu->addSeparator();
    m_paletteMenu->addAction(m_interpolateSelectedAct);
    // addMenu returns the new submenu, already owned by the palette menu, so the chained
    // addActions fills it in place.
    m_paletteMenu->addMenu(tr("Generate"))
        ->addActions({ m_genInterpolationAct, m_interpolateSelectedExtAct, m_genCosiniAct });
    m_paletteMenu->addMenu(tr("Standard palettes"))
        ->addActions({ m_grayscaleAct, m_extGrayscaleAct, m_hueRot256Act, m_hueRot1024Act });
    m_paletteMenu->addSeparator();
    m_paletteMenu->addMenu(tr("Adjust colors"))
        ->addActions({ m_brightnessContrastAct, m_hueSaturationValueAct, m_tintAct, m_gradientTintAct,
            m_componentsAct, m_blurAct, m_sharpenAct });
    m_paletteMenu->addSeparator();
    m_paletteMenu->addMenu(tr("Reorder"))->addActions({ m_invertOrderAct, m_shiftOrderAct, m_sortColorsAct });
    m_paletteMenu->addMenu(tr("Apply pattern"))
        ->addActions({ m_repetitionPatternAct, m_appendMirroredAct, m_persianRasterAct });
    m_paletteMenu->addSeparator();
    m_paletteMenu->addActions({ m_resizePaletteAct, m_setDefaultColorAct, m_fixPaletteSizeAct });
    // The size entries are added in creation order, which runs from the smallest size to the
    // largest.
    QMenu* sizes = m_paletteMenu->addMenu(tr("Set palette size to"));
    for (QAction* action : m_paletteSizeActs)
        sizes->addAction(action);
    m_paletteMenu->addSeparator();
    m_paletteMenu->addAction(m_batchConvertAct);

    m_imageMenu = menuBar()->addMenu(tr("&Image"));
    m_imageMenu->setObjectName(QStringLiteral("imageMenu"));
    // Every generator and image dialog has a menu entry, so none is reachable only from code.
    m_imageMenu->addMenu(tr("Generate"))
        ->addActions({ m_genMandelbrotAct, m_genJuliaAct, m_genApollonianAct, m_genPlasmaAct, m_genIFSAct,
            m_genMoireeAct, m_genGradientAct, m_genNoiseAct });
    m_imageMenu->addSeparator();
    m_imageMenu->addActions({ m_convertAct, m_quantisizeAct });
    // Separators split the fast conversions into grayscale, last-palette, 8bit indexed, 32bit
    // indexed and continuous groups.
    QMenu* fast = m_imageMenu->addMenu(tr("Fast convert"));
    fast->addActions({ m_toGrayscaleAct, m_toExtGrayscaleAct, m_toContGrayscaleAct });
    fast->addSeparator();
    fast->addActions({ m_toIndexedLastPaletteAct, m_toContLastPaletteAct });
    fast->addSeparator();
    fast->addAction(m_toIndexed8bitAct);
    fast->addSeparator();
    fast->addAction(m_toIndexed32bitIntAct);
    fast->addSeparator();
    fast->addAction(m_toContinuousAct);
    m_imageMenu->addSeparator();
    m_imageMenu->addAction(m_interpolateColorsAct);
    m_imageMenu->addSeparator();
    QMenu* transform = m_imageMenu->addMenu(tr("Transform"));
    transform->addActions({ m_mirrorHAct, m_mirrorVAct });
    transform->addSeparator();
    transform->addActions({ m_rotateCWAct, m_rotateCCWAct });
    m_imageMenu->addSeparator();
    m_imageMenu->addActions({ m_exportAnimationAct, m_batchApplyAct });

    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_viewMenu->addActions({ m_normalSizeAct, m_zoomInAct, m_zoomOutAct });

    m_settingsMenu = menuBar()->addMenu(tr("&Settings"));
    // The three option submenus list their actions in the same order as the data indices assigned
    // in createActions.
    QMenu* copyFormats = m_settingsMenu->addMenu(tr("Color clipboard format"));
    for (QAction* action : m_copyFormatActs)
        copyFormats->addAction(action);
    m_settingsMenu->addAction(m_paletteCopyFormatAct);
    m_settingsMenu->addSeparator();
    QMenu* onLoad = m_settingsMenu->addMenu(tr("Default RGB image action"));
    for (QAction* action : m_rgbOnLoadActs)
        onLoad->addAction(action);
    m_settingsMenu->addSeparator();
    QMenu* maxSizes = m_settingsMenu->addMenu(tr("Set maximum palette size"));
    for (QAction* action : m_maxPaletteSizeActs)
        maxSizes->addAction(action);
    m_settingsMenu->addSeparator();
    // Only the eight tool bar toggles go in this submenu. The status bar toggle is added on its
    // own right after it.
    m_settingsMenu->addMenu(tr("Show tool bars"))
        ->addActions({ m_showBarProjectAct, m_showBarPaletteAct, m_showBarImageAct, m_showBarUndoAct,
            m_showBarEditAct, m_showBarDBAct, m_showBarExportAct, m_showBarHelpAct });
    m_settingsMenu->addAction(m_showStatusBarAct);

    // Help menu: the about box, the help, and the two web entries, separated into three groups.
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->addAction(m_aboutAct);
    m_helpMenu->addSeparator();
    m_helpMenu->addAction(m_helpAct);
    m_helpMenu->addSeparator();
    m_helpMenu->addActions({ m_visitAct, m_openPDFdocsAct });
}

// Creates the eight tool bars in the top area, in call order, each holding a subset of the actions
// from createActions. QMainWindow also lists the bars by title in its default context menu, which
// is another way a bar can be hidden without going through the showBar slots.
void VexilloraMainWindow::createToolBars()
{
    m_projectToolBar = addToolBar(tr("Project"));
    m_projectToolBar->addActions({ m_newProjectAct, m_openProjectAct, m_saveProjectAct, m_saveProjectAsAct });
    m_paletteToolBar = addToolBar(tr("Palette"));
    m_paletteToolBar->addActions({ m_openPaletteAct, m_savePaletteAct, m_savePaletteAsAct });
    m_imageToolBar = addToolBar(tr("Image"));
    m_imageToolBar->addActions({ m_openImageAct, m_saveImageAct, m_saveImageAsAct });
    m_undoToolBar = addToolBar(tr("Undo"));
    m_undoToolBar->addActions({ m_undoAct, m_redoAct });
    m_editToolBar = addToolBar(tr("Edit"));
    m_editToolBar->addActions({ m_cutAct, m_copyAct, m_pasteAct, m_deleteAct, m_editAct });
    m_dbToolBar = addToolBar(tr("DB"));
    m_dbToolBar->addActions({ m_browseDBAct, m_randomDBAct, m_prevDBAct, m_nextDBAct });
    m_exportToolBar = addToolBar(tr("Export"));
    m_exportToolBar->addActions({ m_exportAnimationAct, m_batchConvertAct, m_batchApplyAct });
    m_helpToolBar = addToolBar(tr("Help"));
    m_helpToolBar->addActions({ m_aboutAct, m_helpAct });
    // A bar hidden from its own context menu takes the check mark of its entry along.
    const std::pair<QToolBar*, QAction*> entries[]
        = { { m_projectToolBar, m_showBarProjectAct }, { m_paletteToolBar, m_showBarPaletteAct },
              { m_imageToolBar, m_showBarImageAct }, { m_undoToolBar, m_showBarUndoAct },
              { m_editToolBar, m_showBarEditAct }, { m_dbToolBar, m_showBarDBAct },
              { m_exportToolBar, m_showBarExportAct }, { m_helpToolBar, m_showBarHelpAct } };
    // setChecked changes the check mark without emitting triggered, so this sync cannot call back
    // into toggleBar and loop.
    for (const auto& [bar, entry] : entries)
        connect(bar, &QToolBar::visibilityChanged, entry, &QAction::setChecked);
}

// statusBar() creates the bar on first use. The message has no timeout, but it is replaced as soon
// as QMainWindow shows an action's status tip.
void VexilloraMainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
}

// Repaints the Set default color entry's icon as a 16x16 swatch of the palette view's current
// default color. The icon does not follow changes by itself, so this must be called again whenever
// that color changes. getDefaultColor must return a valid pointer, because it is dereferenced
// without a check.
void VexilloraMainWindow::updateDefaultColorIcon()
{
    const RGBAColor<unsigned int>& color = *m_paletteView->getDefaultColor();
    // The components are unsigned ints shifted right by 8 to fit QColor's 0–255 range. For
    // example, 65535 gives 255 and 32768 gives 128, so this assumes components no larger than
    // 65535. The color's alpha is ignored and the swatch is always opaque.
    const QColor fill(color.r >> 8, color.g >> 8, color.b >> 8, 255);
    QPixmap pixmap(16, 16);
    // Pixels outside the drawn square stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Pen and brush use the same color, so the outline blends into the fill rather than forming a
    // border.
    painter.setPen(fill);
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    painter.drawRect(1, 1, 14, 14);
    // The painter has to be ended before the pixmap is handed to QIcon, so the pixmap is no longer
    // being painted on.
    painter.end();
    m_setDefaultColorAct->setIcon(QIcon(pixmap));
}

// Flips a bar's visibility and then sets the check mark from the bar's actual state instead of
// flipping it. Triggering the checkable action has already toggled its mark, and reading it back
// from the bar keeps the two equal even if they had drifted apart.
void VexilloraMainWindow::toggleBar(QToolBar* bar, QAction* action)
{
    bar->setHidden(!bar->isHidden());
    action->setChecked(!bar->isHidden());
}

// Each wrapper pairs one bar with its own toggle. Adding a bar needs a wrapper here, a row in the
// table in createActions and an entry in the sync list in createToolBars.
void VexilloraMainWindow::showBarProject()
{
    toggleBar(m_projectToolBar, m_showBarProjectAct);
}
void VexilloraMainWindow::showBarPalette()
{
    toggleBar(m_paletteToolBar, m_showBarPaletteAct);
}
void VexilloraMainWindow::showBarImage()
{
    toggleBar(m_imageToolBar, m_showBarImageAct);
}
void VexilloraMainWindow::showBarUndo()
{
    toggleBar(m_undoToolBar, m_showBarUndoAct);
}
void VexilloraMainWindow::showBarEdit()
{
    toggleBar(m_editToolBar, m_showBarEditAct);
}
void VexilloraMainWindow::showBarDB()
{
    toggleBar(m_dbToolBar, m_showBarDBAct);
}
void VexilloraMainWindow::showBarExport()
{
    toggleBar(m_exportToolBar, m_showBarExportAct);
}
void VexilloraMainWindow::showBarHelp()
{
    toggleBar(m_helpToolBar, m_showBarHelpAct);
}

// Same logic as toggleBar, written inline. No visibilityChanged connection exists for the status
// bar, so this slot is the only place its entry's check mark is kept in step.
void VexilloraMainWindow::showStatusBar()
{
    statusBar()->setHidden(!statusBar()->isHidden());
    m_showStatusBarAct->setChecked(!statusBar()->isHidden());
}
