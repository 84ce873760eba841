/*
 * Builds the tint dialog from a colour button, an opacity percent and a selected-only box. Each
 * change reaches updatePalette, either through controlChanged or through the colour helpers, and
 * updatePalette tints the unchanged copy of the palette over activeSelection. applySettings reads
 * the colour, opacity and selected-only values from settings text, sets the controls with signals
 * blocked, and forces one recomputation.
 */
#include "pal_manip/tintdialog.h"

#include "pal_manip/tint.h"
#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QVBoxLayout>

TintDialog::TintDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, const std::set<int>& selection)
    : PaletteDialog(parent, selection)
    , m_palette(palette)
{
    setWindowTitle(tr("Tint"));
    QVBoxLayout* layout = createSettingsLayout(db, 4);
    m_colorButton = addColorRow(layout, tr("Tint color:"), m_color);
    connect(m_colorButton, &QPushButton::clicked, this, &TintDialog::setColor);
    // Opacity starts at 0, which is a blend factor of 0.
    m_opacity = new QCombinedSliderSpin(tr("Opacity"), 0, 100, 0, 1, 10, this);
    layout->addWidget(m_opacity);
    addSpacer(layout);
    QCheckBox* selectedOnly = addSelectedOnlyBox(layout);
    addSpacer(layout);
    connect(m_opacity, &QCombinedSliderSpin::valueChanged, this, &TintDialog::valueChanged);
    connect(selectedOnly, &QCheckBox::stateChanged, this, &TintDialog::valueChanged);
    finishLayout(layout, 300);
}

void TintDialog::valueChanged(int)
{
    controlChanged();
}

void TintDialog::setColor()
{
    chooseColor(&m_color, m_colorButton);
}

void TintDialog::currentColorChanged(const QColor& color)
{
    takeColor(&m_color, m_colorButton, color);
}

void TintDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    // Each preview starts from the constant m_palette, so repeated previews do not compound the
    // tint.
    emitPalette(tintPalette(m_palette, paletteColor(m_color), m_opacity->value(), activeSelection()));
}

QString TintDialog::getSettingsID() const
{
    return QStringLiteral("tint");
}

QString TintDialog::getSettingsString() const
{
    // QColor::name gives "#rrggbb" and drops alpha. For example, red at 50 with selected-only on
    // gives "color:#ff0000\nopacity:50\nsel_only:1\n".
    return QStringLiteral("color:%1\nopacity:%2\nsel_only:%3\n")
        .arg(m_color.name())
        .arg(m_opacity->value())
        .arg(selectedOnlyValue());
}

bool TintDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current values are the starting values that the reader overwrites from the text.
    QColor color = m_color;
    int opacity = m_opacity->value();
    int selectedOnly = selectedOnlyValue();
    DialogSettingsReader reader(settings);
    reader.color(QStringLiteral("color"), &color)
        .clamped(QStringLiteral("opacity"), 0, 100, &opacity)
        .integer(QStringLiteral("sel_only"), &selectedOnly);
    // A refused text returns before any control or m_color changes.
    if (!reader.ok())
        return false;
    // The colour button is set directly, not through a slot, so only the opacity and selected-only
    // controls need blocking to avoid a recomputation per change.
    const std::vector<QWidget*> controls { m_opacity, m_selectedOnlyBox };
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_color = color;
    m_colorButton->setColor(m_color);
    m_opacity->setValue(opacity);
    setSelectedOnlyValue(selectedOnly);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // One forced recomputation covers all three changes.
    updatePalette(true);
    return true;
}
