// Dialogs as the window opens them show their texts whole: no combo box or
// label narrower than its text, and a template longer than its field readable
// in the field's tool tip.
#include "imagewindowfixture.h"
#include "shownlabeltext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace apptest
{
namespace
{

class DialogTextsTest : public ImageWindowTest
{
};

TEST_F(DialogTextsTest, DialogsShowTheirTextsWhole)
{
    // Each command with the picture that enables it: a true-colour one for
    // the image dialogs, an indexed one, which brings a palette, for the others.
    const struct {
        const char* command;
        const char* picture;
    } commands[] = { { "quantisizeAct", "alpha.png" }, { "convertAct", "alpha.png" },
        { "exportPaletteTextAct", "palette.png" }, { "componentsAct", "palette.png" } };
    auto window = makeImageWindow();
    int checked = 0;
    m_image->onExec = [&checked](QDialog* dialog) {
        // A quantised palette shows its method and size.
        for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
            if (combo->findText(QStringLiteral("B/W")) >= 0)
                combo->setCurrentIndex(3);
        }
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        for (const QComboBox* combo : dialog->findChildren<QComboBox*>()) {
            if (!combo->isVisible())
                continue;
            SCOPED_TRACE(combo->currentText().toStdString());
            EXPECT_GE(combo->width(), combo->minimumSizeHint().width());
            EXPECT_GE(combo->height(), combo->minimumSizeHint().height());
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(label->width(), label->minimumSizeHint().width());
            EXPECT_GE(label->height(), label->minimumSizeHint().height());
        }
        for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || edit->fontMetrics().horizontalAdvance(edit->text()) < edit->width() - 8)
                continue;
            SCOPED_TRACE(edit->text().toStdString());
            EXPECT_EQ(vxtest::shownLabelText(edit->toolTip()), edit->text());
        }
        ++checked;
        return int(QDialog::Rejected);
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.command);
        ASSERT_NE(window->loadImage(fixture(command.picture)), nullptr);
        action(*window, command.command)->trigger();
    }
    EXPECT_EQ(checked, 4);
}

} // namespace
} // namespace apptest
