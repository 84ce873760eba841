// The quantise and convert dialogs while they work: the busy cursor over every
// preview, error boxes with the ordinary cursor, and a typed palette size that
// is quantised once, when typing pauses.
#include "img_manip/imageconvertdialog.h"
#include "img_manip/imagequantisizedialog.h"

#include "imagedialogtestsupport.h"
#include "model/vximage.h"
#include "quantizetestsupport.h"
#include "utils/qt/widgets/spinboxtypingpause.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace imagedialogtest
{
namespace
{

bool busy()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

/// Records whether the busy cursor showed as each message box was put.
class CursorPrompts : public widgetstest::FakePrompts
{
public:
    std::vector<bool> busyAtBox;

    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton) override
    {
        busyAtBox.push_back(busy());
        return FakePrompts::message(parent, icon, title, text, buttons, defaultButton);
    }
};

class ImageDialogBusyTest : public ImageDialogTest
{
protected:
    void SetUp() override
    {
        ImageDialogTest::SetUp();
        m_image = qtest::rgbImage(
            4, 2, { 0x102030, 0xF01010, 0x20E020, 0x3030D0, 0x102030, 0xFFFFFF, 0x000000, 0x808080 });
    }

    /// Counts the dialog's previews and whether each ran under the busy cursor.
    void watch(ImageDialog& dialog)
    {
        QObject::connect(&dialog, &ImageDialog::previewed, [this] { m_busyAtPreview.push_back(busy()); });
    }

    std::unique_ptr<VXImage> m_image;
    CursorPrompts m_cursorPrompts;
    std::vector<bool> m_busyAtPreview; ///< one entry per preview
};

TEST_F(ImageDialogBusyTest, EveryPreviewRunsUnderTheBusyCursor)
{
    ImageQuantisizeDialog quantise(
        nullptr, &m_collection, &m_db, m_image.get(), lastColours(), 1024, &m_cursorPrompts);
    watch(quantise);
    comboWith(quantise, "B/W")->setCurrentIndex(7);
    comboWith(quantise, "Bayer8")->setCurrentIndex(1);
    ImageConvertDialog convert(nullptr, &m_collection, &m_db, m_image.get(), lastColours(), &m_cursorPrompts);
    watch(convert);
    comboWith(convert, "Continuous")->setCurrentIndex(1);
    EXPECT_EQ(m_busyAtPreview, (std::vector<bool> { true, true, true }));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ImageDialogBusyTest, TheErrorBoxComesWithTheOrdinaryCursor)
{
    ImageQuantisizeDialog quantise(
        nullptr, &m_collection, &m_db, m_image.get(), lastColours(), 1024, &m_cursorPrompts);
    std::vector<std::pair<QString, QString>> name { { "db_palette", "test/none" } };
    ASSERT_TRUE(quantise.applySettings(name));
    watch(quantise);
    comboWith(quantise, "B/W")->setCurrentIndex(4); // from the collection, which has no such palette
    EXPECT_EQ(m_busyAtPreview, std::vector<bool> { true });
    EXPECT_EQ(m_cursorPrompts.busyAtBox, std::vector<bool> { false });

    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The palette size of a quantised palette: what the user does in the spin box
// and how many previews it costs, at once and once typing has paused.
TEST_F(ImageDialogBusyTest, APaletteSizeIsQuantisedOncePerNumber)
{
    struct Row {
        const char* name;
        std::function<void(QSpinBox*)> act;
        size_t atOnce;
        size_t afterPause;
        int size;
    };
    const auto typeOver = [](QSpinBox* spin, const char* text) {
        spin->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(text));
    };
    const Row rows[] = {
        { "Typing", [&](QSpinBox* spin) { typeOver(spin, "128"); }, 0, 1, 128 },
        { "TypingAndReturn",
            [&](QSpinBox* spin) {
                typeOver(spin, "128");
                QTest::keyClick(spin, Qt::Key_Return);
            },
            1, 1, 128 },
        { "ArrowUp", [](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_Up); }, 1, 1, 256 + 64 },
        { "ArrowDownTwice",
            [](QSpinBox* spin) {
                QTest::keyClick(spin, Qt::Key_Down);
                QTest::keyClick(spin, Qt::Key_Down);
            },
            2, 2, 256 - 128 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImageQuantisizeDialog quantise(
            nullptr, &m_collection, &m_db, m_image.get(), lastColours(), 1024, &m_cursorPrompts);
        comboWith(quantise, "B/W")->setCurrentIndex(3); // quantised
        auto* spin = quantise.findChild<QSpinBox*>(QStringLiteral("paletteSizeSpin"));
        ASSERT_NE(spin, nullptr);
        quantise.show();
        spin->setFocus();
        watch(quantise);
        m_busyAtPreview.clear();
        row.act(spin);
        EXPECT_EQ(m_busyAtPreview.size(), row.atOnce);
        QTest::qWait(SpinBoxTypingPause::PAUSE_MS * 2);
        EXPECT_EQ(m_busyAtPreview.size(), row.afterPause);
        EXPECT_EQ(spin->value(), row.size);
    }
}

} // namespace
} // namespace imagedialogtest
