// Next, Prior and Random over a small collection made here.
#include "mainwindowfixture.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QMetaObject>

#include <cstdlib>
#include <vector>

namespace apptest
{
namespace
{

// Builds a palette of `entries` colours that share red `gray << 8` and count up in green; the
// shift puts the 8-bit value in the high byte of a 16-bit channel, so gray 10 at i = 2 gives
// (2560, 512, 0, 65535).
Palette<unsigned int> onePalette(const char* name, unsigned int gray, int entries)
{
    Palette<unsigned int> palette;
    for (int i = 0; i < entries; ++i)
        palette.addColor(gray << 8, static_cast<unsigned int>(i) << 8, 0, 65535);
    palette.setAttribute(ATTRIBUTE_NAME, name);
    return palette;
}

class MainWindowCollectionTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The three palettes have 3, 5 and 8 entries, so comparing colour lists tells them apart.
        // They are pushed before makeWindow because the window built there is expected to offer
        // m_collection as its collection; EmptyCollectionDoesNothing clears it before building its
        // own window.
        m_collection.push_back(onePalette("test/a", 10, 3));
        m_collection.push_back(onePalette("test/b", 20, 5));
        m_collection.push_back(onePalette("test/c", 30, 8));
        window = makeWindow();
        // A collection palette is no edit of this file's palette.
        window->setCurrentPalette(
            createGrayscalePalette(), 1, QStringLiteral("/tmp/x.gpl"), false, false, true);
    }

    // Calls the slot by name through Qt's meta-object system; the assertion fails when no slot of
    // that name exists, and it returns only from this helper, not from the test.
    void run(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), slot)); }

    std::unique_ptr<VexilloraMainWindow> window;
};

// With three palettes, Next from no current palette lands on 0 and Prior lands on the last one
// (2); four Nexts run 0, 1, 2 and back to 0, and Prior on 0 wraps to 2.
TEST_F(MainWindowCollectionTest, NextAndPriorAsTable)
{
    struct Row {
        const char* name;
        std::vector<const char*> commands;
        int index;
    };
    const std::vector<Row> rows = {
        { "next from none", { "paletteNextDB" }, 0 },
        { "next twice", { "paletteNextDB", "paletteNextDB" }, 1 },
        { "next on the last wraps", { "paletteNextDB", "paletteNextDB", "paletteNextDB", "paletteNextDB" },
            0 },
        { "prior from none", { "palettePrevDB" }, 2 },
        { "prior on the first wraps", { "paletteNextDB", "palettePrevDB" }, 2 },
        { "prior on the second", { "paletteNextDB", "paletteNextDB", "palettePrevDB" }, 0 },
        { "prior twice from none", { "palettePrevDB", "palettePrevDB" }, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh window so the collection position starts unset; the old window is
        // destroyed before the new one is made, so the two never exist at once.
        window.reset();
        window = makeWindow();
        window->setCurrentPalette(
            createGrayscalePalette(), 1, QStringLiteral("/tmp/x.gpl"), false, false, true);
        for (const char* slot : row.commands)
            run(slot);
        EXPECT_EQ(window->getCollectionIndex(), row.index);
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors,
            m_collection[static_cast<size_t>(row.index)].colors);
        // Each Next or Prior leaves exactly one undo step, so the history grows by the number of
        // commands in the row.
        EXPECT_EQ(window->getUndoSystem().size(), static_cast<int>(row.commands.size()));
        // Taken as it is from the collection: no file of its own and nothing to save.
        EXPECT_FALSE(window->isPaletteModified());
        EXPECT_TRUE(window->getPaletteFileName().isEmpty());
        EXPECT_EQ(window->getPaletteFormat(), 0);
    }
}

// A 4 x 3 indexed image that starts with the grayscale palette; stepping should give the image the
// collection palette too, mark its title with "*", and a single undo should restore both the
// view's palette and the image's.
TEST_F(MainWindowCollectionTest, StepRecolorsTheImageAndUndoes)
{
    VXImage image(4, 3, VXImage::MODE_INDEXED_8BIT, nullptr, createGrayscalePalette());
    window->setCurrentImage(&image, QStringLiteral("i.png"), false, true);
    run("paletteNextDB");
    ASSERT_NE(window->getCurrentImage(), nullptr);
    EXPECT_EQ(window->getCurrentImage()->palette.colors, m_collection[0].colors);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("i.png*")));
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "undo"));
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, createGrayscalePalette().colors);
    EXPECT_EQ(window->getCurrentImage()->palette.colors, createGrayscalePalette().colors);
}

TEST_F(MainWindowCollectionTest, RandomStaysInRangeAndReachesEveryPalette)
{
    // Fixes the std::rand sequence so the 60 draws come out the same on every run.
    std::srand(7);
    std::vector<int> seen(m_collection.size(), 0);
    // Sixty draws over three palettes; each index is checked for range before it is used to index
    // `seen`.
    for (int i = 0; i < 60; ++i) {
        run("paletteRandomDB");
        const int index = window->getCollectionIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(m_collection.size()));
        ++seen[static_cast<size_t>(index)];
        ASSERT_EQ(
            window->getPaletteView()->getPalette()->colors, m_collection[static_cast<size_t>(index)].colors);
    }
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_GT(seen[i], 0) << "palette " << i;
    // Next continues from the palette Random chose.
    const int last = window->getCollectionIndex();
    run("paletteNextDB");
    // Next follows Random's choice and wraps: if Random ended on 2, Next gives (2 + 1) % 3 = 0.
    EXPECT_EQ(window->getCollectionIndex(), (last + 1) % 3);
}

TEST_F(MainWindowCollectionTest, EmptyCollectionDoesNothing)
{
    // The window is destroyed and the collection cleared before makeWindow, so the new window
    // starts with no palettes; without a setCurrentPalette call it is expected to keep showing the
    // grayscale palette.
    window.reset();
    m_collection.clear();
    window = makeWindow();
    for (const char* slot : { "paletteNextDB", "palettePrevDB", "paletteRandomDB" }) {
        SCOPED_TRACE(slot);
        run(slot);
        EXPECT_EQ(window->getCollectionIndex(), -1);
        EXPECT_EQ(window->getUndoSystem().size(), 0);
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, createGrayscalePalette().colors);
    }
}

} // namespace
} // namespace apptest
