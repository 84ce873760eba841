#pragma once
// Answers the main window's prompts from scripted queues and records each one,
// so that tests assert exact titles and texts and never show a modal box.

#include "app/vexilloraprompts.h"

#include <QDialog>

#include <deque>
#include <vector>

namespace apptest {

/// One prompt as the window put it.
struct AskedPrompt {
    QString kind;  ///< "message", "open", "save", "folder", "color", "text", "exec"
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title; ///< title or caption
    QString text;  ///< message text, input label or file filter
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
};

class ScriptedPrompts : public VexilloraPrompts {
public:
    std::vector<AskedPrompt> asked;
    /// Answers of message boxes in order; when empty, Cancel, No or Ok, whichever the box offers first.
    std::deque<QMessageBox::StandardButton> buttons;

    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons offered, QMessageBox::StandardButton) override
    {
        asked.push_back({QStringLiteral("message"), icon, title, text, offered});
        if (!buttons.empty()) {
            const QMessageBox::StandardButton answer = buttons.front();
            buttons.pop_front();
            return answer;
        }
        for (QMessageBox::StandardButton safe : {QMessageBox::Cancel, QMessageBox::No})
            if (offered.testFlag(safe))
                return safe;
        return QMessageBox::Ok;
    }
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString& filter, QString*) override
    {
        asked.push_back({QStringLiteral("open"), QMessageBox::NoIcon, caption, filter, {}});
        return QString();
    }
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString& filter, QString*) override
    {
        asked.push_back({QStringLiteral("save"), QMessageBox::NoIcon, caption, filter, {}});
        return QString();
    }
    QString existingDirectory(QWidget*, const QString& caption, const QString&) override
    {
        asked.push_back({QStringLiteral("folder"), QMessageBox::NoIcon, caption, QString(), {}});
        return QString();
    }
    QColor color(QWidget*, const QColor&, const QString& title) override
    {
        asked.push_back({QStringLiteral("color"), QMessageBox::NoIcon, title, QString(), {}});
        return QColor();
    }
    QString text(QWidget*, const QString& title, const QString& label, const QString&, bool* ok) override
    {
        asked.push_back({QStringLiteral("text"), QMessageBox::NoIcon, title, label, {}});
        if (ok != nullptr)
            *ok = false;
        return QString();
    }
    int exec(QDialog* dialog) override
    {
        asked.push_back({QStringLiteral("exec"), QMessageBox::NoIcon, dialog->windowTitle(), QString(), {}});
        return QDialog::Rejected;
    }
};

} // namespace apptest
