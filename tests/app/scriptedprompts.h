#pragma once
// Answers the main window's prompts from scripted queues and records each one,
// so that tests assert exact titles and texts and never show a modal box.

#include "utils/qt/widgets/vexilloraprompts.h"

#include <QDialog>
#include <QGuiApplication>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace apptest
{

/// One prompt as the window put it.
struct AskedPrompt {
    QString kind; ///< "message", "open", "save", "folder", "color", "text", "exec"
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title; ///< title or caption
    QString text; ///< message text, input label or file filter
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    QString dir; ///< start folder of file and folder dialogs
    bool busy = false; ///< message boxes: the busy cursor showed when the box was put
};

class ScriptedPrompts : public VexilloraPrompts
{
public:
    std::vector<AskedPrompt> asked;
    /// Answers of message boxes in order; when empty, Cancel, No or Ok, whichever the box offers first.
    std::deque<QMessageBox::StandardButton> buttons;
    /// Runs in place of a modal dialog's exec (the dialog is never shown); when empty, Rejected.
    std::function<int(QDialog*)> onExec;
    /// One answer of a file dialog: the file name ("" cancels) and the filter the user chose
    /// ("" keeps the one the dialog offered).
    struct FileAnswer {
        QString fileName;
        QString filter;
    };
    /// Answers of open and save file dialogs in order; when empty, the dialog is cancelled.
    std::deque<FileAnswer> files;
    /// Filters the file dialogs offered as selected, in the order asked ("" when none).
    std::vector<QString> offeredFilters;
    /// Answers of colour dialogs in order; when empty, the dialog is cancelled.
    std::deque<QColor> colors;

    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons offered, QMessageBox::StandardButton) override
    {
        asked.push_back({ QStringLiteral("message"), icon, title, text, offered, {},
            QGuiApplication::overrideCursor() != nullptr });
        if (!buttons.empty()) {
            const QMessageBox::StandardButton answer = buttons.front();
            buttons.pop_front();
            return answer;
        }
        for (QMessageBox::StandardButton safe : { QMessageBox::Cancel, QMessageBox::No })
            if (offered.testFlag(safe))
                return safe;
        return QMessageBox::Ok;
    }
    QString openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
        QString* selected) override
    {
        asked.push_back({ QStringLiteral("open"), QMessageBox::NoIcon, caption, filter, {}, dir });
        return fileAnswer(selected);
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
        QString* selected) override
    {
        asked.push_back({ QStringLiteral("save"), QMessageBox::NoIcon, caption, filter, {}, dir });
        return fileAnswer(selected);
    }
    QString existingDirectory(QWidget*, const QString& caption, const QString& dir) override
    {
        asked.push_back({ QStringLiteral("folder"), QMessageBox::NoIcon, caption, QString(), {}, dir });
        return QString();
    }
    QColor color(QWidget*, const QColor&, const QString& title) override
    {
        asked.push_back({ QStringLiteral("color"), QMessageBox::NoIcon, title, QString(), {}, {} });
        if (colors.empty())
            return QColor();
        const QColor answer = colors.front();
        colors.pop_front();
        return answer;
    }
    QString text(QWidget*, const QString& title, const QString& label, const QString&, bool* ok) override
    {
        asked.push_back({ QStringLiteral("text"), QMessageBox::NoIcon, title, label, {}, {} });
        if (ok != nullptr)
            *ok = false;
        return QString();
    }
    int exec(QDialog* dialog) override
    {
        asked.push_back(
            { QStringLiteral("exec"), QMessageBox::NoIcon, dialog->windowTitle(), QString(), {}, {} });
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }

    /// "title | text" of each message box asked so far.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const AskedPrompt& prompt : asked) {
            if (prompt.kind == QLatin1String("message"))
                texts.push_back((prompt.title + QStringLiteral(" | ") + prompt.text).toStdString());
        }
        return texts;
    }

private:
    QString fileAnswer(QString* selected)
    {
        offeredFilters.push_back(selected != nullptr ? *selected : QString());
        if (files.empty())
            return QString();
        const FileAnswer answer = files.front();
        files.pop_front();
        if (selected != nullptr && !answer.filter.isEmpty())
            *selected = answer.filter;
        return answer.fileName;
    }
};

} // namespace apptest
