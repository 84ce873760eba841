/*
 * Checks PaletteView's clipboard commands (copy, paste, replace, cut and delete) against the one
 * application clipboard. Each case builds a view through the fixture, puts known content on the
 * clipboard, calls one command, then checks its result, the palette's RGB values, the selection
 * and the counts of palette and selection signals. Palette data travels under
 * PaletteView::getMimeType() as #AARRGGBB pieces, a single copied entry also goes out as colour
 * data, and every copy also goes out as text built from the entry templates. All cases share one
 * clipboard, so each refills it before acting, often with a sentinel text that shows whether the
 * command wrote anything.
 */
#include "paletteviewfixture.h"

#include <functional>
#include <string>

using namespace paletteviewtest;

namespace
{

// Clipboard colours, kept apart from the entries a_i = i + 1 of entries().
const unsigned int C = 0xff0000; // colour data
const unsigned int P = 0x00ff00; // first colour of the palette data
const unsigned int Q = 0x0000ff; // second colour of the palette data
const unsigned int D = 0x112233; // default colour
// P and Q as palette data, each written as #AARRGGBB with alpha ff, the same form that copy
// produces.
const QByteArray kPQ = "#ff00ff00#ff0000ff";
// Put on the clipboard before a command, so a command that writes nothing leaves this text behind.
const QString kSentinel = QStringLiteral("left alone");

// The clipboard content a case starts with.
enum class Kind { Color, Palette, Text, Empty };

// payload is read only for Kind::Palette. The text "#ff0000" names the same red as C, so the Text
// cases show that plain text is not taken as a colour.
void fillClipboard(Kind kind, const QByteArray& payload = kPQ)
{
    switch (kind) {
    case Kind::Color:
        setClipboardColor(QColor(255, 0, 0));
        break;
    case Kind::Palette:
        setClipboardPalette(payload);
        break;
    case Kind::Text:
        setClipboardText(QStringLiteral("#ff0000"));
        break;
    case Kind::Empty:
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        break;
    }
}

// An empty selection copies the whole palette. Indices outside the palette are dropped, and if
// every selected index is outside, copy returns false and the sentinel stays. One copied entry
// goes out as colour data plus text, two or more as palette data plus text. The format picks the
// single entry's text: 0 gives #ff8000, 1 gives ff8000, and 7 falls to (255, 128, 0).
TEST(PaletteViewClipboardTest, Copy)
{
    struct Case {
        const char* name;
        std::vector<unsigned int> palette;
        std::set<int> selection;
        int format;
        bool result;
        QString text;
        QByteArray payload; // null: no palette data
        QColor color; // invalid: no colour data
    };
    const Case cases[] = {
        { "whole palette", { 0xff0000, 0x0000ff }, {}, 0, true, "#ff0000, #0000ff", "#ffff0000#ff0000ff",
            QColor() },
        { "one entry, format 0", { 1, 0xff8000 }, { 1 }, 0, true, "#ff8000", QByteArray(),
            QColor(255, 128, 0) },
        { "one entry, format 1", { 1, 0xff8000 }, { 1 }, 1, true, "ff8000", QByteArray(),
            QColor(255, 128, 0) },
        { "one entry, other format", { 1, 0xff8000 }, { 1 }, 7, true, "(255, 128, 0)", QByteArray(),
            QColor(255, 128, 0) },
        { "several entries", { 1, 2, 3, 0xabcdef }, { 1, 3 }, 0, true, "#000002, #abcdef",
            "#ff000002#ffabcdef", QColor() },
        { "one entry and one past the end", { 1, 0xff8000 }, { 1, 5 }, 0, true, "#ff8000", QByteArray(),
            QColor(255, 128, 0) },
        { "negative and past-the-end indices left out", { 1, 2, 3 }, { -4, 0, 2, 9 }, 0, true,
            "#000001, #000003", "#ff000001#ff000003", QColor() },
        { "only past the end copies nothing", { 1, 2 }, { 2, 3 }, 0, false, kSentinel, QByteArray(),
            QColor() },
        { "empty palette", {}, {}, 0, true, "", "", QColor() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(makePalette(c.palette));
        view->setSelected(c.selection);
        view->setColorClipboardFormat(c.format);
        // Set before each copy, so the "only past the end" case expects this text back.
        setClipboardText(kSentinel);
        SignalCounts spies(*view);
        EXPECT_EQ(view->copy(), c.result);
        const QMimeData* data = clipboard();
        EXPECT_EQ(data->text(), c.text);
        EXPECT_EQ(data->hasFormat(PaletteView::getMimeType()), !c.payload.isNull());
        if (!c.payload.isNull()) {
            EXPECT_EQ(data->data(PaletteView::getMimeType()), c.payload);
        }
        EXPECT_EQ(data->hasColor(), c.color.isValid());
        if (c.color.isValid()) {
            EXPECT_EQ(qvariant_cast<QColor>(data->colorData()), c.color);
        }
        // Copying never alters the view: the palette, the selection and both signal counts stay as
        // they were.
        EXPECT_EQ(rgbOf(*view), c.palette);
        EXPECT_EQ(*view->getSelection(), c.selection);
        EXPECT_EQ(spies.palette.count() + spies.selection.count(), 0);
    }
}

// Alpha is written as ff whatever the entry holds, and each channel as its high byte: (0x12ff,
// 0x00ff, 0xabcd, alpha 0) becomes #ff1200ab and (0xff00, 0, 0x0100) becomes #ffff0001. The text
// uses the templates just set, where %r gives the red high byte in decimal: 0x12 is 18 and 0xff is
// 255, joined by ; inside [ and ].
TEST(PaletteViewClipboardTest, CopyWritesOpaqueHighBytesAndUsesTheTemplates)
{
    Pal palette;
    palette.addColor(0x12ff, 0x00ff, 0xabcd, 0);
    palette.addColor(0xff00, 0, 0x0100, 65535);
    const auto view = mainWindowView(palette);
    view->setPaletteClipboardFormat("[", "%r", ";", "]");
    QString header, entry, divider, footer;
    view->getPaletteClipboardFormat(header, entry, divider, footer);
    EXPECT_EQ(QStringList({ header, entry, divider, footer }), QStringList({ "[", "%r", ";", "]" }));
    EXPECT_TRUE(view->copy());
    EXPECT_EQ(clipboard()->data(PaletteView::getMimeType()), QByteArray("#ff1200ab#ffff0001"));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("[18;255]"));
}

// Colour data goes in after each selected entry, or at the end when nothing is selected. Palette
// data takes the place of the selected entry, or is appended. A fixed palette size then cuts the
// palette back to its old length, so 12 entries become 10. The maximum stops further insertions
// without removing entries already there. For example, with four entries, maximum 5 and selection
// {0, 2}, C after entry 0 gives {1, C, 2, 3, 4}, which reaches 5, so the second insertion is
// dropped.
TEST(PaletteViewClipboardTest, Paste)
{
    struct Case {
        const char* name;
        int entries;
        std::set<int> selection;
        bool fix;
        int maximum;
        Kind kind;
        QByteArray payload;
        bool result;
        std::vector<unsigned int> palette;
    };
    // The invalid-piece case appends #ff00ff00nonsense!#00f as the pieces #ff00ff00, nonsense! and
    // #00f. These become P, then black for the piece that does not read, then 0x0000ff for the
    // short last piece. A selection wholly past the end and plain text both return true and change
    // nothing. Empty palette data and an empty clipboard return false.
    const Case cases[] = {
        { "colour after each selected entry", 10, { 2, 5 }, false, 1024, Kind::Color, kPQ, true,
            { 1, 2, 3, C, 4, 5, 6, C, 7, 8, 9, 10 } },
        { "colour, fix size cuts back", 10, { 2, 5 }, true, 1024, Kind::Color, kPQ, true,
            { 1, 2, 3, C, 4, 5, 6, C, 7, 8 } },
        { "colour appended when nothing is selected", 3, {}, false, 1024, Kind::Color, kPQ, true,
            { 1, 2, 3, C } },
        { "colour at the maximum", 4, {}, false, 4, Kind::Color, kPQ, true, { 1, 2, 3, 4 } },
        { "colour with fix size and nothing selected", 3, {}, true, 1024, Kind::Color, kPQ, true,
            { 1, 2, 3 } },
        { "palette in place of the selected entry", 3, { 1 }, false, 1024, Kind::Palette, kPQ, true,
            { 1, P, Q, 3 } },
        { "palette appended when nothing is selected", 2, {}, false, 1024, Kind::Palette, kPQ, true,
            { 1, 2, P, Q } },
        { "palette appended up to the maximum", 2, {}, false, 3, Kind::Palette, kPQ, true, { 1, 2, P } },
        { "palette with fix size", 3, { 0 }, true, 1024, Kind::Palette, kPQ, true, { P, Q, 2 } },
        { "palette longer than the maximum keeps its entries", 6, { 1 }, false, 4, Kind::Color, kPQ, true,
            entries(6) },
        { "full palette keeps its tail", 4, { 0, 2 }, false, 5, Kind::Color, kPQ, true, { 1, C, 2, 3, 4 } },
        { "full palette: each selected entry gets its first colour", 4, { 1, 2 }, false, 4, Kind::Palette,
            kPQ, true, { 1, P, P, 4 } },
        { "invalid piece is black, short last piece is read", 1, {}, false, 1024, Kind::Palette,
            "#ff00ff00nonsense!#00f", true, { 1, P, 0, Q } },
        { "selection only past the end", 3, { 7 }, false, 1024, Kind::Color, kPQ, true, { 1, 2, 3 } },
        { "empty palette data", 3, { 1 }, false, 1024, Kind::Palette, "", false, { 1, 2, 3 } },
        { "plain text is never parsed", 2, { 0 }, false, 1024, Kind::Text, kPQ, true, { 1, 2 } },
        { "empty clipboard", 2, { 0 }, false, 1024, Kind::Empty, kPQ, false, { 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(Pal());
        // The bound first: setPalette does not cut a palette that is longer.
        view->setMaximumPaletteSize(c.maximum);
        view->setPalette(makePalette(entries(c.entries)));
        view->setDefaultColor(Color(static_cast<int>(D), 65535));
        view->setSelected(c.selection);
        view->setFixPaletteSize(c.fix);
        fillClipboard(c.kind, c.payload);
        SignalCounts spies(*view);
        EXPECT_EQ(view->paste(), c.result);
        EXPECT_EQ(rgbOf(*view), c.palette);
        // A successful paste empties the selection with one selection signal; a failed one leaves
        // the selection and the signals alone.
        EXPECT_EQ(*view->getSelection(), c.result ? std::set<int>() : c.selection);
        EXPECT_EQ(spies.selection.count(), c.result ? 1 : 0);
        EXPECT_EQ(spies.palette.count(), c.result ? 1 : 0);
    }
}

// A pasted alpha byte lands in the high byte of 16 bits: 255 becomes 65280, not 65535, and 128
// becomes 32768. The trailing x of the palette data is a piece that does not read, yet it still
// comes in opaque, at 65280.
TEST(PaletteViewClipboardTest, PastedColoursKeepTheirAlpha)
{
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<unsigned int> alpha;
    };
    const Case cases[] = {
        { "opaque colour data", [] { setClipboardColor(QColor(255, 0, 0)); }, { 65280 } },
        { "translucent colour data", [] { setClipboardColor(QColor(255, 0, 0, 128)); }, { 128 * 256 } },
        { "palette data", [] { setClipboardPalette("#80ff0000#ff00ff00x"); }, { 0x80 * 256, 65280, 65280 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(Pal());
        c.fill();
        EXPECT_TRUE(view->paste());
        std::vector<unsigned int> alpha;
        for (const Color& color : view->getPalette()->colors)
            alpha.push_back(color.a);
        EXPECT_EQ(alpha, c.alpha);
    }
}

// Paste changes entries only; palette attributes such as the name carry through.
TEST(PaletteViewClipboardTest, PasteKeepsThePaletteAttributes)
{
    Pal palette = makePalette(entries(3));
    palette.setAttribute(ATTRIBUTE_NAME, "sunset");
    const auto view = mainWindowView(palette);
    view->setSelected({ 1 });
    setClipboardPalette(kPQ);
    EXPECT_TRUE(view->paste());
    EXPECT_EQ(view->getPalette()->getAttribute(ATTRIBUTE_NAME), "sunset");
}

// With nothing selected, copy puts out the whole palette and paste into an empty palette appends
// it, so the four colours come back in order.
TEST(PaletteViewClipboardTest, CopyThenPasteRoundTrip)
{
    const std::vector<unsigned int> rgb = { 0x000000, 0xffffff, 0x123456, 0xfedcba };
    const auto source = mainWindowView(makePalette(rgb));
    ASSERT_TRUE(source->copy());
    const auto target = mainWindowView(Pal());
    ASSERT_TRUE(target->paste());
    EXPECT_EQ(rgbOf(*target), rgb);
}

// Replace keeps the palette's length and writes over the selected entries. Colour data goes on
// each one inside the palette; palette data goes on them in turn, P, Q, P and so on. Every
// selected index takes its turn in ascending order, even one outside the palette. For {-1, 1, 4,
// 7}, -1 uses up P, 1 gets Q, 4 gets P and 7 uses up Q, so only entries 1 and 4 change. The
// selection stays, with no selection signal.
TEST(PaletteViewClipboardTest, Replace)
{
    struct Case {
        const char* name;
        std::set<int> selection;
        Kind kind;
        QByteArray payload;
        bool result;
        std::vector<unsigned int> palette;
    };
    const Case cases[] = {
        { "colour on each selected entry", { 1, 3, 20 }, Kind::Color, kPQ, true, { 1, C, 3, C, 5 } },
        { "palette colours in cycle", { 0, 2, 3 }, Kind::Palette, kPQ, true, { P, 2, Q, P, 5 } },
        { "indices outside the palette take their turn", { -1, 1, 4, 7 }, Kind::Palette, kPQ, true,
            { 1, Q, 3, 4, P } },
        { "nothing selected", {}, Kind::Color, kPQ, false, entries(5) },
        { "empty palette data", { 1 }, Kind::Palette, "", false, entries(5) },
        { "plain text changes nothing", { 1 }, Kind::Text, kPQ, true, entries(5) },
        { "empty clipboard", { 1 }, Kind::Empty, kPQ, false, entries(5) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(makePalette(entries(5)));
        view->setSelected(c.selection);
        fillClipboard(c.kind, c.payload);
        SignalCounts spies(*view);
        EXPECT_EQ(view->replace(), c.result);
        EXPECT_EQ(rgbOf(*view), c.palette);
        EXPECT_EQ(*view->getSelection(), c.selection);
        EXPECT_EQ(spies.palette.count(), c.result ? 1 : 0);
        EXPECT_EQ(spies.selection.count(), 0);
    }
}

// cut_remove removes the selected entries and copies them as text, unless it is passed false.
// deleteA removes them without copying. cut_toBackground copies the entries and sets each to the
// default colour D in place. With a fixed palette size the palette is padded back to four entries
// with D, so deleting 1 and 2 of {1, 2, 3, 4} leaves {1, 4, D, D}. Indices past the end are left
// out; with only such an index, cut_toBackground still returns true but copies and changes
// nothing.
TEST(PaletteViewClipboardTest, CutAndDelete)
{
    enum class Op { Cut, CutWithoutCopy, Delete, CutToBackground };
    struct Case {
        const char* name;
        Op op;
        std::set<int> selection;
        bool fix;
        bool result;
        std::vector<unsigned int> palette;
        QString clipboardText;
    };
    const Case cases[] = {
        { "cut", Op::Cut, { 1 }, false, true, { 1, 3, 4 }, "#000002" },
        { "cut with fix size", Op::Cut, { 1 }, true, true, { 1, 3, 4, D }, "#000002" },
        { "cut several", Op::Cut, { 0, 2 }, false, true, { 2, 4 }, "#000001, #000003" },
        { "cut with an index past the end", Op::Cut, { 1, 9 }, false, true, { 1, 3, 4 }, "#000002" },
        { "cut without copy", Op::CutWithoutCopy, { 1, 2 }, false, true, { 1, 4 }, kSentinel },
        { "delete", Op::Delete, { 1, 2 }, false, true, { 1, 4 }, kSentinel },
        { "delete with fix size", Op::Delete, { 1, 2 }, true, true, { 1, 4, D, D }, kSentinel },
        { "cut to background", Op::CutToBackground, { 1, 3 }, false, true, { 1, D, 3, D },
            "#000002, #000004" },
        { "cut to background past the end", Op::CutToBackground, { 9 }, false, true, { 1, 2, 3, 4 },
            kSentinel },
        { "cut with nothing selected", Op::Cut, {}, false, false, { 1, 2, 3, 4 }, kSentinel },
        { "delete with nothing selected", Op::Delete, {}, false, false, { 1, 2, 3, 4 }, kSentinel },
        { "cut to background with nothing selected", Op::CutToBackground, {}, false, false, { 1, 2, 3, 4 },
            kSentinel },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = mainWindowView(makePalette(entries(4)));
        view->setDefaultColor(Color(static_cast<int>(D), 65535));
        view->setSelected(c.selection);
        view->setFixPaletteSize(c.fix);
        setClipboardText(kSentinel);
        SignalCounts spies(*view);
        bool result = false;
        switch (c.op) {
        case Op::Cut:
            result = view->cut_remove();
            break;
        case Op::CutWithoutCopy:
            result = view->cut_remove(false);
            break;
        case Op::Delete:
            result = view->deleteA();
            break;
        case Op::CutToBackground:
            result = view->cut_toBackground();
            break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(rgbOf(*view), c.palette);
        EXPECT_EQ(clipboard()->text(), c.clipboardText);
        EXPECT_EQ(*view->getSelection(), c.result ? std::set<int>() : c.selection);
        EXPECT_EQ(spies.selection.count(), c.result ? 1 : 0);
        EXPECT_EQ(spies.palette.count(), c.result ? 1 : 0);
    }
}

// The palette data holds only the cut entries, red then blue, each written opaque, and green is
// left.
TEST(PaletteViewClipboardTest, CutPayloadHoldsTheCutEntries)
{
    const auto view = mainWindowView(makePalette({ 0xff0000, 0x00ff00, 0x0000ff }));
    view->setSelected({ 0, 2 });
    ASSERT_TRUE(view->cut_remove());
    EXPECT_EQ(clipboard()->data(PaletteView::getMimeType()), QByteArray("#ffff0000#ff0000ff"));
    EXPECT_EQ(rgbOf(*view), std::vector<unsigned int>({ 0x00ff00 }));
}

} // namespace
