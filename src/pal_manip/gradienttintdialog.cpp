/*
 * Builds a dialog that blends entries of a stored palette copy towards a tint. The tint runs from
 * a begin entry to an end entry, each end with its own colour button, opacity slider and index
 * slider, plus a colour space choice and a selected-only box. Slider, combo and box changes go
 * through valueChanged, which keeps the begin index below the end index before recomputing. The
 * colour buttons go through chooseColor. updatePalette packs the controls into a GradientTint and
 * emits the result of gradientTintPalette. The settings text leaves out the indices when they are
 * at their defaults, which applySettings assumes again.
 */
#include "pal_manip/gradienttintdialog.h"

#include "pal_manip/tint.h"
#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "utils/qt/widgets/colorspacecombobox.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

GradientTintDialog::GradientTintDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, const std::set<int>& selection)
    : PaletteDialog(parent, selection)
    , m_palette(palette)
{
    setWindowTitle(tr("Gradient tint"));
    // With n entries, the begin index starts at 0 within 0..n-2 and the end index at n-1 within
    // 1..n-1; valueChanged later raises the end's upper limit to n.
    const int n = static_cast<int>(m_palette.colors.size());
    QVBoxLayout* layout = createSettingsLayout(db, 7);
    auto* ends = new QWidget(this);
    auto* endsLayout = new QHBoxLayout(ends);
    // The two groups sit side by side with no extra margin around them.
    endsLayout->setContentsMargins(0, 0, 0, 0);
    endsLayout->addWidget(
        createEnd(tr("Begin"), m_color1, 0, n - 2, 0, &m_colorButton1, &m_opacity1, &m_index1));
    endsLayout->addWidget(
        createEnd(tr("End"), m_color2, 1, n - 1, n - 1, &m_colorButton2, &m_opacity2, &m_index2));
    layout->addWidget(ends);
    connect(m_colorButton1, &QPushButton::clicked, this, &GradientTintDialog::setColor1);
    connect(m_colorButton2, &QPushButton::clicked, this, &GradientTintDialog::setColor2);
    m_mode = new ColorSpaceComboBox;
    addComboRow(layout, tr("Tint color interpolation mode:"), m_mode);
    connect(
        m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &GradientTintDialog::valueChanged);
    QCheckBox* selectedOnly = addSelectedOnlyBox(layout);
    addSpacer(layout);
    // The colour buttons are not in this list; their clicks reach setColor1 and setColor2 instead.
    for (QCombinedSliderSpin* control : { m_opacity1, m_index1, m_opacity2, m_index2 })
        connect(control, &QCombinedSliderSpin::valueChanged, this, &GradientTintDialog::valueChanged);
    connect(selectedOnly, &QCheckBox::stateChanged, this, &GradientTintDialog::valueChanged);
    finishLayout(layout, 400);
}

QWidget* GradientTintDialog::createEnd(const QString& title, const QColor& color, int indexMin, int indexMax,
    int index, ColorPushButton** button, QCombinedSliderSpin** opacity, QCombinedSliderSpin** indexControl)
{
    // The group is parented to the dialog and its sliders to the group, so all of them are freed
    // with the dialog.
    auto* group = new QGroupBox(title, this);
    auto* groupLayout = new QVBoxLayout(group);
    *button = addColorRow(groupLayout, tr("Tint color"), color);
    *opacity = new QCombinedSliderSpin(tr("Opacity"), 0, 100, 0, 1, 10, group);
    groupLayout->addWidget(*opacity);
    *indexControl = new QCombinedSliderSpin(tr("Index"), indexMin, indexMax, index, 1, 32, group);
    groupLayout->addWidget(*indexControl);
    return group;
}

void GradientTintDialog::valueChanged(int)
{
    if (m_applying)
        return;
    // The range changes report values of their own, which must not come back here.
    setApplying(true);
    const int n = static_cast<int>(m_palette.colors.size());
    // Example with 16 entries: if the end index is 10, the begin index may range over 0..9; if the
    // end index is 16, the limit is n-2, so 0..14.
    m_index1->setRange(0, std::min(m_index2->value(), n - 2));
    // Example: if the begin index is 4, the end index may range over 5..16, so the end always
    // stays after the begin.
    m_index2->setRange(std::max(m_index1->value() + 1, 1), n);
    setApplying(false);
    // Runs after the guard is cleared, so the recompute uses the ranges just set.
    controlChanged();
}

void GradientTintDialog::setColor1()
{
    chooseColor(&m_color1, m_colorButton1);
}

void GradientTintDialog::setColor2()
{
    chooseColor(&m_color2, m_colorButton2);
}

void GradientTintDialog::currentColor1Changed(const QColor& color)
{
    takeColor(&m_color1, m_colorButton1, color);
}

void GradientTintDialog::currentColor2Changed(const QColor& color)
{
    takeColor(&m_color2, m_colorButton2, color);
}

void GradientTintDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    // The opacities go in as percentages and the indices as the raw slider values.
    GradientTint gradient;
    gradient.beginColor = paletteColor(m_color1);
    gradient.endColor = paletteColor(m_color2);
    gradient.beginOpacity = m_opacity1->value();
    gradient.endOpacity = m_opacity2->value();
    gradient.beginIndex = m_index1->value();
    gradient.endIndex = m_index2->value();
    gradient.space = m_mode->colorSpace();
    emitPalette(gradientTintPalette(m_palette, gradient, activeSelection()));
}

QString GradientTintDialog::getSettingsID() const
{
    return QStringLiteral("gradienttint");
}

QString GradientTintDialog::getSettingsString() const
{
    // QColor::name gives the colour as "#rrggbb", so no alpha is written.
    QString text = QStringLiteral("color1:%1\nopacity1:%2\ncolor2:%3\nopacity2:%4\nmode:%5\nsel_only:%6\n")
                       .arg(m_color1.name())
                       .arg(m_opacity1->value())
                       .arg(m_color2.name())
                       .arg(m_opacity2->value())
                       .arg(m_mode->currentIndex())
                       .arg(selectedOnlyValue());
    // Index 0 and the palette size are the same defaults that applySettings assumes, so leaving
    // them out still round-trips.
    if (m_index1->value() != 0)
        text += QStringLiteral("index1:%1\n").arg(m_index1->value());
    if (m_index2->value() != static_cast<int>(m_palette.colors.size()))
        text += QStringLiteral("index2:%1\n").arg(m_index2->value());
    return text;
}

bool GradientTintDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current values are the starting points, so a key missing from the text leaves its
    // control as it is.
    QColor color1 = m_color1;
    QColor color2 = m_color2;
    int opacity1 = m_opacity1->value();
    int opacity2 = m_opacity2->value();
    int mode = m_mode->currentIndex();
    int selectedOnly = selectedOnlyValue();
    // Missing indices mean the first entry and one past the last; the index controls clamp
    // them to their ranges, which never leave the palette.
    int index1 = 0;
    int index2 = static_cast<int>(m_palette.colors.size());
    DialogSettingsReader reader(settings);
    reader.color(QStringLiteral("color1"), &color1)
        .clamped(QStringLiteral("opacity1"), 0, 100, &opacity1)
        .color(QStringLiteral("color2"), &color2)
        .clamped(QStringLiteral("opacity2"), 0, 100, &opacity2)
        .index(QStringLiteral("mode"), COLORSPACE_COUNT, &mode)
        .integer(QStringLiteral("sel_only"), &selectedOnly)
        .integer(QStringLiteral("index1"), &index1)
        .integer(QStringLiteral("index2"), &index2);
    if (!reader.ok())
        return false;
    const std::vector<QWidget*> controls { m_opacity1, m_opacity2, m_index1, m_index2, m_mode,
        m_selectedOnlyBox };
    // The colours are plain members, not widgets, so they are set directly together with the
    // buttons that show them.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_color1 = color1;
    m_colorButton1->setColor(color1);
    m_color2 = color2;
    m_colorButton2->setColor(color2);
    m_opacity1->setValue(opacity1);
    m_opacity2->setValue(opacity2);
    // The combo is blocked here as well, so changing the mode does not trigger a recompute of its
    // own.
    m_mode->setCurrentIndex(mode);
    setSelectedOnlyValue(selectedOnly);
    // While signals are blocked valueChanged does not run, so each index is clamped only to the
    // range its control already has.
    m_index1->setValue(index1);
    m_index2->setValue(index2);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // Forced, so a single recompute covers every value applied above.
    updatePalette(true);
    return true;
}
