/*
 * Builds a dialog that adds an offset to each of the four colour space components of a stored
 * palette copy, with a colour space choice, a wrap box, four offset sliders and a selected-only
 * box. Every control change goes through controlChanged. updatePalette rereads all controls and
 * emits the result of manipulateComponents. setMode relabels the sliders for the chosen space.
 * getSettingsString and applySettings carry the mode index, the four offsets and both boxes as
 * text lines.
 */
#include "pal_manip/componentmanipdialog.h"

#include "pal_manip/componentmanip.h"
#include "utils/qt/widgets/colorspacecombobox.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace
{

// The sliders run from -100 to 100 and manipulateComponents divides by 100, so the full range
// shifts a component by a whole unit; for example, 50 adds 0.5.
constexpr int OFFSET_RANGE = 100;

} // namespace

ComponentManipDialog::ComponentManipDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, const std::set<int>& selection)
    : PaletteDialog(parent, selection)
    , m_palette(palette)
{
    setWindowTitle(tr("Component manipulation"));
    QVBoxLayout* layout = createSettingsLayout(db, 0);
    m_mode = new ColorSpaceComboBox;
    addComboRow(layout, tr("Mode:"), m_mode);
    connect(
        m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ComponentManipDialog::setMode);
    m_wrap = new QCheckBox(tr("Wrap"), this);
    layout->addWidget(m_wrap);
    connect(m_wrap, &QCheckBox::stateChanged, this, &ComponentManipDialog::valueChanged);
    addSpacer(layout);
    // These labels only hold until setMode below relabels the sliders for the chosen space.
    const QString labels[4] = { tr("Hue"), tr("Saturation"), tr("Value"), tr("Value") };
    for (std::size_t k = 0; k < m_components.size(); ++k) {
        // Each offset starts at 0, which adds nothing to its component.
        m_components[k] = new QCombinedSliderSpin(labels[k], -OFFSET_RANGE, OFFSET_RANGE, 0, 1, 20, this);
        layout->addWidget(m_components[k]);
        addSpacer(layout);
        connect(
            m_components[k], &QCombinedSliderSpin::valueChanged, this, &ComponentManipDialog::valueChanged);
    }
    QCheckBox* selectedOnly = addSelectedOnlyBox(layout);
    addSpacer(layout);
    connect(selectedOnly, &QCheckBox::stateChanged, this, &ComponentManipDialog::valueChanged);
    // Called directly because no index change has happened yet, so the combo's signal would not
    // relabel the sliders for RGB; it also triggers the first recompute.
    setMode(COLORSPACE_RGB);
    resize(400, 200);
    finishLayout(layout, 0);
}

// The reported value is ignored because updatePalette rereads every control.
void ComponentManipDialog::valueChanged(int)
{
    controlChanged();
}

void ComponentManipDialog::setMode(int mode)
{
    ColorSpaceComboBox::labelComponents(m_components, ColorSpaceComboBox::fromIndex(mode), QString());
    controlChanged();
}

void ComponentManipDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    std::array<int, 4> offsets;
    for (std::size_t k = 0; k < offsets.size(); ++k)
        offsets[k] = m_components[k]->value();
    // An empty active selection makes manipulateComponents recompute every entry.
    emitPalette(manipulateComponents(
        m_palette, m_mode->colorSpace(), offsets, m_wrap->isChecked(), activeSelection()));
}

QString ComponentManipDialog::getSettingsID() const
{
    return QStringLiteral("component_manipulation");
}

QString ComponentManipDialog::getSettingsString() const
{
    // The mode is written as the combo index, which applySettings reads back only below
    // COLORSPACE_COUNT; the wrap box is written as 1 or 0.
    return QStringLiteral("mode:%1\ncomp1:%2\ncomp2:%3\ncomp3:%4\ncomp4:%5\nwrap:%6\nsel_only:%7\n")
        .arg(m_mode->currentIndex())
        .arg(m_components[0]->value())
        .arg(m_components[1]->value())
        .arg(m_components[2]->value())
        .arg(m_components[3]->value())
        .arg(m_wrap->isChecked() ? 1 : 0)
        .arg(selectedOnlyValue());
}

bool ComponentManipDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current values are the starting points, so a key missing from the text leaves its
    // control as it is.
    int mode = m_mode->currentIndex();
    std::array<int, 4> offsets;
    for (std::size_t k = 0; k < offsets.size(); ++k)
        offsets[k] = m_components[k]->value();
    int wrap = m_wrap->isChecked() ? 1 : 0;
    int selectedOnly = selectedOnlyValue();
    DialogSettingsReader reader(settings);
    reader.index(QStringLiteral("mode"), COLORSPACE_COUNT, &mode)
        .clamped(QStringLiteral("comp1"), -OFFSET_RANGE, OFFSET_RANGE, &offsets[0])
        .clamped(QStringLiteral("comp2"), -OFFSET_RANGE, OFFSET_RANGE, &offsets[1])
        .clamped(QStringLiteral("comp3"), -OFFSET_RANGE, OFFSET_RANGE, &offsets[2])
        .clamped(QStringLiteral("comp4"), -OFFSET_RANGE, OFFSET_RANGE, &offsets[3])
        .integer(QStringLiteral("wrap"), &wrap)
        .integer(QStringLiteral("sel_only"), &selectedOnly);
    // On failure the function returns before any control is touched.
    if (!reader.ok())
        return false;
    const std::vector<QWidget*> controls { m_components[0], m_components[1], m_components[2], m_components[3],
        m_wrap, m_selectedOnlyBox };
    // Relabels the controls; it computes nothing while settings are being applied.
    m_mode->setCurrentIndex(mode);
    // With signals blocked, the value changes below cause no recompute, and the single forced
    // update at the end covers all of them.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    for (std::size_t k = 0; k < offsets.size(); ++k)
        m_components[k]->setValue(offsets[k]);
    // Only the value 1 checks the box; any other integer unchecks it.
    m_wrap->setChecked(wrap == 1);
    setSelectedOnlyValue(selectedOnly);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // Forced, so the palette is recomputed once with all the values applied.
    updatePalette(true);
    return true;
}
