/*
 * Answers each prompt from scripted queues and records every prompt, so that tests check titles
 * and texts and never show a modal dialog. Each prompt method first appends a Prompt to asked,
 * then takes the front of its own queue, so answers are used in the order the code under test
 * asks. Open and save dialogs share one file queue through nextFile. Folder and colour dialogs
 * always record a test failure. A missing text, file or exec answer records a failure and returns
 * a cancel, while message boxes fall back to Ok without any failure.
 */
#pragma once
// Answers the program's prompts from scripted queues and records every prompt,
// so that tests check titles and texts and never show a modal dialog.

#include "utils/qt/widgets/vexilloraprompts.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace widgetstest
{

/// One prompt as the widget asked it.
struct Prompt {
    QString kind; // "message", "open", "save", "text", "exec"
    QString title; // title or caption
    QString text; // message text, input label or file filter
    QString dir; // start folder of file dialogs
    // Prompts that are not message boxes keep these defaults, so only message records carry an
    // icon and buttons.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    QWidget* parent = nullptr;
};

class FakePrompts : public VexilloraPrompts
{
public:
    std::vector<Prompt> asked;
    std::deque<QMessageBox::StandardButton> buttonAnswers; // empty: answers Ok
    std::deque<std::optional<QString>> textAnswers; // nullopt: cancelled
    std::deque<QString> fileAnswers; // "" : cancelled
    std::function<int(QDialog*)> execAnswer; // runs a built dialog

    // The unnamed last parameter, the default button, is ignored; the answer comes only from
    // buttonAnswers.
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        asked.push_back({ QStringLiteral("message"), title, text, QString(), icon, buttons, parent });
        // An empty queue is not a failure here, unlike text and file prompts, so tests only script
        // answers for boxes whose choice matters.
        if (buttonAnswers.empty())
            return QMessageBox::Ok;
        const auto answer = buttonAnswers.front();
        buttonAnswers.pop_front();
        return answer;
    }

    QString openFileName(
        QWidget* parent, const QString& caption, const QString& dir, const QString& filter, QString*) override
    {
        // The filter goes into the text field and the start folder into dir, so tests compare them
        // through the same Prompt fields as messages.
        asked.push_back({ QStringLiteral("open"), caption, filter, dir, QMessageBox::NoIcon, {}, parent });
        return nextFile();
    }

    QString saveFileName(
        QWidget* parent, const QString& caption, const QString& dir, const QString& filter, QString*) override
    {
        asked.push_back({ QStringLiteral("save"), caption, filter, dir, QMessageBox::NoIcon, {}, parent });
        return nextFile();
    }

    QString existingDirectory(QWidget*, const QString& caption, const QString&) override
    {
        ADD_FAILURE() << "unexpected folder dialog " << caption.toStdString();
        return QString();
    }

    QColor color(QWidget*, const QColor&, const QString& title) override
    {
        ADD_FAILURE() << "unexpected colour dialog " << title.toStdString();
        return QColor();
    }

    // The initial text is recorded in the dir field, since Prompt has no field of its own for it.
    QString text(QWidget* parent, const QString& title, const QString& label, const QString& initial,
        bool* ok) override
    {
        asked.push_back({ QStringLiteral("text"), title, label, initial, QMessageBox::NoIcon, {}, parent });
        std::optional<QString> answer;
        // With no scripted answer, answer stays nullopt, so the prompt reads as cancelled: ok is
        // false and the text empty.
        if (textAnswers.empty()) {
            ADD_FAILURE() << "no scripted answer for " << title.toStdString();
        } else {
            answer = textAnswers.front();
            textAnswers.pop_front();
        }
        *ok = answer.has_value();
        return answer.value_or(QString());
    }

    // Records the dialog's window title and parent, then lets execAnswer drive the built dialog
    // and return its result code.
    int exec(QDialog* dialog) override
    {
        asked.push_back({ QStringLiteral("exec"), dialog->windowTitle(), QString(), QString(),
            QMessageBox::NoIcon, {}, dialog->parentWidget() });
        // With no script the dialog counts as rejected, so the caller takes its cancel path after
        // the failure is recorded.
        if (!execAnswer) {
            ADD_FAILURE() << "no scripted answer for a dialog";
            return QDialog::Rejected;
        }
        return execAnswer(dialog);
    }

    /// The message boxes asked so far.
    std::vector<Prompt> messages() const
    {
        std::vector<Prompt> out;
        for (const Prompt& prompt : asked) {
            if (prompt.kind == QLatin1String("message"))
                out.push_back(prompt);
        }
        return out;
    }

private:
    // Shared by openFileName and saveFileName, so one queue serves both in call order; an empty
    // string in the queue is a scripted cancel.
    QString nextFile()
    {
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "no scripted file answer";
            return QString();
        }
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

} // namespace widgetstest
