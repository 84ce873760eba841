/*
 * Gives settings dialogs their shared frame: the embedded settings store with a separator under
 * it, optional two-column rows, a fixed final size and a fallback for prompts. A subclass must
 * call createSettingsLayout before finishFixedLayout, since only the first creates
 * m_settingsWidget and the second restores the last settings through it.
 */
#include "dialogs/settingsdialog.h"

#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void SettingsDialog::setPrompts(VexilloraPrompts* prompts)
{
    m_prompts = prompts;
    // Before createSettingsLayout there is no store yet, so the prompts are only remembered.
    if (m_settingsWidget != nullptr)
        m_settingsWidget->setPrompts(prompts);
}

QVBoxLayout* SettingsDialog::createSettingsLayout(
    QSqlDatabase* db, int presetCount, const std::vector<QString>& presetNames)
{
    auto* layout = new QVBoxLayout;
    m_settingsWidget = new DialogSettingsIO(this, db, presetCount, presetNames);
    layout->addWidget(m_settingsWidget);
    layout->addWidget(DialogSettingsIO::createLine());
    return layout;
}

std::pair<QVBoxLayout*, QVBoxLayout*> SettingsDialog::addTwoColumns(QVBoxLayout* layout)
{
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* columns[2];
    for (QVBoxLayout*& column : columns) {
        auto* widget = new QWidget(row);
        column = new QVBoxLayout(widget);
        column->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(widget);
    }
    layout->addWidget(row);
    return { columns[0], columns[1] };
}

void SettingsDialog::finishFixedLayout(QVBoxLayout* layout)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
    m_settingsWidget->restoreLastSettings();
}

VexilloraPrompts* SettingsDialog::prompts() const
{
    // A function-local static, built on the first call that finds no prompts set and then shared
    // by every dialog.
    static VexilloraQtPrompts qtPrompts;
    return m_prompts != nullptr ? m_prompts : &qtPrompts;
}
