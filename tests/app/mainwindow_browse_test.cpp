// Browsing the collection from the main window: every row re-colours the open
// image, OK keeps the palette with one undo step and remembers its place in
// the collection, Cancel brings palette and image back.

#include "mainwindowfixture.h"

#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QImage>
#include <QTableWidget>

#include <cstdlib>
#include <vector>

namespace apptest
{
namespace
{

// The test image is one row of three pixels, one per colour that each palette from threeColours
// holds.
constexpr int kWidth = 3;

// Each channel value is shifted into the high byte of a 16-bit channel, which expectedPixels
// shifts back; for base 10, colour 0 has r = 10 << 8 = 2560 and g = 20 << 8 = 5120.
Palette<unsigned int> threeColours(const char* name, unsigned int base)
{
    Palette<unsigned int> palette;
    for (unsigned int i = 0; i < 3; ++i)
        palette.addColor((base + i) << 8, (base * 2 + i) << 8, (255 - base) << 8, 65535);
    palette.setAttribute(ATTRIBUTE_NAME, name);
    return palette;
}

std::vector<QRgb> shownPixels(const VexilloraMainWindow& window)
{
    std::vector<QRgb> pixels;
    // Only row 0 is read, since the image set up in SetUp is a single row.
    const QImage* picture = window.getCurrentImage()->getQImage();
    for (int x = 0; x < kWidth; ++x)
        pixels.push_back(picture->pixel(x, 0));
    return pixels;
}

std::vector<QRgb> expectedPixels(const Palette<unsigned int>& palette)
{
    // The image's indices are 2, 0, 1.
    std::vector<QRgb> pixels;
    // This order must match the indices written in SetUp, so pixel x shows palette colour
    // indices[x].
    for (unsigned int index : { 2u, 0u, 1u }) {
        const RGBAColor<unsigned int>& c = palette.colors[index];
        pixels.push_back(qRgb(c.r >> 8, c.g >> 8, c.b >> 8));
    }
    return pixels;
}

class MainWindowBrowseTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The tests compare table rows with these entries by position: row 1 is expected to yield
        // "one/b" and collection index 1.
        m_collection.push_back(threeColours("one/a", 10));
        m_collection.push_back(threeColours("one/b", 40));
        m_collection.push_back(threeColours("two/c", 70));
        m_collection.push_back(threeColours("two/d", 100));
        window = makeWindow();
        auto* indices = static_cast<unsigned int*>(std::malloc(kWidth * sizeof(unsigned int)));
        indices[0] = 2;
        indices[1] = 0;
        indices[2] = 1;
        // Pixel 0 uses colour 2, pixel 1 uses colour 0 and pixel 2 uses colour 1, which gives
        // expectedPixels its 2, 0, 1 order.
        VXImage image(kWidth, 1, VXImage::MODE_INDEXED_32BIT, indices, threeColours("start", 200));
        window->setCurrentImage(&image, QString(), false, true);
        // The Cancel test expects an empty undo history afterwards, so this setup is expected to
        // leave no undo step.
        window->setCurrentPalette(threeColours("start", 200), 0, QString(), false, false, true);
    }

    /// In place of the browser's exec: walks the rows, recording what the window shows, then answers.
    void browse(const std::vector<int>& rows, int answer)
    {
        // The state is recorded once before any row moves and once per row, so m_shown gets
        // rows.size() + 1 entries; the first matches collection row 0.
        m_prompts->onExec = [this, rows, answer](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>();
            EXPECT_NE(table, nullptr);
            m_shown.push_back(*window->getPaletteView()->getPalette());
            m_pixels.push_back(shownPixels(*window));
            for (int row : rows) {
                // Moving the current cell is what makes the window re-colour, with no click or
                // accept needed.
                table->setCurrentCell(row, 1);
                m_shown.push_back(*window->getPaletteView()->getPalette());
                m_pixels.push_back(shownPixels(*window));
            }
            return answer;
        };
        action(*window, QStringLiteral("browseDBAct"))->trigger();
    }

    std::unique_ptr<VexilloraMainWindow> window;
    std::vector<Palette<unsigned int>> m_shown;
    std::vector<std::vector<QRgb>> m_pixels;
};

TEST_F(MainWindowBrowseTest, EveryRowRecoloursTheImageAndOkKeepsIt)
{
    // Together with the first record, the palettes shown are rows 0, 2, 3 and 1, as the rows array
    // below lists.
    browse({ 2, 3, 1 }, QDialog::Accepted);
    ASSERT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Browse the DB"));
    const int rows[] = { 0, 2, 3, 1 };
    ASSERT_EQ(m_shown.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Palette<unsigned int>& expected = m_collection[static_cast<size_t>(rows[i])];
        EXPECT_EQ(m_shown[i].colors, expected.colors);
        EXPECT_EQ(m_pixels[i], expectedPixels(expected));
    }
    EXPECT_EQ(window->getPaletteView()->getPalette()->getAttribute(ATTRIBUTE_NAME), "one/b");
    EXPECT_EQ(window->getCollectionIndex(), 1);
    // Four palettes were shown, yet the whole browse adds a single undo step.
    EXPECT_EQ(window->getUndoSystem().size(), 1);
    // Next goes on from the palette chosen.
    action(*window, QStringLiteral("nextDBAct"))->trigger();
    EXPECT_EQ(window->getCollectionIndex(), 2);

    // The first undo takes back Next and the second takes back the browse, which returns the start
    // palette.
    action(*window, QStringLiteral("undoAct"))->trigger();
    action(*window, QStringLiteral("undoAct"))->trigger();
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, threeColours("start", 200).colors);
    EXPECT_EQ(shownPixels(*window), expectedPixels(threeColours("start", 200)));
}

TEST_F(MainWindowBrowseTest, CancelRestoresPaletteAndImage)
{
    browse({ 3 }, QDialog::Rejected);
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_pixels[1], expectedPixels(m_collection[3]));
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, threeColours("start", 200).colors);
    EXPECT_EQ(shownPixels(*window), expectedPixels(threeColours("start", 200)));
    EXPECT_EQ(window->getCollectionIndex(), -1);
    EXPECT_EQ(window->getUndoSystem().size(), 0);
}

// A palette whose name the collection does not hold leaves no place in it.
TEST_F(MainWindowBrowseTest, UnknownNameLeavesNoIndex)
{
    // Next with no place yet moves to index 0.
    action(*window, QStringLiteral("nextDBAct"))->trigger();
    ASSERT_EQ(window->getCollectionIndex(), 0);
    // Entries 0 and 2 now share the name "one/a"; choosing row 3 must still give index 3.
    m_collection[2].setAttribute(ATTRIBUTE_NAME, "one/a");
    browse({ 3 }, QDialog::Accepted);
    EXPECT_EQ(window->getCollectionIndex(), 3);
    // With its name gone, entry 3 matches nothing, so accepting it clears the index to -1.
    m_collection[3].attributes.clear();
    browse({ 3 }, QDialog::Accepted);
    EXPECT_EQ(window->getCollectionIndex(), -1);
    // Row 2 carries "one/a" but yields index 0, the first entry with that name rather than the row
    // chosen.
    browse({ 2 }, QDialog::Accepted);
    EXPECT_EQ(window->getCollectionIndex(), 0);
}

} // namespace
} // namespace apptest
