/*
 * Builds a dialog with hue, saturation and value sliders, a colorize box and a selected-only box
 * over a stored palette copy. Every control change goes through controlChanged. updatePalette
 * rereads all controls and emits the result of adjustHueSaturationValue. getSettingsString and
 * applySettings carry the five values as text lines, and applying them recomputes once with
 * signals blocked.
 */
#include "pal_manip/huesaturationvaluedialog.h"

#include "pal_manip/huesaturationvalue.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace
{

// Hue is in degrees, -180..180; adjustHueSaturationValue turns it into [0, 360), so both ends give
// a turn of 180.
constexpr int HUE_RANGE = 180;
// Saturation and value are percentages that are divided by 100, so 50 passes 0.5.
constexpr int PERCENT_RANGE = 100;

} // namespace

HueSaturationValueDialog::HueSaturationValueDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, const std::set<int>& selection)
    : PaletteDialog(parent, selection)
    , m_palette(palette)
{
    setWindowTitle(tr("Hue / saturation / value"));
    QVBoxLayout* layout = createSettingsLayout(db, 0);
    m_hue = new QCombinedSliderSpin(tr("Hue"), -HUE_RANGE, HUE_RANGE, 0, 1, 20, this);
    layout->addWidget(m_hue);
    addSpacer(layout);
    m_saturation = new QCombinedSliderSpin(tr("Saturation"), -PERCENT_RANGE, PERCENT_RANGE, 0, 1, 20, this);
    layout->addWidget(m_saturation);
    addSpacer(layout);
    m_value = new QCombinedSliderSpin(tr("Value"), -PERCENT_RANGE, PERCENT_RANGE, 0, 1, 20, this);
    layout->addWidget(m_value);
    addSpacer(layout);
    m_colorize = new QCheckBox(tr("Colorize"), this);
    layout->addWidget(m_colorize);
    addSpacer(layout);
    QCheckBox* selectedOnly = addSelectedOnlyBox(layout);
    // Every control shares the single valueChanged slot, which ignores the value it reports.
    for (QCombinedSliderSpin* control : { m_hue, m_saturation, m_value })
        connect(control, &QCombinedSliderSpin::valueChanged, this, &HueSaturationValueDialog::valueChanged);
    for (QCheckBox* box : { m_colorize, selectedOnly })
        connect(box, &QCheckBox::stateChanged, this, &HueSaturationValueDialog::valueChanged);
    finishLayout(layout);
}

void HueSaturationValueDialog::valueChanged(int)
{
    controlChanged();
}

void HueSaturationValueDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    // Example: the sliders at -30, 0 and 10 pass a hue turn of 330, 0.0 and 0.1.
    emitPalette(adjustHueSaturationValue(m_palette, m_hue->value(), m_saturation->value(), m_value->value(),
        m_colorize->isChecked(), activeSelection()));
}

QString HueSaturationValueDialog::getSettingsID() const
{
    return QStringLiteral("hue_saturation_value");
}

QString HueSaturationValueDialog::getSettingsString() const
{
    // The output looks like "hue:-30\nsaturation:0\nvalue:10\ncolorize:0\n" followed by the
    // sel_only line.
    return QStringLiteral("hue:%1\nsaturation:%2\nvalue:%3\ncolorize:%4\nsel_only:%5\n")
        .arg(m_hue->value())
        .arg(m_saturation->value())
        .arg(m_value->value())
        .arg(m_colorize->isChecked() ? 1 : 0)
        .arg(selectedOnlyValue());
}

bool HueSaturationValueDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current values are the starting points, so a key missing from the text leaves its
    // control as it is.
    int hue = m_hue->value();
    int saturation = m_saturation->value();
    int value = m_value->value();
    int colorize = m_colorize->isChecked() ? 1 : 0;
    int selectedOnly = selectedOnlyValue();
    DialogSettingsReader reader(settings);
    // Out-of-range numbers are clamped rather than refused; for example, hue:500 becomes 180.
    reader.clamped(QStringLiteral("hue"), -HUE_RANGE, HUE_RANGE, &hue)
        .clamped(QStringLiteral("saturation"), -PERCENT_RANGE, PERCENT_RANGE, &saturation)
        .clamped(QStringLiteral("value"), -PERCENT_RANGE, PERCENT_RANGE, &value)
        .integer(QStringLiteral("colorize"), &colorize)
        .integer(QStringLiteral("sel_only"), &selectedOnly);
    if (!reader.ok())
        return false;
    const std::vector<QWidget*> controls { m_hue, m_saturation, m_value, m_colorize, m_selectedOnlyBox };
    // With signals blocked, the value changes below cause no recompute until the forced update at
    // the end.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_hue->setValue(hue);
    m_saturation->setValue(saturation);
    m_value->setValue(value);
    // Only the value 1 checks the box; any other integer unchecks it.
    m_colorize->setChecked(colorize == 1);
    setSelectedOnlyValue(selectedOnly);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // Forced, so the palette is recomputed once with all the values applied.
    updatePalette(true);
    return true;
}
