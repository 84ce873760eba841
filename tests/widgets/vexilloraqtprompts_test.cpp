// The input dialog of the program's own prompts, shown without running its event loop.
#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>

namespace
{

/// Qt's prompts whose modal run is replaced: the dialog is shown, looked at and answered.
class ShownPrompts : public VexilloraQtPrompts
{
public:
    // The test sets this; it is called with the shown dialog, and its return value becomes the
    // result of exec.
    std::function<int(QInputDialog*)> answer;

    // The dialog is shown instead of run modally, and pending events are processed before answer
    // inspects it, so its size is read after the show has been handled.
    int exec(QDialog* dialog) override
    {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        EXPECT_NE(input, nullptr);
        if (input == nullptr)
            return QDialog::Rejected;
        input->show();
        QApplication::processEvents();
        const int result = answer(input);
        input->hide();
        return result;
    }
};

// This is the pixel width of the window title in a bold variant of the window's font.
int boldTitleWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle());
}

TEST(VexilloraQtPromptsTest, InputDialogIsWideEnoughForItsTitle)
{
    // The titles range from long ones down to a single letter.
    for (const char* title : { "Save settings to DB as...", "Rename settings...", "A" }) {
        SCOPED_TRACE(title);
        ShownPrompts prompts;
        int shownWidth = 0;
        int titleWidth = 0;
        prompts.answer = [&](QInputDialog* dialog) {
            shownWidth = dialog->width();
            titleWidth = boldTitleWidth(*dialog);
            EXPECT_EQ(dialog->labelText(), "Name:");
            EXPECT_EQ(dialog->textValue(), "preset");
            EXPECT_EQ(dialog->inputMode(), QInputDialog::TextInput);
            EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Normal);
            return int(QDialog::Rejected);
        };
        bool ok = true;
        // A rejected dialog gives a null string and sets ok to false.
        EXPECT_EQ(prompts.text(nullptr, title, "Name:", "preset", &ok), QString());
        EXPECT_FALSE(ok);
        // Beside the title, room for the window's icon and buttons.
        EXPECT_GE(shownWidth, titleWidth + 60);
    }
}

TEST(VexilloraQtPromptsTest, AcceptedInputDialogAnswersTheText)
{
    ShownPrompts prompts;
    prompts.answer = [](QInputDialog* dialog) {
        dialog->setTextValue("my preset");
        return int(QDialog::Accepted);
    };
    bool ok = false;
    EXPECT_EQ(prompts.text(nullptr, "Rename settings...", "Name:", QString(), &ok), "my preset");
    EXPECT_TRUE(ok);
    // A null ok pointer is accepted, and the accepted text is still returned.
    EXPECT_EQ(prompts.text(nullptr, "Rename settings...", "Name:", QString(), nullptr), "my preset");
}

} // namespace
