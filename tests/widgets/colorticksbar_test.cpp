// The colour ticks bar: the tick list it keeps sorted and bounded, the mouse
// gestures that add, pick, move, recolour and remove ticks, and its markers.

#include "fakeprompts.h"
#include "utils/qt/colorwidgets/colorticksbar.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace widgetstest;

namespace
{

using Tick = ColorTicksBar::Tick;

// Builds a tick whose colorSpace and function default to 0, the values every expected list below
// uses.
Tick tick(int index, unsigned int argb, int colorSpace = 0, int function = 0)
{
    return Tick { index, argb, colorSpace, function };
}

/// The bar of the interpolation dialog, with every signal recorded.
class ColorTicksBarTest : public ::testing::Test
{
protected:
    // Records every ticksChanged list and every tickSelected index, so tests can count emissions
    // as well as compare them.
    void SetUp() override
    {
        QObject::connect(&m_bar, &ColorTicksBar::ticksChanged,
            [this](const std::vector<Tick>& ticks) { m_changes.push_back(ticks); });
        QObject::connect(&m_bar, &ColorTicksBar::tickSelected, [this](int i) { m_picks.push_back(i); });
    }

    /// Ticks at 0, 50 and 255 (red, green, blue); the recordings start afterwards.
    void threeTicks()
    {
        m_bar.setTicks({ tick(0, 0xFFFF0000), tick(50, 0xFF00FF00), tick(255, 0xFF0000FF) });
        m_changes.clear();
        m_picks.clear();
    }

    // Sends a synthetic event straight to the bar; y defaults to 8, the middle row of the
    // 17-pixel-high pixmap.
    void mouse(QEvent::Type type, Qt::MouseButton button, int x, int y = 8)
    {
        // Moves carry the held left button; Qt delivers no others to a widget without tracking.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
            : type == QEvent::MouseMove                                  ? Qt::LeftButton
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(x, y), button, held, Qt::NoModifier);
        QApplication::sendEvent(&m_bar, &event);
    }

    QRgb pixel(int x, int y) const
    {
        return m_bar.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
    }

    // With these arguments the pixmap is 512 by 17 and the scale starts at 256, so a tick at index
    // i is drawn at x = 2i and a press at x lands on index x / 2.
    ColorTicksBar m_bar { 2, 17, 256, 7, 0, 0 };
    std::vector<std::vector<Tick>> m_changes;
    std::vector<int> m_picks;
};

TEST_F(ColorTicksBarTest, Frame)
{
    EXPECT_EQ(m_bar.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(m_bar.pixmap(Qt::ReturnByValue).size(), QSize(512, 17));
    EXPECT_TRUE(m_bar.getTicks()->empty());
    EXPECT_EQ(sizeof(Tick), 16u);
}

// Indices are clamped into 0..256 (-1 becomes 0, 300 and 2000000000 become 256) and sorted, equal
// indices keeping their input order, then one ticksChanged reports the result.
TEST_F(ColorTicksBarTest, SetTicksClampsSortsAndReports)
{
    m_bar.setTicks({ tick(300, 0xFF000001), tick(-1, 0xFF000002), tick(9, 0xFF000003), tick(9, 0xFF000004),
        tick(2000000000, 0xFF000005) });
    const std::vector<Tick> expected = { tick(0, 0xFF000002), tick(9, 0xFF000003), tick(9, 0xFF000004),
        tick(256, 0xFF000001), tick(256, 0xFF000005) };
    EXPECT_EQ(*m_bar.getTicks(), expected);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0], expected);
    // Clamped indices keep the palette at 256 + 1 entries.
    EXPECT_EQ(m_bar.getPalette().colors.size(), 257u);
    m_bar.setPaletteSize(16);
    EXPECT_EQ(m_bar.getPalette().colors, ColorTicksBar::createPalette(expected, 16).colors);
}

// On a scale of 1024 units the 512 pixels stand for two units each: markers,
// picks, new ticks and drags all convert between the two.
TEST_F(ColorTicksBarTest, ScaleSpreadsUnitsOverTheCells)
{
    m_bar.setTicks({ tick(0, 0xFFFF0000), tick(2000, 0xFF00FF00), tick(1000, 0xFF0000FF) });
    m_bar.setScale(1024);
    EXPECT_EQ(m_bar.getScale(), 1024);
    // The ticks were clamped to 256 when set under the old scale; setScale leaves indices that fit
    // the new scale unchanged.
    EXPECT_EQ(*m_bar.getTicks(),
        (std::vector<Tick> { tick(0, 0xFFFF0000), tick(256, 0xFF00FF00), tick(256, 0xFF0000FF) }));
    m_bar.setTicks({ tick(0, 0xFFFF0000), tick(400, 0xFF00FF00), tick(1024, 0xFF0000FF) });
    // Index 400 sits at pixel 200 on this scale, so the green marker covers it.
    EXPECT_EQ(pixel(200, 7), 0xFF00FF00u);
    EXPECT_EQ(m_bar.getPalette().colors, ColorTicksBar::createPalette(*m_bar.getTicks(), 256, 1024).colors);
    m_changes.clear();
    m_picks.clear();

    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 203);
    // Pixel 203 stands for index 406, near the tick at 400, so the press only picks it.
    EXPECT_EQ(m_picks, std::vector<int> { 1 });
    EXPECT_TRUE(m_changes.empty());
    mouse(QEvent::MouseMove, Qt::NoButton, 301);
    EXPECT_EQ((*m_bar.getTicks())[1].index, 602);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 301);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 101);
    // Pixel 101 (index 202) is far from the ticks now at 0 and 602, so a tick is added and sorts
    // into position 1.
    ASSERT_EQ(m_bar.getTicks()->size(), 4u);
    EXPECT_EQ((*m_bar.getTicks())[1].index, 202);

    m_bar.setScale(0);
    // A scale below 1 is raised to 1, and indices past it are clamped down.
    EXPECT_EQ(m_bar.getScale(), 1);
    for (const Tick& kept : *m_bar.getTicks())
        EXPECT_LE(kept.index, 1);
}

TEST_F(ColorTicksBarTest, MarkersAreDiamondsOverACheckerboard)
{
    m_bar.setTicks({ tick(10, 0xFFFF0000) });
    // Widest row 7: x0 - 6 .. x0 + 6 around x0 = 20; the tips in rows 1 and 13.
    for (int x = 14; x <= 26; ++x)
        EXPECT_EQ(pixel(x, 7), 0xFFFF0000u) << x;
    EXPECT_EQ(pixel(20, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(20, 13), 0xFFFF0000u);
    // The tips are a single pixel wide, and the row above the top tip stays background.
    EXPECT_NE(pixel(21, 1), 0xFFFF0000u);
    EXPECT_NE(pixel(20, 0), 0xFFFF0000u);
    // Background gray, white where (x / 4 + y / 4) is odd.
    EXPECT_EQ(pixel(0, 0), 0xFF808080u);
    EXPECT_EQ(pixel(4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(4, 4), 0xFF808080u);
    m_bar.setBackgroundColor(0xFF102030);
    EXPECT_EQ(pixel(0, 0), 0xFF102030u);

    // A picked tick is outlined in black.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 20, 8);
    // Picking the tick turns both ends of the widest row black while its centre keeps the tick
    // colour.
    EXPECT_EQ(pixel(14, 7), 0xFF000000u);
    EXPECT_EQ(pixel(26, 7), 0xFF000000u);
    EXPECT_EQ(pixel(20, 7), 0xFFFF0000u);
}

TEST_F(ColorTicksBarTest, PressAddsOrPicks)
{
    threeTicks();
    // On a tick: only tickSelected.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 102, 10);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 102, 10);
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_picks, std::vector<int> { 1 });

    // Far from every tick: a new tick with a random opaque colour from rand() / RAND_MAX.
    std::srand(7);
    const unsigned int red = static_cast<unsigned int>(std::rand() / static_cast<double>(RAND_MAX) * 255.0);
    const unsigned int green = static_cast<unsigned int>(std::rand() / static_cast<double>(RAND_MAX) * 255.0);
    const unsigned int blue = static_cast<unsigned int>(std::rand() / static_cast<double>(RAND_MAX) * 255.0);
    std::srand(7);
    // Pixel 300 gives index 150, sorted between 50 and 255 into position 2; the new tick is also
    // picked, hence the second entry in m_picks.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 300);
    const std::vector<Tick> expected = { tick(0, 0xFFFF0000), tick(50, 0xFF00FF00),
        tick(150, 0xFF000000 | red << 16 | green << 8 | blue), tick(255, 0xFF0000FF) };
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0], expected);
    EXPECT_EQ(m_picks, (std::vector<int> { 1, 2 }));

    // A press near the new tick picks it.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 2 * 153);
    EXPECT_EQ(m_picks.back(), 2);
    EXPECT_EQ(m_changes.size(), 1u);
}

TEST_F(ColorTicksBarTest, RightPressRemovesOnlyMiddleTicks)
{
    threeTicks();
    // Right presses on the first tick (x 0), the last (x 510, index 255) and empty space (x 300)
    // remove nothing but still report -1 as the selection.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, 0);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, 510);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, 300);
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_picks, (std::vector<int> { -1, -1, -1 }));
    EXPECT_EQ(m_bar.getTicks()->size(), 3u);

    // x 100 hits the middle tick at 50, the only kind a right press removes.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, 100);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0], (std::vector<Tick> { tick(0, 0xFFFF0000), tick(255, 0xFF0000FF) }));
    EXPECT_EQ(m_picks.back(), -1);
    // The removed tick is no longer current: a colour reaches no tick.
    m_bar.currentColorChanged(Qt::white);
    EXPECT_EQ(m_changes.size(), 1u);
}

TEST_F(ColorTicksBarTest, DraggingStaysBetweenTheNeighbours)
{
    threeTicks();
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 100);
    // Each move sets index x / 2 and emits both ticksChanged and tickSelected.
    mouse(QEvent::MouseMove, Qt::NoButton, 2 * 70);
    EXPECT_EQ((*m_bar.getTicks())[1].index, 70);
    mouse(QEvent::MouseMove, Qt::NoButton, 511);
    // At 511 the index becomes 255, the last tick's index, and at -40 the tick stops at 0, the
    // first tick's index.
    EXPECT_EQ((*m_bar.getTicks())[1].index, 255);
    mouse(QEvent::MouseMove, Qt::NoButton, -40);
    EXPECT_EQ((*m_bar.getTicks())[1].index, 0);
    EXPECT_EQ(m_changes.size(), 3u);
    EXPECT_EQ(m_picks, (std::vector<int> { 1, 1, 1, 1 }));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 0);
    mouse(QEvent::MouseMove, Qt::NoButton, 100);
    EXPECT_EQ((*m_bar.getTicks())[1].index, 0);

    // The first and the last tick do not move.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 510);
    mouse(QEvent::MouseMove, Qt::NoButton, 400);
    EXPECT_EQ((*m_bar.getTicks())[2].index, 255);
    EXPECT_EQ(m_changes.size(), 3u);
}

// A double click picks the tick under the pointer, or adds one where there is none (x 300 adds
// position 2), and opens a colour dialog on the bar; each move is written into the tick at once,
// and rejecting restores the list from before the double click.
TEST_F(ColorTicksBarTest, DoubleClickEditsTheColourLive)
{
    struct Case {
        const char* name;
        int x;
        int result;
        std::vector<Tick> final;
    };
    const std::vector<Tick> start = { tick(0, 0xFFFF0000), tick(50, 0xFF00FF00), tick(255, 0xFF0000FF) };
    const Case cases[] = {
        { "accepted", 100, QDialog::Accepted,
            { tick(0, 0xFFFF0000), tick(50, 0xFF123456), tick(255, 0xFF0000FF) } },
        { "rejected", 100, QDialog::Rejected, start },
        { "rejected on a new tick", 300, QDialog::Rejected, start },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        threeTicks();
        FakePrompts prompts;
        m_bar.setPrompts(&prompts);
        std::vector<Tick> previewed;
        prompts.execAnswer = [&](QDialog* dialog) {
            auto* colors = qobject_cast<QColorDialog*>(dialog);
            EXPECT_NE(colors, nullptr);
            colors->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
            previewed = *m_bar.getTicks();
            colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
            return c.result;
        };
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, c.x);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].parent, &m_bar);
        EXPECT_EQ(m_picks.front(), c.x == 100 ? 1 : 2);
        EXPECT_EQ(previewed[static_cast<size_t>(m_picks.front())].color, 0xFFABCDEFu);
        EXPECT_EQ(*m_bar.getTicks(), c.final);
        ASSERT_FALSE(m_changes.empty());
        EXPECT_EQ(m_changes.back(), c.final);
        // Clears the pointer to prompts before prompts is destroyed at the end of this iteration.
        m_bar.setPrompts(nullptr);
    }
}

TEST_F(ColorTicksBarTest, CurrentTickFollowsTheList)
{
    threeTicks();
    // x 510 picks the last tick, index 255, which the colour change then updates.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, 510);
    m_bar.currentColorChanged(QColor(1, 2, 3));
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ((*m_bar.getTicks())[2].color, 0xFF010203u);

    // A shorter list leaves no current tick past its end.
    m_bar.setTicks({ tick(0, 0xFF000000), tick(255, 0xFFFFFFFF) });
    m_bar.currentColorChanged(QColor(4, 5, 6));
    // The current position 2 is past the two-tick list, so only the emission from setTicks is
    // counted and no tick changes.
    EXPECT_EQ(m_changes.size(), 2u);
    EXPECT_EQ((*m_bar.getTicks())[1].color, 0xFFFFFFFFu);

    // The selection slots forget the current tick.
    for (void (ColorTicksBar::*slot)() :
        { &ColorTicksBar::selectAll, &ColorTicksBar::selectNone, &ColorTicksBar::selectInvert }) {
        // Each round first picks tick 0, so the unchanged count after the colour shows the slot
        // dropped it.
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, 0);
        (m_bar.*slot)();
        const size_t before = m_changes.size();
        m_bar.currentColorChanged(QColor(7, 8, 9));
        EXPECT_EQ(m_changes.size(), before);
    }
}

} // namespace
