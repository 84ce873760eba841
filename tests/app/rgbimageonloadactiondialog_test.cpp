// The dialog that asks what to do with a true-colour image, and the about box.
#include "dialogs/rgbimageonloadactiondialog.h"
#include "dialogs/vexilloraaboutdialog.h"

#include "app/vexilloraapp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

// The action names hold ten entries with "Ask..." first, while the combo box offers only the other
// nine. Combo index i therefore shows names[i + 1] and yields action i + 1; index 0 shows "Nothing
// (keep as RGB)" and gives action 1.
TEST(RGBImageOnLoadActionDialogTest, OffersEveryActionButAsk)
{
    const std::vector<QString> names = RGBImageOnLoadActionDialog::getActionNames();
    const std::vector<QString> expected = { "Ask...", "Nothing (keep as RGB)", "Open convert dialog...",
        "Convert to 8bit grayscale", "Convert to 32bit extended grayscale", "Convert to continuous grayscale",
        "Convert to indexed using last palette", "Convert to continuous using last palette",
        "Convert to 8bit indexed image", "Convert 32bit assuming int indices" };
    // Order matters here, because the action number a caller receives is the position of its name
    // in this list.
    EXPECT_EQ(names, expected);

    RGBImageOnLoadActionDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Convert image");
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("RGB images should be converted to an indexed format.\nPlease choose your "
                                "action, it can be undone."));
    EXPECT_TRUE(labels.contains("Action:"));
    EXPECT_TRUE(labels.contains("Set as default"));

    QComboBox* combo = dialog.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // Nine items, one fewer than the names, because "Ask..." is not an answer the dialog itself
    // can give.
    ASSERT_EQ(combo->count(), 9);
    for (int i = 0; i < combo->count(); ++i) {
        EXPECT_EQ(combo->itemText(i), expected[static_cast<std::size_t>(i) + 1]);
        combo->setCurrentIndex(i);
        // Selecting an item is enough for getAction to follow; nothing has to be accepted first.
        EXPECT_EQ(dialog.getAction(), i + 1);
    }
    QCheckBox* check = dialog.findChild<QCheckBox*>();
    ASSERT_NE(check, nullptr);
    // The check box carries no text of its own; its caption is the separate "Set as default" label
    // checked among the labels above.
    EXPECT_TRUE(check->text().isEmpty());
    EXPECT_FALSE(dialog.storeAsDefault());
    check->setChecked(true);
    EXPECT_TRUE(dialog.storeAsDefault());
}

TEST(RGBImageOnLoadActionDialogTest, StartsWithNothingAndButtonsAnswer)
{
    RGBImageOnLoadActionDialog dialog(nullptr);
    // With no choice made, the dialog answers 1, the first offered item.
    EXPECT_EQ(dialog.getAction(), 1);
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->centerButtons());
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // result() keeps only the last answer, so clicking Cancel after Ok must turn Accepted into
    // Rejected; this shows each button sets it.
    buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(VexilloraAboutDialogTest, ShowsLogoVersionAndOk)
{
    // Registers the application's resources before the dialog is built, so the logo check below
    // has a pixmap to find.
    initVexilloraResources();
    VexilloraAboutDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "About Vexillora");
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    bool logo = false;
    QLabel* text = nullptr;
    // A label with a pixmap counts as the logo; every other label counts as the text, so the last
    // such label found is the one checked.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            logo = true;
        else
            text = label;
    }
    EXPECT_TRUE(logo);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->openExternalLinks());
    EXPECT_EQ(text->margin(), 16);
    // Each fragment is looked for on its own, so markup or line breaks between them in the label
    // do not matter.
    for (const char* part : { "Vexillora v2.0.0", "A tool for generating,", "converting,", "manipulating,",
             "and applying palettes.", "Built using Qt." })
        EXPECT_TRUE(text->text().contains(QString::fromLatin1(part))) << part;
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->buttons().size(), 1);
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
