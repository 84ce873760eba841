/*
 * Lets the user pick a begin index, an end index or the whole palette, and the run and gap lengths
 * of a repeating pattern, and turns them into a set of palette indices through selectionPattern.
 * Every control change reaches setParam, which emits selectionChanged with the new set, enables
 * the end box only while Full palette is unchecked and calls settingsChanged. applySettings writes
 * all five controls with their signals blocked and then calls setParam once, so a restore yields
 * one report instead of five. Only the palette's size is kept.
 */
#include "dialogs/selectionpatterndialog.h"

#include "model/selectionpattern.h"
#include "utils/qt/widgets/dialogbuttons.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

constexpr int kMaxIndex = 65535;

// Each box gets a parent, so the widget tree owns it; the single step makes one arrow click one
// index.
QSpinBox* createSpinBox(QWidget* parent, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setSingleStep(1);
    box->setValue(value);
    box->setMaximumWidth(100);
    return box;
}

} // namespace

SelectionPatternDialog::SelectionPatternDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, int maximumPaletteSize)
    : SettingsDialog(parent)
    , m_paletteSize(static_cast<int>(palette.colors.size()))
{
    setWindowTitle(tr("Selection pattern..."));
    QVBoxLayout* layout = createSettingsLayout(db, 7);

    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setAlignment(Qt::AlignTop | Qt::AlignCenter);
    auto* limits = new QGroupBox(tr("Limits"), row);
    auto* limitsLayout = new QFormLayout(limits);
    m_beginIndex = createSpinBox(limits, 0, kMaxIndex, 0);
    m_fullPalette = new QCheckBox(limits);
    m_fullPalette->setChecked(true);
    // The end box starts disabled because Full palette starts checked, and its maximum comes from
    // the caller, not from this palette's size.
    m_endIndex = createSpinBox(limits, 0, maximumPaletteSize, m_paletteSize);
    m_endIndex->setEnabled(false);
    limitsLayout->addRow(tr("Begin index:"), m_beginIndex);
    limitsLayout->addRow(tr("Full palette"), m_fullPalette);
    limitsLayout->addRow(tr("End index:"), m_endIndex);
    auto* pattern = new QGroupBox(tr("Pattern"), row);
    auto* patternLayout = new QFormLayout(pattern);
    m_setNumber = createSpinBox(pattern, 1, kMaxIndex, 1);
    m_skipNumber = createSpinBox(pattern, 0, kMaxIndex, 0);
    patternLayout->addRow(tr("Set number:"), m_setNumber);
    patternLayout->addRow(tr("Skip number:"), m_skipNumber);
    rowLayout->addWidget(limits);
    rowLayout->addWidget(pattern);
    layout->addWidget(row);

    QDialogButtonBox* buttons = addOkCancelButtons(this, layout);
    QPushButton* resetButton = buttons->addButton(QDialogButtonBox::Reset);
    connect(resetButton, &QPushButton::clicked, this, &SelectionPatternDialog::reset);

    for (QSpinBox* box : { m_beginIndex, m_endIndex, m_setNumber, m_skipNumber })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &SelectionPatternDialog::setParam);
    connect(m_fullPalette, &QCheckBox::stateChanged, this, &SelectionPatternDialog::setParam);
    finishFixedLayout(layout);
    // The range always starts as the whole palette, whatever the restored settings held.
    m_endIndex->setValue(m_paletteSize);
}

std::set<int> SelectionPatternDialog::computeSelection() const
{
    // With Full palette the range ends at the last index, so a 256-entry palette gives end 255;
    // otherwise the box's value is used as it stands.
    const int end = m_fullPalette->isChecked() ? m_paletteSize - 1 : m_endIndex->value();
    return selectionPattern(
        m_beginIndex->value(), end, m_setNumber->value(), m_skipNumber->value(), m_paletteSize);
}

void SelectionPatternDialog::setParam(int)
{
    emit selectionChanged(computeSelection());
    {
        const QSignalBlocker blocker(m_endIndex);
        m_endIndex->setEnabled(!m_fullPalette->isChecked());
    }
    settingsChanged();
}

void SelectionPatternDialog::reset()
{
    m_settingsWidget->loadFirstEntry();
}

QString SelectionPatternDialog::getSettingsID() const
{
    return QStringLiteral("selectionpattern");
}

QString SelectionPatternDialog::getSettingsString() const
{
    // end_index is the box's value even while Full palette is checked, so a hand-set end survives
    // in the stored text.
    return QStringLiteral("start_index:%1\nend_index:%2\nfull_palette:%3\nset_number:%4\nskip_number:%5\n")
        .arg(m_beginIndex->value())
        .arg(m_endIndex->value())
        .arg(m_fullPalette->isChecked() ? 1 : 0)
        .arg(m_setNumber->value())
        .arg(m_skipNumber->value());
}

bool SelectionPatternDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current values are the defaults, so a key missing from settings leaves its control as it
    // is.
    int begin = m_beginIndex->value();
    int end = m_endIndex->value();
    int setNumber = m_setNumber->value();
    int skipNumber = m_skipNumber->value();
    int fullPalette = m_fullPalette->isChecked() ? 1 : 0;
    DialogSettingsReader reader(settings);
    // Each number is read with its own box's minimum and maximum as bounds, the same limits the
    // constructor set.
    reader.clamped(QStringLiteral("start_index"), m_beginIndex->minimum(), m_beginIndex->maximum(), &begin)
        .clamped(QStringLiteral("end_index"), m_endIndex->minimum(), m_endIndex->maximum(), &end)
        .integer(QStringLiteral("full_palette"), &fullPalette)
        .clamped(QStringLiteral("set_number"), m_setNumber->minimum(), m_setNumber->maximum(), &setNumber)
        .clamped(
            QStringLiteral("skip_number"), m_skipNumber->minimum(), m_skipNumber->maximum(), &skipNumber);
    // On a failed read nothing has been written to the controls yet, so they keep the values they
    // had.
    if (!reader.ok())
        return false;
    const std::vector<QWidget*> controls { m_beginIndex, m_endIndex, m_setNumber, m_skipNumber,
        m_fullPalette };
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_beginIndex->setValue(begin);
    m_endIndex->setValue(end);
    m_setNumber->setValue(setNumber);
    m_skipNumber->setValue(skipNumber);
    // Only exactly 1 checks Full palette; a stored 2 or -1 leaves it unchecked.
    m_fullPalette->setChecked(fullPalette == 1);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // This one call sends the report that the blocked controls did not send.
    setParam(0);
    return true;
}
