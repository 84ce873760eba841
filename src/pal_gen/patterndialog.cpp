/*
 * Builds the pattern-generation dialog: five controls describe a PatternSettings, and each change
 * re-enables the controls the chosen pattern uses before asking the base dialog to recompute.
 * updatePalette turns the controls into settings and passes them to generatePatternPalette,
 * together with the copied source palette and the size limits. The divider colour is kept in
 * m_divider and shown on the colour button. Settings text round-trips through getSettingsString
 * and applySettings, which reads every value before touching any widget and refuses the whole text
 * on a bad value.
 */
#include "pal_gen/patterndialog.h"

#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// Upper bound for width and divider size, used both by the spin boxes and when reading settings
// text.
constexpr int kMaxCount = 256;

// A count of 0 is allowed and means that part of the pattern adds no entries, since a repeat of
// zero copies appends nothing.
QSpinBox* countBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, kMaxCount);
    box->setValue(1);
    box->setMaximumWidth(100);
    return box;
}

} // namespace

PatternDialog::PatternDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
    const RGBAColor<unsigned int>& defaultColor, bool fixPaletteSize, int maximumPaletteSize)
    : PaletteDialog(parent)
    , m_palette(palette)
    , m_divider(static_cast<int>(defaultColor.r >> 8), static_cast<int>(defaultColor.g >> 8),
          static_cast<int>(defaultColor.b >> 8))
    , m_fixPaletteSize(fixPaletteSize)
    , m_maximumPaletteSize(maximumPaletteSize)
{
    setWindowTitle(tr("Pattern-based palette generation"));
    QVBoxLayout* layout = createSettingsLayout(db, 11);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    m_pattern = new QComboBox(this);
    m_pattern->addItems({ tr("Interlacing"), tr("Poor man's dithering"), tr("Full extrusion"),
        tr("Half extrusion"), tr("Bumped") });
    m_width = countBox(this);
    m_colorButton
        = new ColorPushButton(QIcon(QStringLiteral(":res/images/empty32x32.png")), m_divider, 32, this);
    m_colorButton->setFixedSize(32, 32);
    m_dividerSize = countBox(this);
    m_mirror = new QCheckBox(tr("Mirror"), this);
    grid->addWidget(new QLabel(tr("Pattern:"), this), 0, 0);
    grid->addWidget(m_pattern, 0, 1);
    grid->addWidget(new QLabel(tr("Width:"), this), 1, 0);
    grid->addWidget(m_width, 1, 1);
    grid->addWidget(new QLabel(tr("Divider color:"), this), 2, 0);
    grid->addWidget(m_colorButton, 2, 1);
    grid->addWidget(new QLabel(tr("Divider size:"), this), 3, 0);
    grid->addWidget(m_dividerSize, 3, 1);
    grid->addWidget(m_mirror, 4, 1);
    layout->addLayout(grid);
    // Every control feeds valueChanged, so enabling and recomputing happen on any change;
    // stateChanged also carries an int, which lets the checkbox share the slot.
    connect(m_pattern, qOverload<int>(&QComboBox::currentIndexChanged), this, &PatternDialog::valueChanged);
    connect(m_width, qOverload<int>(&QSpinBox::valueChanged), this, &PatternDialog::valueChanged);
    connect(m_dividerSize, qOverload<int>(&QSpinBox::valueChanged), this, &PatternDialog::valueChanged);
    connect(m_mirror, &QCheckBox::stateChanged, this, &PatternDialog::valueChanged);
    connect(m_colorButton, &QPushButton::clicked, this, &PatternDialog::setColor);
    resize(280, 168);
    finishLayout(layout, 280);
    m_colorButton->setColor(m_divider);
}

void PatternDialog::enablePatternControls()
{
    // Bumped never reads the width, because its groups grow with the index, and poor man's
    // dithering never reads the divider size, so those controls are greyed out for them.
    const int pattern = m_pattern->currentIndex();
    m_width->setEnabled(pattern != PATTERN_BUMPED);
    m_dividerSize->setEnabled(pattern != PATTERN_POOR_MANS_DITHERING);
}

void PatternDialog::valueChanged(int)
{
    enablePatternControls();
    controlChanged();
}

void PatternDialog::setColor()
{
    chooseColor(&m_divider, m_colorButton);
}

void PatternDialog::currentColorChanged(QColor color)
{
    takeColor(&m_divider, m_colorButton, color);
}

PatternSettings PatternDialog::settings() const
{
    PatternSettings settings;
    // The combo index is stored directly as the pattern number, which only holds while the items
    // are added in PatternType order.
    settings.pattern = m_pattern->currentIndex();
    settings.width = m_width->value();
    settings.divider = paletteColor(m_divider);
    settings.dividerSize = m_dividerSize->value();
    settings.mirror = m_mirror->isChecked();
    return settings;
}

void PatternDialog::updatePalette(bool force)
{
    // A forced call, as applySettings makes, goes past skipUpdate.
    if (skipUpdate(force))
        return;
    // Each proposal starts again from the stored source copy, so repeated updates do not build on
    // one another.
    emitPalette(generatePatternPalette(m_palette, settings(), m_fixPaletteSize, m_maximumPaletteSize));
}

QString PatternDialog::getSettingsID() const
{
    return QStringLiteral("pattern_generation");
}

QString PatternDialog::getSettingsString() const
{
    // One key:value pair per line; bgcolor is QColor::name(), for example #ff8000, and mirror is
    // written as 0 or 1.
    return QStringLiteral("pattern:%1\nwidth:%2\nbgcolor:%3\nbgsize:%4\nmirror:%5\n")
        .arg(m_pattern->currentIndex())
        .arg(m_width->value())
        .arg(m_divider.name())
        .arg(m_dividerSize->value())
        .arg(m_mirror->isChecked() ? 1 : 0);
}

bool PatternDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current values act as defaults, so a key missing from the text leaves that control
    // unchanged.
    int pattern = m_pattern->currentIndex();
    int width = m_width->value();
    QString colorName = m_divider.name();
    int dividerSize = m_dividerSize->value();
    int mirror = m_mirror->isChecked() ? 1 : 0;
    DialogSettingsReader reader(settings);
    // index() refuses pattern numbers outside 0..PATTERN_COUNT − 1, while width and bgsize are
    // clamped to 0..256 instead of being refused.
    reader.index(QStringLiteral("pattern"), PATTERN_COUNT, &pattern)
        .clamped(QStringLiteral("width"), 0, kMaxCount, &width)
        .text(QStringLiteral("bgcolor"), &colorName)
        .clamped(QStringLiteral("bgsize"), 0, kMaxCount, &dividerSize)
        .integer(QStringLiteral("mirror"), &mirror);
    // trimmed() lets a name with surrounding spaces parse; an invalid name refuses the whole text
    // before any control changes.
    const QColor color(colorName.trimmed());
    if (!reader.ok() || !color.isValid())
        return false;
    const std::vector<QWidget*> controls { m_pattern, m_width, m_dividerSize, m_mirror };
    // With signals blocked, setting four controls does not start four recomputes; the single
    // forced update at the end covers them all.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_pattern->setCurrentIndex(pattern);
    m_width->setValue(width);
    m_dividerSize->setValue(dividerSize);
    // Any stored mirror value other than 1 leaves the box unchecked.
    m_mirror->setChecked(mirror == 1);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // The colour is not a blocked control: it is written to the field and the button directly.
    m_divider = color;
    m_colorButton->setColor(color);
    // The combo's signal was blocked.
    enablePatternControls();
    // This is the one recompute for all the values just set.
    updatePalette(true);
    return true;
}
