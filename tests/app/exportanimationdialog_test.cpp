// The animation export dialog: its boxes and the values it remembers.
#include "dialogs/exportanimationdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace
{

class ExportAnimationDialogTest : public ::testing::Test
{
protected:
    // The dialog reads the stored animation keys when it is built, so the store is emptied before
    // each test to give known defaults, and after it so that no test leaves values for the next.
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }

    /// The start, end and rate boxes in form order.
    static std::vector<QSpinBox*> boxes(const ExportAnimationDialog& dialog)
    {
        std::vector<QSpinBox*> found;
        auto* form = dialog.findChild<QFormLayout*>();
        // Rows are taken in layout order, so index 0 is start, 1 is end and 2 is rate. Without a
        // form the vector is empty, and a field that is not a spin box gives a null entry.
        for (int row = 0; form != nullptr && row < form->rowCount(); ++row)
            found.push_back(qobject_cast<QSpinBox*>(form->itemAt(row, QFormLayout::FieldRole)->widget()));
        return found;
    }
};

TEST_F(ExportAnimationDialogTest, BoxesStartFromTheGivenValues)
{
    // With nothing stored, the boxes take the values passed here: start 0, end 15 and rate 10. The
    // 15 is also the end box's maximum.
    ExportAnimationDialog dialog(nullptr, 0, 15, 10);
    EXPECT_EQ(dialog.windowTitle(), "Export Animation");
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rowCount(), 3);
    const char* labels[] = { "Start index:", "End index:", "Frames per second:" };
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(
            qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text(), labels[row]);

    const std::vector<QSpinBox*> spins = boxes(dialog);
    struct Range {
        int minimum;
        int maximum;
        int value;
    };
    // A rate of 0 cannot be chosen: every writer divides by it.
    const Range ranges[] = { { 0, 255, 0 }, { 0, 15, 15 }, { 1, 60, 10 } };
    // Each box is checked against its row, and the trace names the label of any box that fails.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(spins[i]->minimum(), ranges[i].minimum);
        EXPECT_EQ(spins[i]->maximum(), ranges[i].maximum);
        EXPECT_EQ(spins[i]->value(), ranges[i].value);
        EXPECT_LE(spins[i]->maximumWidth(), 100);
    }
    EXPECT_EQ(dialog.getStartIndex(), 0);
    EXPECT_EQ(dialog.getEndIndex(), 15);
    EXPECT_EQ(dialog.getFramesPerSecond(), 10);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->centerButtons());
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

TEST_F(ExportAnimationDialogTest, StoredValuesAreClampedOrRefused)
{
    struct Row {
        const char* name;
        QVariant start;
        QVariant end;
        QVariant speed;
        int expected[3];
    };
    // Traced rows: 999, 400 and 500 clamp to the maxima 255, 15 and 60, and -4, -1 and -30 clamp
    // to 0, 0 and 1. A rate stored as text throws out the stored start and end too, leaving 0, 15
    // and 10. A stored start with no other keys keeps the default end and rate.
    const Row rows[] = {
        { "as stored", 3, 9, 25, { 3, 9, 25 } },
        { "a rate of 0 becomes 1", 0, 15, 0, { 0, 15, 1 } },
        { "beyond the boxes", 999, 400, 500, { 255, 15, 60 } },
        { "below the boxes", -4, -1, -30, { 0, 0, 1 } },
        { "text", 2, 5, QStringLiteral("fast"), { 0, 15, 10 } },
        { "no end and rate", 7, QVariant(), QVariant(), { 7, 15, 10 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSettings settings;
        settings.clear();
        for (const auto& [key, value] : { std::pair("animation_start", row.start),
                 std::pair("animation_end", row.end), std::pair("animation_speed", row.speed) }) {
            // An invalid QVariant leaves its key absent instead of storing an empty value.
            if (value.isValid())
                settings.setValue(QString::fromLatin1(key), value);
        }
        ExportAnimationDialog dialog(nullptr, 0, 15, 10);
        EXPECT_EQ(dialog.getStartIndex(), row.expected[0]);
        EXPECT_EQ(dialog.getEndIndex(), row.expected[1]);
        EXPECT_EQ(dialog.getFramesPerSecond(), row.expected[2]);
    }

    // Without the start key nothing is read.
    QSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("animation_speed"), 33);
    EXPECT_EQ(ExportAnimationDialog(nullptr, 0, 15, 10).getFramesPerSecond(), 10);
}

TEST_F(ExportAnimationDialogTest, WritesTheThreeValues)
{
    {
        // An end maximum of 200 lets 150 be set. The inner scope destroys this dialog before the
        // store is read back.
        ExportAnimationDialog dialog(nullptr, 0, 200, 10);
        const std::vector<QSpinBox*> spins = boxes(dialog);
        spins[0]->setValue(12);
        spins[1]->setValue(150);
        spins[2]->setValue(42);
        dialog.writeSettings();
    }
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("animation_start")).toInt(), 12);
    EXPECT_EQ(settings.value(QStringLiteral("animation_end")).toInt(), 150);
    EXPECT_EQ(settings.value(QStringLiteral("animation_speed")).toInt(), 42);
    // A maximum of 100 here clamps the stored end of 150 to 100, while start 12 and rate 42 come
    // back as written.
    ExportAnimationDialog again(nullptr, 0, 100, 10);
    EXPECT_EQ(again.getStartIndex(), 12);
    EXPECT_EQ(again.getEndIndex(), 100);
    EXPECT_EQ(again.getFramesPerSecond(), 42);
}

} // namespace
