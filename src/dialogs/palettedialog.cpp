#include "dialogs/palettedialog.h"

#include "utils/qt/widgets/dialogbuttons.h"

#include <QCheckBox>
#include <QFrame>
#include <QSpacerItem>
#include <QVBoxLayout>

PaletteDialog::PaletteDialog(QWidget* parent)
    : PaletteDialog(parent, std::set<int>())
{
}

PaletteDialog::PaletteDialog(QWidget* parent, const std::set<int>& selection)
    : QDialog(parent)
    , m_selection(selection)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

bool PaletteDialog::adaptsImage()
{
    return true;
}

void PaletteDialog::setPrompts(VexilloraPrompts* prompts)
{
    if (m_settingsWidget != nullptr)
        m_settingsWidget->setPrompts(prompts);
}

QVBoxLayout* PaletteDialog::createSettingsLayout(
    QSqlDatabase* db, int presetCount, const std::vector<QString>& presetNames)
{
    auto* layout = new QVBoxLayout;
    m_settingsWidget = new DialogSettingsIO(this, db, presetCount, presetNames);
    layout->addWidget(m_settingsWidget);
    layout->addWidget(DialogSettingsIO::createLine());
    return layout;
}

void PaletteDialog::addSpacer(QVBoxLayout* layout)
{
    layout->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QCheckBox* PaletteDialog::addSelectedOnlyBox(QVBoxLayout* layout)
{
    m_selectedOnlyBox = new QCheckBox(tr("Selected only"), this);
    m_selectedOnlyBox->setChecked(false);
    m_selectedOnlyBox->setEnabled(!m_selection.empty());
    layout->addWidget(m_selectedOnlyBox);
    return m_selectedOnlyBox;
}

void PaletteDialog::finishLayout(QVBoxLayout* layout, int width)
{
    addOkCancelButtons(this, layout);
    setLayout(layout);
    setFixedWidth(width);
    setFixedHeight(sizeHint().height());
    // Applying the restored settings computes the first proposal; nobody listens yet.
    if (m_settingsWidget != nullptr)
        m_settingsWidget->restoreLastSettings();
}

const std::set<int>& PaletteDialog::activeSelection() const
{
    static const std::set<int> everyEntry;
    return selectedOnlyValue() == 1 ? m_selection : everyEntry;
}

int PaletteDialog::selectedOnlyValue() const
{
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
    return !force && m_applying;
}

void PaletteDialog::emitPalette(const Palette<unsigned int>& palette)
{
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
