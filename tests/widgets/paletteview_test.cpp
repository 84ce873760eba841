/*
 * Checks the PaletteView widget. It covers how the grid settings size the picture, how cells,
 * gaps, padding and selection frames are painted, and how presses, modifier keys and double-clicks
 * select entries or ask for an edit. It also covers how the colour dialog hook feeds edits and how
 * a picture above the byte bound gives way to a message. Most cases use the fixture's main-window
 * view: 16 columns of 12 × 12 cells, with gaps of 2 and padding of 1, give 1 + 16 × 12 + 15 × 2 +
 * 1 = 224 pixels across and a cell pitch of 14. Entries from entries() hold blue i + 1, so entry i
 * draws as qRgba(0, 0, i + 1, 255).
 */
#include "paletteviewfixture.h"

#include <QImage>

#include <climits>
#include <string>

using namespace paletteviewtest;

namespace
{

// The frame colour of a selected entry.
const QRgb kYellow = qRgba(255, 255, 0, 255);

// Reads the view's own drawn image, not a grab of the screen.
QRgb pixel(PaletteView& view, int x, int y)
{
    return view.getImage()->pixel(x, y);
}

// The defaults include an opaque black default colour, colour format 0, and the text template
// #%R%G%B joined by ", ", which produces the copy text seen in the clipboard tests.
TEST(PaletteViewTest, DefaultsAndMimeType)
{
    const auto view = mainWindowView(makePalette({ 0xff0000 }));
    EXPECT_EQ(PaletteView::getMimeType(), QStringLiteral("application/vexillora;palette"));
    EXPECT_EQ(*view->getDefaultColor(), Color(0, 0, 0, 65535));
    EXPECT_FALSE(view->getFixPaletteSize());
    EXPECT_EQ(view->getColorClipboardFormat(), 0);
    QString header, entry, divider, footer;
    view->getPaletteClipboardFormat(header, entry, divider, footer);
    EXPECT_EQ(header, QString());
    EXPECT_EQ(entry, QStringLiteral("#%R%G%B"));
    EXPECT_EQ(divider, QStringLiteral(", "));
    EXPECT_EQ(footer, QString());
    EXPECT_TRUE(view->getSelection()->empty());
    EXPECT_EQ(view->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(view->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

// Width is left + columns × cellWidth + (columns − 1) × columnGap + right; height follows the same
// sum over rows, where rows = entries / columns rounded up. In "uneven gaps", 7 entries over 3
// columns need 3 rows: 8 + 15 + 6 + 4 = 33 wide and 2 + 12 + 2 + 6 = 22 high. With no entries the
// height is top + bottom − rowGap, floored at 0: 5 + 5 − 2 = 8, but 1 + 1 − 9 gives 0. At height 0
// the image is 0 wide too, while the widget keeps its width.
TEST(PaletteViewTest, ImageAndWidgetSizeFollowTheGrid)
{
    struct Case {
        const char* name;
        int entries;
        int columns, cellWidth, cellHeight, rowGap, columnGap, top, right, bottom, left;
        int width, height;
    };
    const Case cases[] = {
        { "main window, grayscale", 256, 16, 12, 12, 2, 2, 1, 1, 1, 1, 224, 224 },
        { "partial last row", 17, 16, 12, 12, 2, 2, 1, 1, 1, 1, 224, 2 * 12 + 2 + 2 },
        { "one entry", 1, 16, 12, 12, 2, 2, 1, 1, 1, 1, 224, 14 },
        { "uneven gaps and padding", 7, 3, 5, 4, 1, 3, 2, 4, 6, 8, 3 * 5 + 2 * 3 + 8 + 4,
            3 * 4 + 2 * 1 + 2 + 6 },
        { "empty palette, main window", 0, 16, 12, 12, 2, 2, 1, 1, 1, 1, 224, 0 },
        { "empty palette, padding wider than gap", 0, 4, 10, 10, 2, 2, 5, 0, 5, 0, 46, 8 },
        { "empty palette, gap wider than padding", 0, 4, 10, 10, 9, 2, 1, 0, 1, 0, 46, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaletteView view(makePalette(entries(c.entries)), c.columns, c.cellWidth, c.cellHeight, c.rowGap,
            c.columnGap, c.top, c.right, c.bottom, c.left, QColor(Qt::white));
        EXPECT_EQ(view.getImage()->width(), c.height > 0 ? c.width : 0);
        EXPECT_EQ(view.getImage()->height(), c.height);
        EXPECT_EQ(view.width(), c.width);
        EXPECT_EQ(view.height(), c.height);
        EXPECT_EQ(view.minimumSize(), view.maximumSize());
        if (c.height > 0) {
            EXPECT_EQ(view.getImage()->format(), QImage::Format_RGBA8888);
        }
    }
}

// Columns run over x 1–4 and 7–10, with the column gap at 5–6 and padding at 0 and 11. Rows run
// over y 1–3 and 5–7, with the row gap at 4. Entry 1 is selected, so the border of its cell, from
// (7, 1) to (10, 3), is yellow around its orange middle. Cell 3 at (8, 6) has no entry and shows
// the background.
TEST(PaletteViewTest, CellsGapsPaddingAndFrames)
{
    // Two columns of 4 x 3 cells, gaps 1 (rows) and 2 (columns), padding 1.
    PaletteView view(
        makePalette({ 0x102030, 0xff8000, 0x00ff00 }), 2, 4, 3, 1, 2, 1, 1, 1, 1, QColor(10, 20, 30));
    const QRgb background = qRgba(10, 20, 30, 255);
    view.setSelected({ 1, 7 });
    ASSERT_EQ(view.getImage()->size(), QSize(1 + 4 + 2 + 4 + 1, 1 + 3 + 1 + 3 + 1));

    struct Probe {
        const char* name;
        int x, y;
        QRgb expected;
    };
    const Probe probes[] = {
        { "padding corner", 0, 0, background },
        { "entry 0 first pixel", 1, 1, qRgba(0x10, 0x20, 0x30, 255) },
        { "entry 0 last pixel", 4, 3, qRgba(0x10, 0x20, 0x30, 255) },
        { "column gap", 5, 2, background },
        { "row gap", 2, 4, background },
        { "entry 1 frame top left", 7, 1, kYellow },
        { "entry 1 frame right", 10, 2, kYellow },
        { "entry 1 frame bottom", 8, 3, kYellow },
        { "entry 1 inside", 8, 2, qRgba(0xff, 0x80, 0x00, 255) },
        { "entry 2", 2, 6, qRgba(0, 0xff, 0, 255) },
        { "empty cell after the last entry", 8, 6, background },
        { "right padding", 11, 2, background },
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(pixel(view, p.x, p.y), p.expected);
    }
}

// The copy taken before the press keeps the old pixel, although the view's image now has a frame
// at (1, 1). The label's pixmap matches the image once converted back to RGBA8888.
TEST(PaletteViewTest, LabelShowsTheImageAndOwnerCopiesStayUnchanged)
{
    const auto view = mainWindowView(makePalette(entries(40)));
    const QImage exported = *view->getImage();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(0));
    EXPECT_EQ(pixel(*view, 1, 1), kYellow);
    EXPECT_EQ(exported.pixel(1, 1), qRgba(0, 0, 1, 255));
    const QImage shown = view->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGBA8888), *view->getImage());
}

// The 16-bit channels draw as their high bytes 0x12, 0xab and 0xff, fully opaque even though alpha
// is 0.
TEST(PaletteViewTest, AlphaOfEntriesIsNotDrawn)
{
    Pal palette;
    palette.addColor(0x1234, 0xabcd, 0xff00, 0);
    PaletteView view(palette, 1, 2, 2, 0, 0, 0, 0, 0, 0, QColor(Qt::black));
    EXPECT_EQ(pixel(view, 0, 0), qRgba(0x12, 0xab, 0xff, 255));
}

// Before any setBackgroundColor, the padding pixel at (0, 0) shows the widget's background-role
// colour; afterwards it shows the colour set.
TEST(PaletteViewTest, InvalidBackgroundUsesBackgroundRoleOnlyAtConstruction)
{
    const auto view = mainWindowView(makePalette(entries(1)));
    const QColor role = view->palette().color(view->backgroundRole());
    EXPECT_EQ(pixel(*view, 0, 0), role.rgba());
    view->setBackgroundColor(QColor(1, 2, 3));
    EXPECT_EQ(pixel(*view, 0, 0), qRgba(1, 2, 3, 255));
}

// A setter passed false only stores its value; the first one passed true redraws with all the
// stored values. Here 32 entries in 8 columns of 20 × 20 cells, with no gaps or padding, make 4
// rows: 160 × 80.
TEST(PaletteViewTest, RenderSettersRedrawOnlyWhenAsked)
{
    const auto view = mainWindowView(makePalette(entries(32)));
    const QSize before = view->getImage()->size();
    view->setColumns(8, false);
    view->setCellSize(20, 20, false);
    view->setSpacing(0, 0, false);
    view->setPadding(0, 0, 0, 0, false);
    EXPECT_EQ(view->getImage()->size(), before);
    view->setColumns(8, true);
    EXPECT_EQ(view->getImage()->size(), QSize(160, 80));
    EXPECT_EQ(view->size(), QSize(160, 80));
}

// Columns below 1 become 1, cell sides below 1 become 1, and negative gaps and padding become 0.
// So four entries stack into a 1 × 4 image, and the press at y 2 lands on entry 2.
TEST(PaletteViewTest, LayoutValuesAreClampedSoTheGridStaysDrawable)
{
    const auto view = mainWindowView(makePalette(entries(4)));
    view->setColumns(0, false);
    view->setCellSize(0, -5, false);
    view->setSpacing(-3, -4, false);
    view->setPadding(-1, -1, -1, -1, true);
    // One column of 1 x 1 cells without gaps or padding.
    EXPECT_EQ(view->getImage()->size(), QSize(1, 4));
    pressAt(*view, QPoint(0, 2));
    EXPECT_EQ(view->getSelectionVector(), std::vector<int>({ 2 }));
}

// A layout too large to draw shows the reason, not the picture of the layout before, and
// clicks select nothing; a layout that fits draws again.
TEST(PaletteViewTest, TooLargeRenderShowsTheReasonInsteadOfAPicture)
{
    const auto view = mainWindowView(makePalette(entries(256)));
    const QImage fitting = *view->getImage();
    struct Case {
        const char* name;
        int columns, cellWidth, cellHeight;
    };
    // The first case needs 1,600,000 × 1,600,000 pixels before gaps; the other two push the width
    // or the height past INT_MAX. In each case the view holds no image or pixmap, shows a
    // 240-pixel-wide text, drawPalette returns false and a press selects nothing.
    const Case cases[] = {
        { "ten gigapixels", 16, 100000, 100000 },
        { "32-bit overflowing width", INT_MAX, INT_MAX, 1 },
        { "32-bit overflowing height", 1, 1, INT_MAX },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setColumns(c.columns, false);
        view->setCellSize(c.cellWidth, c.cellHeight, true);
        EXPECT_FALSE(view->isLayoutShown());
        EXPECT_TRUE(view->getImage()->isNull());
        EXPECT_TRUE(view->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_EQ(view->text(), "The palette has 256 colors: its picture would be too large to show.");
        EXPECT_EQ(view->width(), 240);
        EXPECT_GT(view->height(), 0);
        EXPECT_FALSE(view->drawPalette(*view->getPalette()));
        pressAt(*view, QPoint(1, 1));
        EXPECT_TRUE(view->getSelection()->empty());
    }
    // Back at the main-window layout, the picture equals the one before, pixel for pixel, and the
    // text is cleared.
    view->setColumns(16, false);
    view->setCellSize(12, 12, true);
    EXPECT_TRUE(view->isLayoutShown());
    EXPECT_TRUE(view->text().isEmpty());
    EXPECT_EQ(*view->getImage(), fitting);
    EXPECT_EQ(view->size(), QSize(224, 224));
}

// Through the byte bound of the picture: a palette too large for it after one that fits leaves
// no picture of the first, and a press where the first one's entry was selects nothing.
TEST(PaletteViewTest, APaletteTooLargeToDrawNeverShowsThePaletteBefore)
{
    const auto view = mainWindowView(makePalette(entries(32)));
    // Two rows of the main window's layout (224 x 28 pixels) fit, three do not.
    view->setMaximumImageBytes(224 * 28 * 4);
    ASSERT_TRUE(view->isLayoutShown());
    const SignalCounts counts(*view);

    // 33 entries need a third row, and 224 × 42 × 4 = 37632 bytes exceeds the bound of 25088. So
    // the palette is held but not drawn, and a press where entry 5 was selects nothing.
    view->setPalette(makePalette(entries(33)));
    EXPECT_FALSE(view->isLayoutShown());
    EXPECT_TRUE(view->getImage()->isNull());
    EXPECT_EQ(view->text(), "The palette has 33 colors: its picture would be too large to show.");
    EXPECT_EQ(rgbOf(*view), entries(33));
    pressAt(*view, cellCentre(5));
    EXPECT_TRUE(view->getSelection()->empty());
    EXPECT_EQ(counts.selection.count(), 0);

    // 20 entries fit in two rows; entry 19, the last, sits in row 1, column 3 and draws as blue
    // 20.
    view->setPalette(makePalette(entries(20)));
    EXPECT_TRUE(view->isLayoutShown());
    EXPECT_EQ(view->getImage()->size(), QSize(224, 28));
    EXPECT_EQ(pixel(*view, cellCentre(19).x(), cellCentre(19).y()), qRgba(0, 0, 20, 255));
    pressAt(*view, cellCentre(5));
    EXPECT_EQ(view->getSelectionVector(), std::vector<int>({ 5 }));

    // Raising the bound draws the palette held.
    view->setPalette(makePalette(entries(33)));
    // 224 × 42 × 4 is exactly the three-row picture's size, so a bound equal to the need is
    // enough, just as with two rows above.
    view->setMaximumImageBytes(224 * 42 * 4);
    EXPECT_TRUE(view->isLayoutShown());
    EXPECT_EQ(view->getImage()->size(), QSize(224, 42));
}

// The bound by default: 700,000 entries in the main window's layout would take 523 MiB, above 512.
TEST(PaletteViewTest, SevenHundredThousandEntriesAreBeyondTheDefaultBound)
{
    // 700,000 entries in 16 columns need 43,750 rows, which is 43,750 × 12 + 43,749 × 2 + 2 =
    // 612,500 pixels high. At 224 × 612,500 × 4 that comes to 548,800,000 bytes, about 523.4 MiB.
    // The palette is still held in full.
    const auto view = mainWindowView(makePalette(entries(700000)));
    EXPECT_FALSE(view->isLayoutShown());
    EXPECT_TRUE(view->getImage()->isNull());
    EXPECT_EQ(view->text(), "The palette has 700000 colors: its picture would be too large to show.");
    EXPECT_EQ(view->getPalette()->colors.size(), 700000u);
}

// The selection belongs to the hidden palette: no frame on the blank cells.
TEST(PaletteViewTest, HiddenPaletteShows256BlankCellsWithoutFrames)
{
    // Hiding the palette draws the layout's full 256-cell grid, 224 × 224, in the background-role
    // colour, with no frame anywhere. Six pixels left of cell 3's centre falls on the frame line,
    // which turns yellow once the palette shows again. The held palette and selection are
    // untouched, and showing the palette again returns to two rows, 28 high.
    const auto view = mainWindowView(makePalette(entries(20)));
    view->setSelected({ 3, 100, 300 });
    view->setPaletteVisible(false);
    const QRgb role = view->palette().color(view->backgroundRole()).rgba();
    EXPECT_EQ(view->getImage()->size(), QSize(224, 224));
    const QPoint inside3 = cellCentre(3);
    EXPECT_EQ(pixel(*view, inside3.x(), inside3.y()), role);
    EXPECT_EQ(pixel(*view, inside3.x() - 6, inside3.y()), role);
    const QPoint corner100 = cellCentre(100) - QPoint(6, 6);
    EXPECT_EQ(pixel(*view, corner100.x(), corner100.y()), role);
    EXPECT_EQ(view->getPalette()->colors.size(), 20u);

    view->setPaletteVisible(true);
    EXPECT_EQ(view->getImage()->size(), QSize(224, 2 * 14));
    EXPECT_EQ(pixel(*view, inside3.x(), inside3.y()), qRgba(0, 0, 4, 255));
    EXPECT_EQ(pixel(*view, inside3.x() - 6, inside3.y()), kYellow);
}

// Sequences of presses in the main window's layout; each step presses one entry with
// the given modifier state and checks the selection afterwards.
TEST(PaletteViewTest, MouseSelection)
{
    struct Step {
        int entry;
        bool shift, control;
        std::set<int> selection;
    };
    struct Case {
        const char* name;
        std::set<int> start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "plain press selects only the entry", { 1, 2 }, { { 5, false, false, { 5 } } } },
        { "plain press on the selected entry empties", {},
            { { 5, false, false, { 5 } }, { 5, false, false, {} } } },
        { "shift adds the range from the anchor", {},
            { { 3, false, false, { 3 } }, { 6, true, false, { 3, 4, 5, 6 } } } },
        { "shift range backwards", {}, { { 6, false, false, { 6 } }, { 3, true, false, { 3, 4, 5, 6 } } } },
        { "shift on a selected entry removes the range", {},
            { { 9, false, true, { 9 } }, { 6, false, true, { 6, 9 } }, { 3, false, true, { 3, 6, 9 } },
                { 6, true, false, { 9 } } } },
        { "control toggles", {},
            { { 2, false, true, { 2 } }, { 4, false, true, { 2, 4 } }, { 2, false, true, { 4 } } } },
        { "shift without anchor and control acts as control", { 1 }, { { 5, true, true, { 1, 5 } } } },
        { "shift without anchor acts as plain press", { 1 }, { { 5, true, false, { 5 } } } },
        { "shift wins over control", {}, { { 2, false, false, { 2 } }, { 4, true, true, { 2, 3, 4 } } } },
        { "plain press that empties drops the anchor", {},
            { { 2, false, false, { 2 } }, { 2, false, false, {} }, { 4, true, false, { 4 } } } },
        { "shift range moves the anchor", {},
            { { 2, false, false, { 2 } }, { 4, true, false, { 2, 3, 4 } },
                { 7, true, false, { 2, 3, 4, 5, 6, 7 } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(makePalette(entries(40)));
        view->setSelected(c.start);
        SignalCounts spies(*view);
        int step = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(step++);
            view->setModifierKeys(s.shift, s.control);
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(s.entry));
            EXPECT_EQ(*view->getSelection(), s.selection);
        }
        // Each press emits exactly one selection signal, and none touches the palette.
        EXPECT_EQ(spies.selection.count(), static_cast<int>(c.steps.size()));
        EXPECT_EQ(spies.palette.count(), 0);
    }
}

// Six pixels up and left of the centre is the cell's top-left corner, which lies on its frame.
TEST(PaletteViewTest, SelectedEntryIsFramedAfterPress)
{
    const auto view = mainWindowView(makePalette(entries(40)));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(17));
    const QPoint corner = cellCentre(17) - QPoint(6, 6);
    EXPECT_EQ(pixel(*view, corner.x(), corner.y()), kYellow);
}

// A point maps to the cell whose 14-pixel pitch holds it, so the two gap pixels after a cell count
// for that cell. Thus x 1 to 14 is column 0 and x 15 starts column 1; (15, 15) is row 1, column 1,
// entry 16 + 1 = 17; and column 15 spans x 211 to 222. Padding, points outside the image and cells
// after the last entry hit nothing: the selection stays {19} and no signal is sent.
TEST(PaletteViewTest, HitTest)
{
    struct Case {
        const char* name;
        QPoint point;
        int entry; // -1: no hit
    };
    const Case cases[] = {
        { "top-left padding pixel", QPoint(0, 0), -1 },
        { "left padding", QPoint(0, 5), -1 },
        { "top padding", QPoint(5, 0), -1 },
        { "first pixel of entry 0", QPoint(1, 1), 0 },
        { "column gap counts for the cell before", QPoint(14, 1), 0 },
        { "first pixel of entry 1", QPoint(15, 1), 1 },
        { "row gap counts for the cell above", QPoint(1, 14), 0 },
        { "last column", QPoint(222, 1), 15 },
        { "right of the last column", QPoint(225, 1), -1 },
        { "second row", QPoint(15, 15), 17 },
        { "below the palette's end", cellCentre(25), -1 },
        { "negative point", QPoint(-20, -20), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(makePalette(entries(20)));
        view->setSelected({ 19 });
        SignalCounts spies(*view);
        pressAt(*view, c.point);
        if (c.entry < 0) {
            EXPECT_EQ(*view->getSelection(), std::set<int>({ 19 }));
            EXPECT_EQ(spies.selection.count(), 0);
        } else {
            EXPECT_EQ(*view->getSelection(), std::set<int>({ c.entry }));
            EXPECT_EQ(spies.selection.count(), 1);
        }
    }
}

// Only the left button selects.
TEST(PaletteViewTest, OtherButtonsDoNotSelect)
{
    const auto view = mainWindowView(makePalette(entries(20)));
    SignalCounts spies(*view);
    pressAt(*view, cellCentre(3), Qt::RightButton);
    EXPECT_TRUE(view->getSelection()->empty());
    EXPECT_EQ(spies.selection.count(), 0);
}

// A real double-click arrives as press, release, double-click, release.
void doubleClick(PaletteView& view, int entry)
{
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, cellCentre(entry));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, cellCentre(entry));
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, cellCentre(entry));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, cellCentre(entry));
}

// The hook counts its calls in calls, so a count of 0 shows the view opened no dialog itself; the
// request carries index 3 for the owner.
TEST(PaletteViewTest, DoubleClickAsksForTheEntrysEditAndKeepsTheSelection)
{
    const auto view = mainWindowView(makePalette(entries(20)));
    const Pal before = *view->getPalette();
    QColor start;
    int calls = 0;
    view->setColorDialogHook(colorDialogAnswer(view.get(), &start, QColor(0, 0, 255), true, &calls));
    SignalCounts spies(*view);
    QSignalSpy requests(view.get(), &PaletteView::entryEditRequested);
    doubleClick(*view, 3);
    // The owner runs the edit, so that it becomes an undoable step; the view changes nothing.
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toInt(), 3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*view->getPalette(), before);
    // The double-click is no second press: the entry the first press selected stays selected.
    EXPECT_EQ(*view->getSelection(), std::set<int>({ 3 }));
    EXPECT_EQ(spies.selection.count(), 1);
    EXPECT_EQ(spies.palette.count(), 0);
}

// The dialog starts from entry 3's own colour, blue 4. The answer, blue 255, is stored as 255 ×
// 256 = 65280 with alpha 65535, while entry 2 keeps 3 × 256. Editing leaves the selection and its
// signal alone.
TEST(PaletteViewTest, EditEntryAcceptedSetsTheEntryAlone)
{
    const auto view = mainWindowView(makePalette(entries(20)));
    view->setSelected({ 3 });
    QColor start;
    int calls = 0;
    view->setColorDialogHook(colorDialogAnswer(view.get(), &start, QColor(0, 0, 255), true, &calls));
    SignalCounts spies(*view);
    EXPECT_TRUE(view->editEntry(3));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(start, QColor(0, 0, 4));
    EXPECT_EQ(*view->getSelection(), std::set<int>({ 3 }));
    EXPECT_EQ(view->getPalette()->colors[3], Color(0, 0, 65280, 65535));
    EXPECT_EQ(view->getPalette()->colors[2], Color(0, 0, 3 * 256, 65535));
    EXPECT_EQ(spies.selection.count(), 0);
    // One from the live preview, one after the dialog.
    EXPECT_EQ(spies.palette.count(), 2);
}

// The hook previews green through currentColorChanged, which writes entry 3 at once, then answers
// an invalid colour. The view then puts back the whole palette, name attribute included, and still
// returns true; the two palette signals are the preview and the restore.
TEST(PaletteViewTest, EditEntryRejectedRestoresLivePreviewChanges)
{
    Pal palette = makePalette(entries(20));
    palette.setAttribute(ATTRIBUTE_NAME, "kept");
    const auto view = mainWindowView(palette);
    view->setSelected({ 3 });
    view->setColorDialogHook([&](const QColor&) {
        view->currentColorChanged(QColor(0, 255, 0));
        EXPECT_EQ(view->getPalette()->colors[3], Color(0, 65280, 0, 65535));
        return QColor();
    });
    SignalCounts spies(*view);
    EXPECT_TRUE(view->editEntry(3));
    EXPECT_EQ(*view->getPalette(), palette);
    EXPECT_EQ(*view->getSelection(), std::set<int>({ 3 }));
    EXPECT_EQ(spies.selection.count(), 0);
    EXPECT_EQ(spies.palette.count(), 2);
}

// Index -1 and indices from 20 on lie outside the 20 entries: editEntry returns false without
// calling the hook or emitting anything.
TEST(PaletteViewTest, EditEntryOutsideThePaletteOpensNoDialog)
{
    const auto view = mainWindowView(makePalette(entries(20)));
    int calls = 0;
    QColor start;
    view->setColorDialogHook(colorDialogAnswer(view.get(), &start, QColor(1, 1, 1), true, &calls));
    SignalCounts spies(*view);
    for (const int index : { -1, 20, 99 })
        EXPECT_FALSE(view->editEntry(index)) << index;
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(spies.palette.count(), 0);
}

// Cell 30 holds none of the 20 entries and the right button never edits, so neither double-click
// calls the hook or emits anything.
TEST(PaletteViewTest, DoubleClickOutsideTheEntriesOpensNoDialog)
{
    const auto view = mainWindowView(makePalette(entries(20)));
    QColor start;
    int calls = 0;
    view->setColorDialogHook(colorDialogAnswer(view.get(), &start, QColor(1, 1, 1), true, &calls));
    SignalCounts spies(*view);
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(30));
    QTest::mouseDClick(view.get(), Qt::RightButton, Qt::NoModifier, cellCentre(2));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(spies.palette.count(), 0);
    EXPECT_EQ(spies.selection.count(), 0);
}

// edit() starts the dialog from the lowest selected index inside the palette, so {-3, 2, 9} gives
// entry 2, blue 3, and writes the answer to every selected entry inside the palette. With no index
// inside, it opens nothing and returns false. A rejected dialog returns true and leaves the
// colours as they were. Every entry stays at alpha 65535.
TEST(PaletteViewTest, Edit)
{
    struct Case {
        const char* name;
        std::set<int> selection;
        QColor preview;
        bool accept;
        bool result;
        QColor start; // invalid: no dialog
        std::vector<unsigned int> palette;
    };
    const Case cases[] = {
        { "nothing selected", {}, QColor(255, 0, 0), true, false, QColor(), entries(6) },
        { "only past the end", { 6, 40 }, QColor(255, 0, 0), true, false, QColor(), entries(6) },
        { "accepted", { 1, 4 }, QColor(255, 0, 0), true, true, QColor(0, 0, 2),
            { 1, 0xff0000, 3, 4, 0xff0000, 6 } },
        { "lowest index inside the palette is the start", { -3, 2, 9 }, QColor(0, 255, 0), true, true,
            QColor(0, 0, 3), { 1, 2, 0x00ff00, 4, 5, 6 } },
        { "rejected", { 0, 5 }, QColor(9, 9, 9), false, true, QColor(0, 0, 1), entries(6) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(makePalette(entries(6)));
        view->setSelected(c.selection);
        QColor start;
        int calls = 0;
        view->setColorDialogHook(colorDialogAnswer(view.get(), &start, c.preview, c.accept, &calls));
        SignalCounts spies(*view);
        EXPECT_EQ(view->edit(), c.result);
        EXPECT_EQ(calls, c.result ? 1 : 0);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(rgbOf(*view), c.palette);
        EXPECT_EQ(*view->getSelection(), c.selection);
        EXPECT_EQ(spies.palette.count(), c.result ? 2 : 0);
        EXPECT_EQ(spies.selection.count(), 0);
        for (const Color& color : view->getPalette()->colors)
            EXPECT_EQ(color.a, 65535u);
    }
}

// Selected indices outside 0 to 3 are skipped. The colour's alpha of 10 is dropped, and 255 and
// 128 are stored as 65280 and 32768, opaque.
TEST(PaletteViewTest, CurrentColorChangedSetsSelectedEntriesInsideThePalette)
{
    const auto view = mainWindowView(makePalette(entries(4)));
    view->setSelected({ -1, 1, 3, 4, 100 });
    SignalCounts spies(*view);
    view->currentColorChanged(QColor(255, 128, 0, 10));
    EXPECT_EQ(rgbOf(*view), std::vector<unsigned int>({ 1, 0xff8000, 3, 0xff8000 }));
    EXPECT_EQ(view->getPalette()->colors[1], Color(65280, 32768, 0, 65535));
    EXPECT_EQ(spies.palette.count(), 1);
    EXPECT_EQ(spies.selection.count(), 0);
}

// Clicking cell 1 first sets an anchor, and every command clears it, so afterwards a Shift press
// at 3 selects only 3. selectAll and selectInvert work over the five entries alone, dropping 9 and
// -1: inverting {-1, 1, 3, 9} gives {0, 2, 4}. Each command emits one selection signal.
TEST(PaletteViewTest, SelectionCommands)
{
    struct Case {
        const char* name;
        void (PaletteView::*command)();
        std::set<int> start;
        std::set<int> expected;
    };
    const Case cases[] = {
        { "select all", &PaletteView::selectAll, { 2, 9 }, { 0, 1, 2, 3, 4 } },
        { "select none", &PaletteView::selectNone, { 2, 9 }, {} },
        { "invert drops indices past the end", &PaletteView::selectInvert, { -1, 1, 3, 9 }, { 0, 2, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(makePalette(entries(5)));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(1)); // anchor 1
        view->setSelected(c.start);
        SignalCounts spies(*view);
        (view.get()->*c.command)();
        EXPECT_EQ(*view->getSelection(), c.expected);
        EXPECT_EQ(spies.selection.count(), 1);
        EXPECT_EQ(spies.palette.count(), 0);
        // The anchor is gone: a Shift press acts as a plain press.
        view->setModifierKeys(true, false);
        view->setSelected({});
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(3));
        EXPECT_EQ(*view->getSelection(), std::set<int>({ 3 }));
    }
}

// setSelected keeps the anchor 2 from the press and stores 50 even though it lies past the ten
// entries, with no signal. Shift at 4 then adds 2 to 4 to what is already selected.
TEST(PaletteViewTest, SetSelectedKeepsTheAnchorAndEmitsNothing)
{
    const auto view = mainWindowView(makePalette(entries(10)));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(2));
    SignalCounts spies(*view);
    view->setSelected({ 7, 50 });
    EXPECT_EQ(view->getSelectionVector(), std::vector<int>({ 7, 50 }));
    EXPECT_EQ(spies.selection.count(), 0);
    view->setModifierKeys(true, false);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, cellCentre(4));
    EXPECT_EQ(*view->getSelection(), std::set<int>({ 2, 3, 4, 7, 50 }));
}

// setPalette keeps the selection, even indices now out of range. setPaletteSize pads with the
// default colour, whose high bytes 0x11, 0x22 and 0x33 make 0x112233 and whose alpha 0x4400 is
// kept. setMaximumPaletteSize cuts a longer palette to 4, but raising it again adds nothing. None
// of these setters emits a signal.
TEST(PaletteViewTest, PaletteSettersKeepTheSelectionAndEmitNothing)
{
    const auto view = mainWindowView(makePalette(entries(10)));
    view->setSelected({ 1, 8 });
    view->setDefaultColor(Color(0x1100, 0x2200, 0x3300, 0x4400));
    SignalCounts spies(*view);

    view->setPalette(makePalette(entries(3)));
    EXPECT_EQ(view->getPalette()->colors.size(), 3u);
    EXPECT_EQ(*view->getSelection(), std::set<int>({ 1, 8 }));
    // Three entries make one row: 1 + 12 + 1 = 14 high.
    EXPECT_EQ(view->getImage()->size(), QSize(224, 14));

    view->setPaletteSize(5);
    EXPECT_EQ(rgbOf(*view), std::vector<unsigned int>({ 1, 2, 3, 0x112233, 0x112233 }));
    EXPECT_EQ(view->getPalette()->colors[4].a, 0x4400u);

    view->setMaximumPaletteSize(4);
    EXPECT_EQ(rgbOf(*view), std::vector<unsigned int>({ 1, 2, 3, 0x112233 }));
    view->setMaximumPaletteSize(100);
    EXPECT_EQ(view->getPalette()->colors.size(), 4u);

    EXPECT_EQ(*view->getSelection(), std::set<int>({ 1, 8 }));
    EXPECT_EQ(spies.selection.count(), 0);
    EXPECT_EQ(spies.palette.count(), 0);
}

} // namespace
