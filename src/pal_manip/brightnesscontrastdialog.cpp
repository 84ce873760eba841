/*
 * Builds the brightness/contrast dialog, where two slider-spin controls and the base dialog's
 * selected-only box feed adjustBrightnessContrast on the copied palette and the active selection.
 * Any change asks the base dialog to recompute. The settings text round-trips both values and the
 * selected-only flag, applying them with signals blocked before one forced update.
 */
#include "pal_manip/brightnesscontrastdialog.h"

#include "pal_manip/brightnesscontrast.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace
{

// This range bounds both controls and the values applySettings accepts; within it,
// contrastFactor's denominator stays positive (259 − 255 = 4).
constexpr int MIN_VALUE = -255;
constexpr int MAX_VALUE = 255;

} // namespace

BrightnessContrastDialog::BrightnessContrastDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, const std::set<int>& selection)
    : PaletteDialog(parent, selection)
    , m_palette(palette)
{
    setWindowTitle(tr("Brightness / contrast"));
    QVBoxLayout* layout = createSettingsLayout(db, 0);
    m_brightness = new QCombinedSliderSpin(tr("Brightness"), MIN_VALUE, MAX_VALUE, 0, 1, 32, this);
    layout->addWidget(m_brightness);
    addSpacer(layout);
    m_contrast = new QCombinedSliderSpin(tr("Contrast"), MIN_VALUE, MAX_VALUE, 0, 1, 32, this);
    layout->addWidget(m_contrast);
    QCheckBox* selectedOnly = addSelectedOnlyBox(layout);
    connect(m_brightness, &QCombinedSliderSpin::valueChanged, this, &BrightnessContrastDialog::valueChanged);
    connect(m_contrast, &QCombinedSliderSpin::valueChanged, this, &BrightnessContrastDialog::valueChanged);
    // The selected-only box also recomputes, because it changes which entries are touched.
    connect(selectedOnly, &QCheckBox::stateChanged, this, &BrightnessContrastDialog::valueChanged);
    finishLayout(layout);
}

void BrightnessContrastDialog::valueChanged(int)
{
    controlChanged();
}

void BrightnessContrastDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    // The selection passed here picks the indices to change; an empty set changes every entry, as
    // adjustBrightnessContrast does on an empty set.
    emitPalette(
        adjustBrightnessContrast(m_palette, m_brightness->value(), m_contrast->value(), activeSelection()));
}

QString BrightnessContrastDialog::getSettingsID() const
{
    return QStringLiteral("brightness_contrast");
}

QString BrightnessContrastDialog::getSettingsString() const
{
    return QStringLiteral("brightness:%1\ncontrast:%2\nsel_only:%3\n")
        .arg(m_brightness->value())
        .arg(m_contrast->value())
        .arg(selectedOnlyValue());
}

bool BrightnessContrastDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    int brightness = m_brightness->value();
    int contrast = m_contrast->value();
    // The current values act as defaults, so a missing key leaves its control unchanged.
    int selectedOnly = selectedOnlyValue();
    DialogSettingsReader reader(settings);
    reader.clamped(QStringLiteral("brightness"), MIN_VALUE, MAX_VALUE, &brightness)
        .clamped(QStringLiteral("contrast"), MIN_VALUE, MAX_VALUE, &contrast)
        .integer(QStringLiteral("sel_only"), &selectedOnly);
    if (!reader.ok())
        return false;
    // The base dialog's selected-only box is blocked too, so setSelectedOnlyValue does not start a
    // recompute of its own.
    const std::vector<QWidget*> controls { m_brightness, m_contrast, m_selectedOnlyBox };
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_brightness->setValue(brightness);
    m_contrast->setValue(contrast);
    setSelectedOnlyValue(selectedOnly);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // This is the one recompute for the three values just set.
    updatePalette(true);
    return true;
}
