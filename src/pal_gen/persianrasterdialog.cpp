/*
 * Builds the Persian raster dialog, where five slider-spin controls feed generatePersianRaster
 * with the copied source palette and any change asks the base dialog to recompute. The settings
 * text holds the five values. applySettings clamps each value to its control's range, refuses the
 * text on a non-integer, and sets the controls with signals blocked before one forced update.
 */
#include "pal_gen/persianrasterdialog.h"

#include "pal_gen/persianraster.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QVBoxLayout>

namespace
{

// These limits are shared by the controls and by applySettings, so stored text cannot set an
// offset or increment the sliders cannot show.
constexpr int kIncrementLimit = 255;
constexpr int kMaxFinHeight = 255;

} // namespace

PersianRasterDialog::PersianRasterDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, int maximumPaletteSize)
    : PaletteDialog(parent)
    , m_palette(palette)
    , m_maximumPaletteSize(maximumPaletteSize)
{
    setWindowTitle(tr("Persian raster"));
    QVBoxLayout* layout = createSettingsLayout(db, 9);
    m_offset = new QCombinedSliderSpin(tr("Offset"), -kIncrementLimit, kIncrementLimit, 0, 1, 32, this);
    // Created with 0, which the range raises to 1.
    m_finHeight = new QCombinedSliderSpin(tr("Fin height"), 1, kMaxFinHeight, 0, 1, 16, this);
    m_betweenIncrement = new QCombinedSliderSpin(
        tr("Between fin increment"), -kIncrementLimit, kIncrementLimit, 0, 1, 32, this);
    m_innerIncrement = new QCombinedSliderSpin(
        tr("Inner fin increment"), -kIncrementLimit, kIncrementLimit, 0, 1, 32, this);
    m_size = new QCombinedSliderSpin(
        tr("Palette size"), 1, maximumPaletteSize, 256, 1, maximumPaletteSize / 16, this);
    addSpacer(layout);
    // Each control is followed by a spacer, and all five feed the same slot.
    for (QCombinedSliderSpin* control :
        { m_offset, m_finHeight, m_betweenIncrement, m_innerIncrement, m_size }) {
        layout->addWidget(control);
        addSpacer(layout);
        connect(control, &QCombinedSliderSpin::valueChanged, this, &PersianRasterDialog::valueChanged);
    }
    finishLayout(layout);
}

void PersianRasterDialog::valueChanged(int)
{
    // The int is ignored, because updatePalette rereads all five controls.
    controlChanged();
}

void PersianRasterDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    // Every proposal walks the stored copy of the palette, not the last result.
    emitPalette(generatePersianRaster(m_palette, m_offset->value(), m_finHeight->value(),
        m_betweenIncrement->value(), m_innerIncrement->value(), m_size->value()));
}

QString PersianRasterDialog::getSettingsID() const
{
    return QStringLiteral("persian_raster");
}

QString PersianRasterDialog::getSettingsString() const
{
    // One key:value pair per line, for example offset:-3 on its own line.
    return QStringLiteral("offset:%1\nfinheight:%2\nbetweeninc:%3\ninnerinc:%4\nsize:%5\n")
        .arg(m_offset->value())
        .arg(m_finHeight->value())
        .arg(m_betweenIncrement->value())
        .arg(m_innerIncrement->value())
        .arg(m_size->value());
}

bool PersianRasterDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current values act as defaults, so a key missing from the text keeps its control's
    // value.
    int offset = m_offset->value();
    int finHeight = m_finHeight->value();
    int betweenIncrement = m_betweenIncrement->value();
    int innerIncrement = m_innerIncrement->value();
    int size = m_size->value();
    DialogSettingsReader reader(settings);
    reader.clamped(QStringLiteral("offset"), -kIncrementLimit, kIncrementLimit, &offset)
        .clamped(QStringLiteral("finheight"), 1, kMaxFinHeight, &finHeight)
        .clamped(QStringLiteral("betweeninc"), -kIncrementLimit, kIncrementLimit, &betweenIncrement)
        .clamped(QStringLiteral("innerinc"), -kIncrementLimit, kIncrementLimit, &innerIncrement)
        .clamped(QStringLiteral("size"), 1, m_maximumPaletteSize, &size);
    if (!reader.ok())
        return false;
    const std::vector<QWidget*> controls { m_offset, m_finHeight, m_betweenIncrement, m_innerIncrement,
        m_size };
    // With signals blocked, the five setValue calls do not each start a recompute; the forced
    // update below makes one.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_offset->setValue(offset);
    m_finHeight->setValue(finHeight);
    m_betweenIncrement->setValue(betweenIncrement);
    m_innerIncrement->setValue(innerIncrement);
    m_size->setValue(size);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    updatePalette(true);
    return true;
}
