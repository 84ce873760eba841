// The Edit menu's palette commands through the main window: what each one does to
// the palette and the selection, the undo steps it leaves and the macro steps.
#include "mainwindowfixture.h"

#include "macros/vexilloramacroaction.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QApplication>
#include <QClipboard>
#include <QMetaObject>
#include <QMimeData>
#include <QTest>

#include <string>
#include <vector>

namespace apptest
{
namespace
{

using Color = RGBAColor<unsigned int>;

// Entry i of the starting palettes: distinct, opaque, 16-bit channels.
Color entry(int i)
{
    // Entry i has red i * 20, green 100 and blue 200 - i * 10, each in the high byte; entry 3 is
    // (60, 100, 170), which is #ff3c64aa on the clipboard, and blue stays positive up to the 20
    // entries used here.
    return Color(static_cast<unsigned int>(i * 20) << 8, 100u << 8,
        static_cast<unsigned int>(200 - i * 10) << 8, 65535);
}

// Clipboard colours carry the QColor's alpha × 256: 65280 when opaque.
const Color kClipColor(10u << 8, 20u << 8, 30u << 8, 65280);
// The two colours the payload "#ffff0000#ff0000ff" is expected to paste as: red, then blue, each
// with the clipboard alpha.
const Color kPayloadP(255u << 8, 0, 0, 65280);
const Color kPayloadQ(0, 0, 255u << 8, 65280);
// What the colour dialog gives for QColor(1, 2, 3): fully opaque, unlike colours read from the
// clipboard.
const Color kPicked(1u << 8, 2u << 8, 3u << 8, 65535);
// The opaque black that a cut under fix size appends to keep the palette's length.
const Color kDefault(0, 0, 0, 65535);

// A palette spelled as entry numbers; -1 c, -2 p, -3 q, -4 the picked colour, -5 the default colour.
std::vector<Color> spelled(const std::vector<int>& codes)
{
    std::vector<Color> colors;
    for (int code : codes) {
        switch (code) {
        case -1:
            colors.push_back(kClipColor);
            break;
        case -2:
            colors.push_back(kPayloadP);
            break;
        case -3:
            colors.push_back(kPayloadQ);
            break;
        case -4:
            colors.push_back(kPicked);
            break;
        case -5:
            colors.push_back(kDefault);
            break;
        default:
            colors.push_back(entry(code));
        }
    }
    return colors;
}

// Codes 0 .. n - 1, spelling an untouched palette of n entries; n of zero or less gives an empty
// list.
std::vector<int> upTo(int n)
{
    std::vector<int> codes;
    for (int i = 0; i < n; ++i)
        codes.push_back(i);
    return codes;
}

enum class Clip { Empty, Colour, Payload };

void setClipboard(Clip clip)
{
    // An empty clipboard leaves paste and replace nothing to insert, so those rows expect no
    // change.
    if (clip == Clip::Empty) {
        QApplication::clipboard()->clear();
        return;
    }
    // setMimeData hands ownership of `mime` to the clipboard, so it is not deleted here.
    auto* mime = new QMimeData;
    if (clip == Clip::Colour)
        mime->setColorData(QColor(10, 20, 30));
    else
        mime->setData(PaletteView::getMimeType(), QByteArray("#ffff0000#ff0000ff"));
    QApplication::clipboard()->setMimeData(mime);
}

// The names of the recorded macro steps, in recording order.
std::vector<QString> macroNames(const VexilloraMainWindow& window)
{
    std::vector<QString> names;
    for (const VexilloraMacroAction* step : window.getMacroSystem().getActions())
        names.push_back(step->getName());
    return names;
}

struct EditCase {
    const char* name;
    const char* slot;
    int size; // entries 0 .. size - 1
    std::set<int> selection;
    // Passed to setSettings: when set, cut keeps the palette length by appending kDefault, and
    // paste drops the entries pushed past the old length.
    bool fixSize;
    Clip clip;
    bool pickColour; // the colour dialog answers kPicked, else it is cancelled
    std::vector<int> expected; // spelled palette afterwards
    std::set<int> selectionAfter;
    // Number of undo steps the command leaves; the test undoes this many and then redoes them.
    int undoSteps;
    const char* macro; // "" when none
};

class MainWindowEditTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        freshWindow();
    }

    // The old window goes first: both would share the default database connection.
    void freshWindow()
    {
        window.reset();
        window = makeWindow();
        // Starts macro recording, so every command run afterwards shows up in macroNames.
        QMetaObject::invokeMethod(window.get(), "macroRecord");
    }

    void install(int size, const std::set<int>& selection, bool fixSize)
    {
        Palette<unsigned int> palette;
        palette.colors = spelled(upTo(size));
        window->setCurrentPalette(palette, 0, QString(), false, false, true);
        // The selection and the fix-size flag are applied after the palette is set, so they refer
        // to the installed entries.
        window->setSettings(selection, fixSize, window->getMaximumPaletteSize(), true);
    }

    void run(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), slot)); }

    std::vector<Color> colors() const { return window->getPaletteView()->getPalette()->colors; }
    std::set<int> selection() const { return *window->getPaletteView()->getSelection(); }

    std::unique_ptr<VexilloraMainWindow> window;
};

TEST_F(MainWindowEditTest, PaletteCommandsAsTable)
{
    // Worked rows: cutting entries 3 and 7 of ten leaves eight entries and two undo steps, the
    // palette change and the selection clear. Pasting a colour with 2 and 5 selected inserts it
    // after each, giving 12 entries, or 10 under fix size, where 8 and 9 are dropped. Pasting the
    // payload with entry 1 selected puts P, Q where 1 was. Replace cycles the payload over 0, 2
    // and 3 as P, Q, P and skips indices past the end. A delete that selects only an index past
    // the end still records two steps and a macro.
    const std::vector<EditCase> cases = {
        { "cut with nothing selected", "cut", 10, {}, false, Clip::Empty, false, upTo(10), {}, 0, "" },
        { "cut two of ten", "cut", 10, { 3, 7 }, false, Clip::Empty, false, { 0, 1, 2, 4, 5, 6, 8, 9 }, {}, 2,
            "cut" },
        { "cut with fix size", "cut", 4, { 1 }, true, Clip::Empty, false, { 0, 2, 3, -5 }, {}, 2, "cut" },
        { "delete one", "deleteA", 4, { 1 }, false, Clip::Empty, false, { 0, 2, 3 }, {}, 2, "delete" },
        { "delete with nothing selected", "deleteA", 4, {}, false, Clip::Empty, false, upTo(4), {}, 0, "" },
        { "delete past the end only", "deleteA", 3, { 7 }, false, Clip::Empty, false, upTo(3), {}, 2,
            "delete" },
        { "paste colour after two", "paste", 10, { 2, 5 }, false, Clip::Colour, false,
            { 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, 9 }, {}, 2, "paste" },
        { "paste colour with fix size", "paste", 10, { 2, 5 }, true, Clip::Colour, false,
            { 0, 1, 2, -1, 3, 4, 5, -1, 6, 7 }, {}, 2, "paste" },
        { "paste colour with nothing selected", "paste", 3, {}, false, Clip::Colour, false, { 0, 1, 2, -1 },
            {}, 2, "paste" },
        { "paste payload in place of one", "paste", 3, { 1 }, false, Clip::Payload, false, { 0, -2, -3, 2 },
            {}, 2, "paste" },
        { "paste payload with nothing selected", "paste", 2, {}, false, Clip::Payload, false,
            { 0, 1, -2, -3 }, {}, 2, "paste" },
        { "paste from an empty clipboard", "paste", 3, { 1 }, false, Clip::Empty, false, upTo(3), { 1 }, 0,
            "" },
        { "replace with payload in cycle", "replace", 4, { 0, 2, 3 }, false, Clip::Payload, false,
            { -2, 1, -3, -2 }, { 0, 2, 3 }, 1, "replace" },
        { "replace with colour", "replace", 3, { 1 }, false, Clip::Colour, false, { 0, -1, 2 }, { 1 }, 1,
            "replace" },
        { "replace skips indices past the end", "replace", 3, { 1, 9 }, false, Clip::Colour, false,
            { 0, -1, 2 }, { 1, 9 }, 1, "replace" },
        { "replace with nothing selected", "replace", 3, {}, false, Clip::Colour, false, upTo(3), {}, 0, "" },
        { "replace from an empty clipboard", "replace", 3, { 1 }, false, Clip::Empty, false, upTo(3), { 1 },
            0, "" },
        { "edit two", "edit", 4, { 1, 2 }, false, Clip::Empty, true, { 0, -4, -4, 3 }, { 1, 2 }, 1, "edit" },
        { "edit cancelled", "edit", 4, { 1, 2 }, false, Clip::Empty, false, upTo(4), { 1, 2 }, 0, "" },
        { "edit with nothing selected", "edit", 4, {}, false, Clip::Empty, true, upTo(4), {}, 0, "" },
        { "edit past the end only", "edit", 4, { 6 }, false, Clip::Empty, true, upTo(4), { 6 }, 0, "" },
    };
    for (const EditCase& row : cases) {
        SCOPED_TRACE(row.name);
        freshWindow();
        install(row.size, row.selection, row.fixSize);
        setClipboard(row.clip);
        if (row.pickColour)
            m_prompts->colors.push_back(QColor(1, 2, 3));
        // Kept so the palette can be compared again after every step has been undone.
        const std::vector<Color> before = colors();

        run(row.slot);

        EXPECT_EQ(colors(), spelled(row.expected));
        EXPECT_EQ(selection(), row.selectionAfter);
        EXPECT_EQ(window->getUndoSystem().size(), row.undoSteps);
        const std::vector<QString> expectedMacros
            = std::string(row.macro).empty() ? std::vector<QString>() : std::vector<QString> { row.macro };
        EXPECT_EQ(macroNames(*window), expectedMacros);
        // The palette counts as modified exactly when the command left undo steps.
        EXPECT_EQ(window->isPaletteModified(), row.undoSteps > 0);

        // Undoing every step gives back the palette and the selection; redoing gives the result.
        for (int i = 0; i < row.undoSteps; ++i)
            run("undo");
        // After undoing every step the original selection also returns, including rows whose
        // command cleared it.
        EXPECT_EQ(colors(), before);
        EXPECT_EQ(selection(), row.selection);
        for (int i = 0; i < row.undoSteps; ++i)
            run("redo");
        EXPECT_EQ(colors(), spelled(row.expected));
        EXPECT_EQ(selection(), row.selectionAfter);
    }
}

// The window's action bound to the key sequence (fails the test when there is none or several).
QAction* actionFor(const VexilloraMainWindow& window, const QKeySequence& keys)
{
    // Only the window's direct child actions are searched; when there is no match the function
    // returns nullptr, and when there are several it returns the last one.
    QAction* found = nullptr;
    int count = 0;
    for (QAction* candidate : window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (candidate->shortcut() == keys) {
            found = candidate;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << keys.toString().toStdString();
    return found;
}

TEST_F(MainWindowEditTest, DoubleClickedEditIsOneUndoableStepLikeEdit)
{
    // The Edit command is expected to be the one bound to Ctrl+E.
    const QKeySequence editKeys(QStringLiteral("Ctrl+E"));
    for (const bool doubleClick : { true, false }) {
        SCOPED_TRACE(doubleClick ? "double-click" : "Edit...");
        freshWindow();
        install(20, {}, false);
        m_prompts->colors.push_back(QColor(1, 2, 3));
        PaletteView* view = window->getPaletteView();
        // Entry 18: second row, third column of 16 cells of 12 pixels, 2 apart, after 1 of padding.
        const QPoint cell(1 + 2 * 14 + 6, 1 + 14 + 6);
        // A real double-click arrives as press, release, double-click, release; the first
        // press selects the entry.
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, cell);
        if (doubleClick) {
            QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, cell);
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, cell);
        } else {
            // The Edit... case selects the entry with the same click and then uses the command
            // through its shortcut.
            actionFor(*window, editKeys)->trigger();
        }
        std::vector<int> edited = upTo(20);
        // Only entry 18, the one under the click, takes the picked colour.
        edited[18] = -4;
        EXPECT_EQ(colors(), spelled(edited));
        EXPECT_EQ(selection(), std::set<int>({ 18 }));
        // The click's selection step, then the edit's.
        EXPECT_EQ(window->getUndoSystem().size(), 2);
        EXPECT_EQ(macroNames(*window), std::vector<QString>({ QStringLiteral("edit") }));
        EXPECT_TRUE(window->isPaletteModified());

        // Uses the platform's first standard Undo binding; one undo removes only the edit, so the
        // click's selection of 18 stays and the palette is no longer modified.
        actionFor(*window, QKeySequence::keyBindings(QKeySequence::Undo).value(0))->trigger();
        EXPECT_EQ(colors(), spelled(upTo(20)));
        EXPECT_EQ(selection(), std::set<int>({ 18 }));
        EXPECT_FALSE(window->isPaletteModified());

        actionFor(*window, QKeySequence::keyBindings(QKeySequence::Redo).value(0))->trigger();
        EXPECT_EQ(colors(), spelled(edited));
        EXPECT_TRUE(window->isPaletteModified());
    }
}

TEST_F(MainWindowEditTest, CutOfTwoUndoesPaletteFirstThenSelection)
{
    install(10, { 3, 7 }, false);
    // Cut leaves two undo steps; they are undone one at a time below, palette first, then
    // selection.
    run("cut");
    ASSERT_EQ(colors().size(), 8u);
    run("undo");
    EXPECT_EQ(colors(), spelled(upTo(10)));
    EXPECT_TRUE(selection().empty());
    run("undo");
    EXPECT_EQ(selection(), (std::set<int> { 3, 7 }));
    // The clipboard holds the two cut entries.
    const QByteArray payload = QApplication::clipboard()->mimeData()->data(PaletteView::getMimeType());
    // Entry 3 (60, 100, 170) gives #ff3c64aa and entry 7 (140, 100, 130) gives #ff8c6482, in
    // selection order with alpha ff.
    EXPECT_EQ(payload, QByteArray("#ff3c64aa#ff8c6482"));
}

TEST_F(MainWindowEditTest, CopyPayloadsAsTable)
{
    struct CopyCase {
        const char* name;
        std::set<int> selection;
        QByteArray payload; // empty: no palette data
        QString text;
        bool colour;
    };
    // With nothing selected or everything selected the whole palette is copied as payload and
    // text; a single selected entry goes out as a colour and its text, with no palette payload.
    const std::vector<CopyCase> cases = {
        { "whole palette", {}, "#ffff0000#ff0000ff", "#ff0000, #0000ff", false },
        { "both selected", { 0, 1 }, "#ffff0000#ff0000ff", "#ff0000, #0000ff", false },
        { "one selected", { 1 }, QByteArray(), "#0000ff", true },
    };
    for (const CopyCase& row : cases) {
        SCOPED_TRACE(row.name);
        freshWindow();
        Palette<unsigned int> palette;
        palette.addColor(255u << 8, 0, 0, 65535);
        palette.addColor(0, 0, 255u << 8, 65535);
        window->setCurrentPalette(palette, 0, QString(), false, false, true);
        window->setSettings(row.selection, false, window->getMaximumPaletteSize(), true);
        // The clipboard is cleared first so whatever it holds afterwards comes from copy alone.
        QApplication::clipboard()->clear();

        run("copy");

        const QMimeData* mime = QApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        EXPECT_EQ(mime->data(PaletteView::getMimeType()), row.payload);
        EXPECT_EQ(mime->text(), row.text);
        EXPECT_EQ(mime->hasColor(), row.colour);
        // Copy records a macro step but no undo step and leaves the palette unmodified.
        EXPECT_EQ(macroNames(*window), std::vector<QString> { "copy" });
        EXPECT_EQ(window->getUndoSystem().size(), 0);
        EXPECT_FALSE(window->isPaletteModified());
        // Paste becomes possible at once.
        EXPECT_TRUE(action(*window, "pasteAct")->isEnabled());
    }
}

TEST_F(MainWindowEditTest, CopyThenPasteRoundTripsThePayload)
{
    Palette<unsigned int> palette;
    palette.addColor(255u << 8, 0, 0, 65535);
    palette.addColor(0, 0, 255u << 8, 65535);
    window->setCurrentPalette(palette, 0, QString(), false, false, true);
    // With nothing selected, copy takes the whole palette and paste appends it, giving four
    // entries; the two pasted ones carry the clipboard alpha 65280, not 65535.
    run("copy");
    run("paste");
    EXPECT_EQ(colors(),
        (std::vector<Color> {
            Color(255u << 8, 0, 0, 65535), Color(0, 0, 255u << 8, 65535), kPayloadP, kPayloadQ }));
}

TEST_F(MainWindowEditTest, UndoAndRedoOnEmptyHistoryChangeNothing)
{
    run("copy"); // one macro step and no undo step
    const std::vector<Color> before = colors();
    // Recorded "undo" and "redo" steps move the macro position, so it shows they were logged
    // although the history had nothing to undo or redo.
    run("undo");
    EXPECT_EQ(window->getMacroSystem().getPosition(), 0);
    run("redo");
    EXPECT_EQ(window->getMacroSystem().getPosition(), 1);
    EXPECT_EQ(colors(), before);
    EXPECT_EQ(window->getUndoSystem().size(), 0);
    EXPECT_FALSE(window->isPaletteModified());
}

TEST_F(MainWindowEditTest, PasteRecoloursAnIndexedImage)
{
    install(4, { 1 }, false);
    VXImage image(4, 3, VXImage::MODE_INDEXED_8BIT, nullptr, *window->getPaletteView()->getPalette());
    window->setCurrentImage(&image, QString(), false, true);
    // The selection is set again after the image is installed, so paste inserts the clipboard
    // colour after entry 1: 0, 1, c, 2, 3.
    window->setSettings({ 1 }, false, window->getMaximumPaletteSize(), true);
    setClipboard(Clip::Colour);
    run("paste");
    ASSERT_NE(window->getCurrentImage(), nullptr);
    EXPECT_EQ(window->getCurrentImage()->palette.colors, spelled({ 0, 1, -1, 2, 3 }));
    // The "*" in the title shows that the image was marked as changed by the paste.
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("*")));
}

} // namespace
} // namespace apptest
