#pragma once

#include "utils/qt/widgets/dialogsettingsio.h"

#include <QDialog>

#include <utility>
#include <vector>

class QSqlDatabase;
class QVBoxLayout;
class VexilloraPrompts;

/// Base of every dialog that keeps its settings in an embedded store: the store and its line on
/// top of a vertical layout, centred buttons below, no context-help button, and the prompts that
/// the store and the dialog's own colour dialogs run through.
class SettingsDialog : public QDialog, public DialogSettingsIO::DialogSettingsIOParent
{
    Q_OBJECT

public:
    /// An empty dialog without the context-help button.
    explicit SettingsDialog(QWidget* parent);

    /// Runs the store's boxes and the dialog's own modal dialogs through prompts (lent); null: Qt's own.
    /// A dialog whose controls open dialogs of their own hands prompts on to them as well.
    virtual void setPrompts(VexilloraPrompts* prompts);

protected:
    /// Creates the dialog's vertical layout with the settings store and a separator line on top.
    QVBoxLayout* createSettingsLayout(
        QSqlDatabase* db, int presetCount, const std::vector<QString>& presetNames = {});
    /// Adds a row of two columns, each a widget with a vertical layout without margins, and
    /// returns the two layouts (left, right).
    std::pair<QVBoxLayout*, QVBoxLayout*> addTwoColumns(QVBoxLayout* layout);
    /// Sets the layout, fixes the dialog to its size hint and restores the last settings; the last
    /// call of a subclass constructor.
    void finishFixedLayout(QVBoxLayout* layout);
    /// The prompts set by setPrompts, else Qt's own.
    VexilloraPrompts* prompts() const;

private:
    VexilloraPrompts* m_prompts = nullptr; ///< lent, not owned; null: Qt's own boxes and dialogs
};
