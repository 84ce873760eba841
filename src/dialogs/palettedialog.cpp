/*
 * Supplies the shared machinery of the palette-proposing dialogs. Layout helpers build rows of
 * labels, combos and colour buttons owned by the dialog. The colour-picking path pushes every
 * colour the dialog shows into updatePalette. controlChanged compares the current settings string
 * with the one emitPalette remembered, so a repeated signal from one change skips the costly
 * recomputation. skipUpdate makes unforced updates return while the inherited m_applying flag is
 * set. finishLayout has to come last in a subclass constructor, because restoring the last
 * settings computes the first proposal from the finished controls.
 */
#include "dialogs/palettedialog.h"

#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "utils/qt/widgets/dialogbuttons.h"
#include "utils/qt/widgets/livecolordialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

// Delegates with an empty set, so activeSelection can never restrict anything and a later
// "Selected only" box starts disabled.
PaletteDialog::PaletteDialog(QWidget* parent)
    : PaletteDialog(parent, std::set<int>())
{
}

PaletteDialog::PaletteDialog(QWidget* parent, const std::set<int>& selection)
    : SettingsDialog(parent)
    , m_selection(selection)
{
}

bool PaletteDialog::adaptsImage()
{
    return true;
}

std::vector<int> PaletteDialog::imageIndexMapping() const
{
    return {};
}

void PaletteDialog::addSpacer(QVBoxLayout* layout)
{
    // Expanding horizontally and Minimum vertically, so it spans the width but keeps its 10-pixel
    // height between controls.
    layout->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QCheckBox* PaletteDialog::addSelectedOnlyBox(QVBoxLayout* layout)
{
    m_selectedOnlyBox = new QCheckBox(tr("Selected only"), this);
    m_selectedOnlyBox->setChecked(false);
    // With an empty selection, checking the box would change nothing, because activeSelection
    // would return an empty set either way.
    m_selectedOnlyBox->setEnabled(!m_selection.empty());
    layout->addWidget(m_selectedOnlyBox);
    return m_selectedOnlyBox;
}

void PaletteDialog::addComboRow(QVBoxLayout* layout, const QString& label, QComboBox* combo)
{
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(label, row), 0, 0);
    // Reparenting into the row makes the row own the combo, whatever parent it was created with.
    combo->setParent(row);
    grid->addWidget(combo, 0, 1);
    // Only the combo column stretches, so the label keeps its natural width and the combo takes
    // the rest of the row.
    grid->setColumnStretch(1, 1);
    layout->addWidget(row);
}

ColorPushButton* PaletteDialog::addColorRow(QBoxLayout* layout, const QString& label, const QColor& color)
{
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(label, row));
    auto* button = new ColorPushButton(QIcon(QStringLiteral(":res/images/empty32x32.png")), color, 32, row);
    button->setFixedSize(32, 32);
    rowLayout->addWidget(button);
    rowLayout->addStretch();
    layout->addWidget(row);
    return button;
}

RGBAColor<unsigned int> PaletteDialog::paletteColor(const QColor& color)
{
    // Multiplying by 256 maps 0–255 onto the 16-bit range, e.g. 128 becomes 32768 and 255 becomes
    // 65280; alpha is always fully opaque.
    return RGBAColor<unsigned int>(static_cast<unsigned int>(color.red()) * 256,
        static_cast<unsigned int>(color.green()) * 256, static_cast<unsigned int>(color.blue()) * 256, 65535);
}

void PaletteDialog::chooseColor(QColor* color, ColorPushButton* button)
{
    // Kept so that a cancelled dialog can undo the colours takeColor wrote into *color during the
    // live preview.
    const QColor kept = *color;
    const QColor chosen = execLiveColorDialog(this, *color, prompts(),
        [this, color, button](const QColor& shown) { takeColor(color, button, shown); });
    if (chosen.isValid()) {
        *color = chosen;
        // Only an accepted colour marks the settings changed; takeColor's previewed colours in
        // between do not.
        settingsChanged();
    } else {
        *color = kept;
    }
    // Runs in both branches, so the button and the proposal end on the final colour, including the
    // restored one after a cancel.
    button->setColor(*color);
    updatePalette(false);
}

void PaletteDialog::takeColor(QColor* color, ColorPushButton* button, const QColor& shown)
{
    *color = shown;
    button->setColor(shown);
    updatePalette(false);
}

void PaletteDialog::finishLayout(QVBoxLayout* layout, int width)
{
    addOkCancelButtons(this, layout);
    setLayout(layout);
    if (width > 0) {
        setFixedWidth(width);
        setFixedHeight(sizeHint().height());
    } else {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    // Applying the restored settings computes the first proposal; nobody listens yet.
    if (m_settingsWidget != nullptr)
        m_settingsWidget->restoreLastSettings();
}

const std::set<int>& PaletteDialog::activeSelection() const
{
    static const std::set<int> everyEntry;
    // The function-local static gives a reference that outlives the call; an empty set here stands
    // for every entry.
    return selectedOnlyValue() == 1 ? m_selection : everyEntry;
}

int PaletteDialog::selectedOnlyValue() const
{
    // Without a box, because addSelectedOnlyBox was never called, the value is 0.
    return m_selectedOnlyBox != nullptr && m_selectedOnlyBox->isChecked() ? 1 : 0;
}

void PaletteDialog::setSelectedOnlyValue(int value)
{
    // A stored 1 checks the box even while it is disabled; an empty selection
    // still means every entry.
    if (m_selectedOnlyBox != nullptr)
        m_selectedOnlyBox->setChecked(value == 1);
}

bool PaletteDialog::skipUpdate(bool force) const
{
    // A forced call computes even while m_applying is set; an unforced one then returns, so
    // applying several controls does not emit one proposal per control.
    return !force && m_applying;
}

void PaletteDialog::emitPalette(const Palette<unsigned int>& palette)
{
    // Remembered before emitting, so controlChanged can recognise a second signal from the same
    // change by comparing settings strings.
    m_lastInputs = getSettingsString();
    emit paletteChanged(palette);
}

void PaletteDialog::controlChanged()
{
    // A slider-spin control reports every change twice, and re-colouring a
    // large image costs far more than comparing a few settings lines.
    if (!m_applying && !m_lastInputs.isNull() && getSettingsString() == m_lastInputs)
        return;
    updatePalette(false);
    settingsChanged();
}
