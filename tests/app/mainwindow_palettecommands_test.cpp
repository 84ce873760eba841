// The Palette menu's commands from the window, the way a user reaches them:
// mirrored, inverted and interpolated palettes, the fixed palettes, palette
// sizes, fix size, the default colour, and the generator dialogs with their
// undo steps, over ordinary, one-entry and empty palettes.

#include "mainwindowfixture.h"

#include "fifowatchdog.h"

#include "formats/formatsupport.h"
#include "formats/palettefile.h"
#include "macros/vexilloramacroaction.h"
#include "model/fixedpalettes.h"
#include "testsupport.h"
#include "utils/colorspace.h"
#include "utils/optioncontainer.h"
#include "utils/qt/colorwidgets/colorticksbar.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QTemporaryDir>

#include <map>

namespace apptest
{
namespace
{

using Color = RGBAColor<unsigned int>;

// Drives the main window's Palette menu through its named actions, with the fixture's prompt stub
// (m_prompts) answering dialogs and message boxes and recording each prompt it was asked. Each
// test builds the palette before and the one expected after, either with helpers such as letters
// and colorsOf or from CSV tables of reference colours. install() puts that palette and selection
// in place and clears the history, so that undoable() counts only the steps of the command under
// test. The test then triggers actions and compares colours, attributes, undo position, the latest
// macro step and the prompts, usually undoing at the end to see the palette come back. Answers
// must be queued in m_prompts (buttons, colors, onExec) before the action that uses them.
Palette<unsigned int> letters(int count, const char* name = "letters")
{
    Palette<unsigned int> palette;
    for (int i = 0; i < count; ++i)
        palette.addColor(
            static_cast<unsigned int>(i + 1) * 1000, 500, static_cast<unsigned int>(60000 - i), 65535);
    palette.setAttribute(ATTRIBUTE_NAME, name);
    return palette;
}

// Every test gets a fresh window in SetUp, so settings such as the default colour, the fixed size
// flag or the macro steps never carry over from one test to another.
class PaletteCommandsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = makeWindow();
        // Starts macro recording on the new window, so that commands which record macro steps
        // leave them where lastMacro() and getMacroSystem().getActions() can read them.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "macroRecord"));
    }

    /// Installs palette and selection without undo steps, on an empty history.
    void install(const Palette<unsigned int>& palette, const std::set<int>& selection = {})
    {
        // The second argument is the palette format and the third the file name, as the later
        // checks of getPaletteFormat() and getPaletteFileName() show; here that is format 0 and no
        // file.
        window->setCurrentPalette(palette, 0, QString(), false, false, true);
        // Passes false for the fix size flag and keeps the current maximum, so install() always
        // leaves the palette's size free to change.
        window->setSettings(selection, false, window->getMaximumPaletteSize(), true);
        // Emptying the history last means undoable() is 0 when the command under test runs,
        // whatever the two calls above recorded.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "clearHistory"));
    }

    /// The number of steps Undo can take back.
    int undoable() const { return window->getUndoSystem().getPosition(); }

    // Looks the action up by object name on this window; every name the tests use is one the
    // window has, so the result is used without a check.
    void trigger(const QString& name) { action(*window, name)->trigger(); }

    const Palette<unsigned int>& palette() const { return *window->getPaletteView()->getPalette(); }

    /// Name and parameter of the latest macro step; empty when none.
    std::pair<QString, QString> lastMacro() const
    {
        // Only the last step is compared, so a command that records several steps is judged by its
        // final one.
        const auto& steps = window->getMacroSystem().getActions();
        if (steps.empty())
            return {};
        return { steps.back()->getName(), steps.back()->getParameter() };
    }

    /// The "Set palette size to" entry of size.
    QAction* sizeEntry(int size) const
    {
        return action(*window, QStringLiteral("paletteSize%1Act").arg(size));
    }

    /// Answers the batch convert dialog with these folders and, unless empty, the format of this text.
    void answerBatchConvert(const QString& source, const QString& target, const QString& format = QString())
    {
        // The stub calls this for each dialog it would execute, and the returned value becomes the
        // dialog's result.
        m_prompts->onExec = [source, target, format](QDialog* dialog) {
            auto* sourceEdit = dialog->findChild<QLineEdit*>(QStringLiteral("sourceFolder"));
            auto* targetEdit = dialog->findChild<QLineEdit*>(QStringLiteral("targetFolder"));
            auto* formats = dialog->findChild<QComboBox*>(QStringLiteral("format"));
            EXPECT_TRUE(sourceEdit != nullptr && targetEdit != nullptr && formats != nullptr);
            // When a field is missing the dialog is rejected, so no conversion runs with wrong
            // folders; the EXPECT above has already reported which lookup failed.
            if (sourceEdit == nullptr || targetEdit == nullptr || formats == nullptr)
                return int(QDialog::Rejected);
            sourceEdit->setText(source);
            targetEdit->setText(target);
            // With an empty format the combo box keeps whatever entry the dialog preselected.
            if (!format.isEmpty())
                formats->setCurrentIndex(formats->findText(format));
            return int(QDialog::Accepted);
        };
    }

    std::unique_ptr<VexilloraMainWindow> window;
};

Palette<unsigned int> interpolationSource()
{
    Palette<unsigned int> palette;
    // Columns 1 to 4 of each row hold the source colour's channels; interpolatedByPython reads the
    // expected result from columns 5 to 8 of the same rows.
    for (const QStringList& row : vxtest::readTable(QStringLiteral("pal_gen/interpolate_selected.csv")))
        palette.addColor(row[1].toUInt(), row[2].toUInt(), row[3].toUInt(), row[4].toUInt());
    return palette;
}

Palette<unsigned int> interpolatedByPython()
{
    Palette<unsigned int> palette;
    for (const QStringList& row : vxtest::readTable(QStringLiteral("pal_gen/interpolate_selected.csv")))
        palette.addColor(row[5].toUInt(), row[6].toUInt(), row[7].toUInt(), row[8].toUInt());
    return palette;
}

Palette<unsigned int> colorsOf(std::initializer_list<Color> colors, const char* name = nullptr)
{
    Palette<unsigned int> palette;
    for (const Color& color : colors)
        palette.addColor(color);
    // With no name the palette carries no name attribute, so these rows also check that a command
    // adds no name of its own.
    if (name != nullptr)
        palette.setAttribute(ATTRIBUTE_NAME, name);
    return palette;
}

// One row per command: the palette and selection before, the palette after,
// whether an undo step is recorded, and the macro step.
TEST_F(PaletteCommandsTest, CommandsWithoutDialogs)
{
    const Color a(1000, 2000, 3000, 65535), b(4000, 5000, 6000, 40000), c(7000, 8000, 9000, 0);
    struct Row {
        const char* name;
        QString command;
        Palette<unsigned int> before;
        std::set<int> selection;
        Palette<unsigned int> after;
        bool recorded;
        QString macro;
    };
    // "interpolate neighbours" has nothing between entries 2 and 3, so the colours stay the same
    // but a step is still recorded. The stale rows keep only indices below the palette's length:
    // {0, 300} on three entries leaves the single stop 0, so nothing changes and no step is
    // recorded, while {0, 2, 9} leaves 0 and 2, so entry 1 becomes the midpoint of a and c.
    const Row rows[] = {
        { "append mirrored", "appendMirroredAct", colorsOf({ a, b, c }, "abc"), {},
            colorsOf({ a, b, c, c, b, a }, "abc"), true, "" },
        { "append mirrored, one entry", "appendMirroredAct", colorsOf({ a }), {}, colorsOf({ a, a }), true,
            "" },
        { "append mirrored, empty", "appendMirroredAct", colorsOf({}), {}, colorsOf({}), true, "" },
        { "invert order keeps the name", "invertOrderAct", colorsOf({ a, b, c }, "abc"), { 1 },
            colorsOf({ c, b, a }, "abc"), true, "palette_invert_order" },
        { "invert order, empty", "invertOrderAct", colorsOf({}), {}, colorsOf({}), true,
            "palette_invert_order" },
        { "interpolate 2 and 6 as Python does", "interpolateSelectedAct", interpolationSource(), { 2, 6 },
            interpolatedByPython(), true, "" },
        { "interpolate neighbours", "interpolateSelectedAct", interpolationSource(), { 2, 3 },
            interpolationSource(), true, "" },
        // A selection older than the palette: only the indices it has count.
        { "interpolate a stale selection", "interpolateSelectedAct", colorsOf({ a, b, c }), { 0, 300 },
            colorsOf({ a, b, c }), false, "" },
        { "interpolate on an empty palette", "interpolateSelectedAct", colorsOf({}), { 0, 5 }, colorsOf({}),
            false, "" },
        { "interpolate around a stale index", "interpolateSelectedAct", colorsOf({ a, b, c }), { 0, 2, 9 },
            colorsOf({ a, interpolateColor(a, c, 0.5), c }), true, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        install(row.before, row.selection);
        const int steps = undoable();
        // The macro count is taken before the command, so a command that records nothing is seen
        // as an unchanged count rather than as an old last step.
        const size_t macros = window->getMacroSystem().getActions().size();
        trigger(row.command);
        EXPECT_EQ(palette().colors, row.after.colors);
        EXPECT_EQ(palette().attributes, row.after.attributes);
        EXPECT_EQ(undoable(), steps + (row.recorded ? 1 : 0));
        // An empty macro text marks commands that must add no macro step at all.
        if (row.macro.isEmpty()) {
            EXPECT_EQ(window->getMacroSystem().getActions().size(), macros);
        } else {
            EXPECT_EQ(lastMacro(), std::make_pair(row.macro, QString()));
        }
        // Undo is tried only where a step was recorded; otherwise it would take back nothing of
        // this row, because install() cleared the history.
        if (row.recorded) {
            trigger(QStringLiteral("undoAct"));
            EXPECT_EQ(palette().colors, row.before.colors);
        }
    }
}

// Append mirrored doubles the palette only as far as palette files are read
// back: the largest result opens again, one entry more is refused.
TEST_F(PaletteCommandsTest, AppendMirroredStopsAtWhatPaletteFilesHold)
{
    // half entries double to exactly the limit (with an even limit), while half + 1 entries double
    // to two more than the limit; the expected message gives those numbers as 1048578 against
    // 1048576.
    const std::size_t half = TEXT_PALETTE_COLOR_LIMIT / 2;
    for (const std::size_t entries : { half, half + 1 }) {
        SCOPED_TRACE(entries);
        Palette<unsigned int> before;
        // All entries are one colour, because only the length matters to the refusal.
        before.colors.assign(entries, Color(100, 200, 300, 65535));
        install(before);
        // Clears the prompts left by earlier rounds, so the message check below sees only what
        // this append asked.
        m_prompts->asked.clear();
        trigger(QStringLiteral("appendMirroredAct"));
        // The limit itself is allowed, since the comparison is strictly greater than.
        const bool refused = entries * 2 > TEXT_PALETTE_COLOR_LIMIT;
        EXPECT_EQ(palette().colors.size(), refused ? entries : entries * 2);
        EXPECT_EQ(undoable(), refused ? 0 : 1);
        if (refused) {
            EXPECT_EQ(messages(),
                std::vector<std::string> { "Append mirrored | The palette would have 1048578 colors, more "
                                           "than the 1048576 that Vexillora opens." });
        } else {
            EXPECT_TRUE(messages().empty());
        }
    }
}

TEST_F(PaletteCommandsTest, InvertIsAnEditOfTheFilesPalette)
{
    // Format 1 and a file name make this the palette of an opened file, so invert must count as an
    // edit of that file rather than as a new palette.
    window->setCurrentPalette(letters(3), 1, QStringLiteral("/tmp/letters.gpl"), false, false, true);
    trigger(QStringLiteral("invertOrderAct"));
    // Save palette must write the new order over the file.
    EXPECT_TRUE(window->isPaletteModified());
    EXPECT_EQ(window->getPaletteFileName(), QStringLiteral("/tmp/letters.gpl"));
    EXPECT_EQ(window->getPaletteFormat(), 1);
    trigger(QStringLiteral("undoAct"));
    // Undoing the only edit brings the modified flag back to false, so the window compares against
    // the saved state rather than counting changes.
    EXPECT_FALSE(window->isPaletteModified());
}

// Every command that edits the colours of the file's palette, rather than
// replacing it, keeps what describes the palette: its name and comment in the
// window, and its name in the GIMP file that Save palette writes over.
TEST_F(PaletteCommandsTest, EditsKeepTheNameAndComment)
{
    struct Row {
        const char* command;
        std::set<int> selection;
        const char* before = nullptr; ///< an action triggered first, if any
    };
    const Row rows[] = {
        { "invertOrderAct", {} },
        { "appendMirroredAct", {} },
        { "interpolateSelectedAct", { 0, 3 } },
        { "paletteSize8Act", {} },
        { "brightnessContrastAct", { 1 } },
        { "hueSaturationValueAct", { 1 } },
        { "componentsAct", { 1 } },
        { "tintAct", { 1 } },
        { "gradientTintAct", { 1 } },
        { "blurAct", { 1 } },
        { "sharpenAct", { 1 } },
        { "shiftOrderAct", {} },
        { "sortColorsAct", {} },
        { "resizePaletteAct", {} },
        { "cutAct", { 0, 1, 2, 3 } },
        { "deleteAct", { 2 } },
        { "pasteAct", { 1 }, "copyAct" },
        { "replaceAct", { 1 }, "copyAct" },
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("harbour.gpl"));
    // Accepting every dialog makes the dialog-based commands (brightness, tint, blur and the like)
    // apply their first proposal without further input.
    m_prompts->onExec = [](QDialog*) { return int(QDialog::Accepted); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        Palette<unsigned int> harbour = letters(4, "Harbour at dusk");
        harbour.setAttribute(ATTRIBUTE_COMMENT, "From the pier");
        // Each row starts again from the named, commented four-entry palette tied to the file, so
        // one command's result never feeds the next.
        window->setCurrentPalette(harbour, 1, file, false, false, true);
        window->setSettings(row.selection, false, window->getMaximumPaletteSize(), true);
        // Paste and replace need something on the clipboard, so the row's copy runs first on the
        // same selection.
        if (row.before != nullptr)
            trigger(QString::fromLatin1(row.before));
        trigger(QString::fromLatin1(row.command));
        // Each command must have recorded at least one step; a command that did nothing could keep
        // the attributes without proving anything.
        EXPECT_GT(undoable(), 0);
        EXPECT_EQ(palette().attributes, harbour.attributes);
        trigger(QStringLiteral("savePaletteAct"));
        EXPECT_TRUE(messages().empty());
        // Saving writes over the file as a GIMP palette, and its header line must still carry the
        // original name after the edit.
        EXPECT_TRUE(vxtest::readFile(file).startsWith("GIMP Palette\nName: Harbour at dusk\n"))
            << vxtest::readFile(file).left(40).toStdString();
        // Clearing the history keeps steps from earlier rows out of the next row's count.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "clearHistory"));
    }
}

// The fixed palettes, the rainbows against Python's colorsys.
TEST_F(PaletteCommandsTest, FixedPalettes)
{
    // Rows of the reference table are grouped by the palette size in column 0, which becomes the
    // map key.
    std::map<int, std::vector<QStringList>> rainbows;
    for (const QStringList& row : vxtest::readTable(QStringLiteral("pal_gen/rainbow.csv")))
        rainbows[row[0].toInt()].push_back(row);
    struct Row {
        QString command;
        size_t size;
        QString macro;
    };
    const Row rows[] = {
        { "grayscaleAct", 256, "palette_generate_grayscale" },
        { "extGrayscaleAct", 766, "palette_generate_extgrayscale" },
        { "hueRot256Act", 256, "palette_generate_huerot256" },
        { "hueRot1024Act", 1024, "palette_generate_huerot1024" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command.toStdString());
        // Over an empty palette the fixed palette comes, and Undo takes it back.
        install(Palette<unsigned int>());
        trigger(row.command);
        EXPECT_EQ(palette().colors.size(), row.size);
        trigger(QStringLiteral("undoAct"));
        EXPECT_TRUE(palette().colors.empty());

        // A palette tied to a file (format 1, a path) shows that a fixed palette drops that tie,
        // as the format and name checks below expect.
        window->setCurrentPalette(letters(3), 1, QStringLiteral("/tmp/letters.gpl"), false, false, true);
        const int steps = undoable();
        trigger(row.command);
        ASSERT_EQ(palette().colors.size(), row.size);
        EXPECT_EQ(window->getPaletteFormat(), 0);
        EXPECT_EQ(window->getPaletteFileName(), QString());
        // Made again by the same command at any time: nothing to save.
        EXPECT_FALSE(window->isPaletteModified());
        // The generated palette adds exactly one step on top of whatever setCurrentPalette
        // recorded.
        EXPECT_EQ(undoable(), steps + 1);
        EXPECT_EQ(lastMacro(), std::make_pair(row.macro, QString()));
        if (!row.command.startsWith(QStringLiteral("Rainbow")))
            continue;
        for (const QStringList& reference : rainbows[static_cast<int>(row.size)]) {
            const Color& got = palette().colors[reference[1].toUInt()];
            SCOPED_TRACE(reference[1].toStdString());
            EXPECT_NEAR(got.r, reference[2].toDouble(), 1.0);
            EXPECT_NEAR(got.g, reference[3].toDouble(), 1.0);
            EXPECT_NEAR(got.b, reference[4].toDouble(), 1.0);
        }
    }
    // The reference table must hold rows for exactly two sizes.
    EXPECT_EQ(rainbows.size(), 2u);
}

TEST_F(PaletteCommandsTest, PaletteSizeEntries)
{
    // The grayscale palette's first eight entries must survive the cut to 8, compared entry by
    // entry below.
    install(createGrayscalePalette());
    QAction* eight = sizeEntry(8);
    ASSERT_NE(eight, nullptr);
    eight->trigger();
    ASSERT_EQ(palette().colors.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(palette().colors[i], createGrayscalePalette().colors[i]);
    // The macro step's parameter is the chosen size as decimal text.
    EXPECT_EQ(lastMacro(), std::make_pair(QStringLiteral("palette_set_default_size"), QStringLiteral("8")));

    // Above the maximum palette size (1024), filled with the default colour.
    window->getPaletteView()->setDefaultColor(Color(0x1100, 0x2200, 0x3300, 65535));
    // 2048 is above the maximum palette size, and the entry still sets it; entries 8 to 2047 take
    // the default colour set just above.
    sizeEntry(2048)->trigger();
    ASSERT_EQ(palette().colors.size(), 2048u);
    EXPECT_EQ(palette().colors[8], Color(0x1100, 0x2200, 0x3300, 65535));
    EXPECT_EQ(palette().colors[2047], Color(0x1100, 0x2200, 0x3300, 65535));
    EXPECT_EQ(lastMacro().second, QStringLiteral("2048"));
    // Two steps, one for each size entry, so a single Undo goes back to the eight entries.
    EXPECT_EQ(undoable(), 2);
    trigger(QStringLiteral("undoAct"));
    EXPECT_EQ(palette().colors.size(), 8u);

    // From an empty palette the size entry still gives two entries, filled from nothing but the
    // default colour.
    install(Palette<unsigned int>());
    sizeEntry(2)->trigger();
    EXPECT_EQ(palette().colors.size(), 2u);
}

// The action's check mark, the palette view's flag and the undo history agree.
TEST_F(PaletteCommandsTest, FixPaletteSize)
{
    install(letters(4), { 1 });
    QAction* fix = action(*window, QStringLiteral("fixPaletteSizeAct"));
    // Turning the flag on records both an undo step and a macro step whose parameter is "1";
    // turning it off records "0".
    fix->trigger();
    EXPECT_TRUE(fix->isChecked());
    EXPECT_TRUE(window->getPaletteView()->getFixPaletteSize());
    EXPECT_EQ(lastMacro(), std::make_pair(QStringLiteral("palette_fix_size"), QStringLiteral("1")));
    EXPECT_EQ(undoable(), 1);
    // The selection keeps a step of its own and leaves the flag alone.
    window->setSettings({ 2 }, fix->isChecked(), window->getMaximumPaletteSize(), false);
    EXPECT_TRUE(window->getPaletteView()->getFixPaletteSize());
    // While the size is fixed, commands that lengthen the palette, such as append mirrored, are
    // disabled.
    EXPECT_FALSE(action(*window, QStringLiteral("appendMirroredAct"))->isEnabled());

    fix->trigger();
    EXPECT_FALSE(window->getPaletteView()->getFixPaletteSize());
    EXPECT_EQ(lastMacro().second, QStringLiteral("0"));
    // One Undo takes back the toggle off, and the flag and the check mark both return to on.
    trigger(QStringLiteral("undoAct"));
    EXPECT_TRUE(fix->isChecked());
    EXPECT_TRUE(window->getPaletteView()->getFixPaletteSize());
    trigger(QStringLiteral("undoAct"));
    // Two more Undos pass the selection step and then the toggle on, leaving the flag and the mark
    // off as at the start.
    trigger(QStringLiteral("undoAct"));
    EXPECT_FALSE(fix->isChecked());
    EXPECT_FALSE(window->getPaletteView()->getFixPaletteSize());
}

TEST_F(PaletteCommandsTest, DefaultColour)
{
    install(letters(2));
    window->getPaletteView()->setDefaultColor(Color(0x0100, 0x0200, 0x0300, 65535));
    // No colour is queued in the stub, so the colour prompt goes unanswered and the default colour
    // must stay as set above.
    trigger(QStringLiteral("setDefaultColorAct"));
    EXPECT_EQ(m_prompts->asked.back().kind, QStringLiteral("color"));
    EXPECT_EQ(*window->getPaletteView()->getDefaultColor(), Color(0x0100, 0x0200, 0x0300, 65535));
    // A declined prompt leaves reset_undo as the latest macro step, not a default colour step.
    EXPECT_EQ(lastMacro().first, QStringLiteral("reset_undo"));

    m_prompts->colors.push_back(QColor(10, 20, 30));
    trigger(QStringLiteral("setDefaultColorAct"));
    // An 8-bit channel is scaled by 256, not 257: red 10 gives 2560, green 20 gives 5120 and blue
    // 30 gives 7680.
    EXPECT_EQ(*window->getPaletteView()->getDefaultColor(), Color(2560, 5120, 7680, 65535));
    EXPECT_EQ(
        lastMacro(), std::make_pair(QStringLiteral("palette_set_default_color"), QStringLiteral("#0a141e")));
    const QImage icon
        = action(*window, QStringLiteral("setDefaultColorAct"))->icon().pixmap(16, 16).toImage();
    // The action's icon is painted with the new colour; its centre pixel at (8, 8) must match.
    EXPECT_EQ(icon.pixelColor(8, 8), QColor(10, 20, 30));
}

TEST_F(PaletteCommandsTest, PatternWarnsAboveSixteenEntries)
{
    m_prompts->onExec = [](QDialog*) { return QDialog::Rejected; };
    // Sixteen entries is still at the limit, so the dialog opens directly and is the only prompt.
    install(letters(16));
    trigger(QStringLiteral("repetitionPatternAct"));
    ASSERT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Pattern-based palette generation"));

    install(letters(17));
    m_prompts->asked.clear();
    trigger(QStringLiteral("repetitionPatternAct"));
    ASSERT_EQ(m_prompts->asked.size(), 1u);
    const AskedPrompt& warning = m_prompts->asked[0];
    EXPECT_EQ(warning.icon, QMessageBox::Information);
    EXPECT_EQ(warning.title, QStringLiteral("Size warning"));
    EXPECT_EQ(warning.text,
        QStringLiteral("Please note that applying patterns to palettes yields in very\nbig palettes.\n"
                       "You should test this functionality with smaller palettes first."));
    EXPECT_EQ(warning.buttons, QMessageBox::Ok | QMessageBox::Cancel);

    // With Ok queued, the third trigger asks the warning (index 1) and then opens the dialog
    // (index 2), so three prompts add up since the last clear.
    m_prompts->buttons.push_back(QMessageBox::Ok);
    trigger(QStringLiteral("repetitionPatternAct"));
    ASSERT_EQ(m_prompts->asked.size(), 3u);
    EXPECT_EQ(m_prompts->asked[2].kind, QStringLiteral("exec"));
}

TEST_F(PaletteCommandsTest, InterpolatingSelectedSeedsTheDialog)
{
    std::vector<ColorTicksBar::Tick> seeded;
    m_prompts->onExec = [&seeded](QDialog* dialog) {
        seeded = *dialog->findChild<ColorTicksBar*>()->getTicks();
        return QDialog::Rejected;
    };
    const Palette<unsigned int> ten = letters(10);
    // Packs the top 8 bits of each 16-bit channel into an opaque 0xAARRGGBB value; for letters'
    // entry 0 that is red 1000 >> 8 = 3, green 1 and blue 234.
    const auto rgb
        = [](const Color& c) { return 0xFF000000u | (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8); };
    struct Row {
        const char* name;
        Palette<unsigned int> palette;
        std::set<int> selection;
        std::vector<std::pair<int, unsigned int>> ticks; // empty: no dialog
    };
    // The seeded ticks are the first and last entries plus the selected ones, in index order. A
    // one-entry palette gives a single tick at 0, and a stale or empty selection opens no dialog
    // at all.
    const Row rows[] = {
        { "entry 0 of ten", ten, { 0 }, { { 0, rgb(ten.colors[0]) }, { 9, rgb(ten.colors[9]) } } },
        { "middle entries", ten, { 3, 5 },
            { { 0, rgb(ten.colors[0]) }, { 3, rgb(ten.colors[3]) }, { 5, rgb(ten.colors[5]) },
                { 9, rgb(ten.colors[9]) } } },
        { "one entry", letters(1), { 0 }, { { 0, rgb(ten.colors[0]) } } },
        { "stale selection", ten, { 10, 40 }, {} },
        { "empty palette", Palette<unsigned int>(), { 0 }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        install(row.palette, row.selection);
        m_prompts->asked.clear();
        seeded.clear();
        trigger(QStringLiteral("interpolateSelectedExtAct"));
        // Where no ticks are expected, no prompt of any kind may be shown.
        if (row.ticks.empty()) {
            EXPECT_TRUE(m_prompts->asked.empty());
            continue;
        }
        ASSERT_EQ(m_prompts->asked.size(), 1u);
        EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Generate palette by interpolation"));
        ASSERT_EQ(seeded.size(), row.ticks.size());
        for (size_t i = 0; i < seeded.size(); ++i) {
            EXPECT_EQ(seeded[i].index, row.ticks[i].first);
            EXPECT_EQ(seeded[i].color, row.ticks[i].second);
            EXPECT_EQ(seeded[i].colorSpace, 0);
            EXPECT_EQ(seeded[i].function, 0);
        }
    }
}

// The seeded dialog's proposal is kept with one undo step; Undo brings the
// palette back.
TEST_F(PaletteCommandsTest, InterpolatingSelectedAcceptsAndUndoes)
{
    const Palette<unsigned int> ten = letters(10);
    install(ten, { 4 });
    Palette<unsigned int> previewed;
    // The palette is captured while the dialog is open, so previewed is the proposal shown, before
    // OK confirms it.
    m_prompts->onExec = [&](QDialog*) {
        previewed = palette();
        return QDialog::Accepted;
    };
    trigger(QStringLiteral("interpolateSelectedExtAct"));
    // Ticks at 0, 4 and 9 of the 256-cell scale give ten entries at size 256.
    ASSERT_EQ(previewed.colors.size(), 10u);
    EXPECT_EQ(palette().colors, previewed.colors);
    // Only the high 8 bits of the selected entry are kept through the interpolation, so the
    // comparison shifts both sides by 8.
    EXPECT_EQ(previewed.colors[4].r >> 8, ten.colors[4].r >> 8);
    EXPECT_EQ(undoable(), 1);
    EXPECT_EQ(lastMacro().first, QStringLiteral("interpolation"));
    trigger(QStringLiteral("undoAct"));
    EXPECT_EQ(palette().colors, ten.colors);
}

// Long palettes keep their length with the selected colours on their entries
// and the blends between them; Undo brings the palette back.
TEST_F(PaletteCommandsTest, InterpolatingSelectedKeepsLongPalettes)
{
    // The dialog is accepted unchanged, so the result is the proposal seeded from the selection.
    m_prompts->onExec = [](QDialog*) { return QDialog::Accepted; };
    struct Row {
        const char* name;
        int entries;
        std::set<int> selection;
    };
    const Row rows[] = {
        { "258 entries", 258, { 100, 200 } },
        { "766 entries", 766, { 100, 700 } },
        { "65536 entries", 65536, { 100, 700, 65000 } },
    };
    // Drops the low 8 bits of each channel and forces full alpha, which is the precision an
    // interpolated stop keeps.
    const auto high
        = [](const Color& c) { return Color(c.r >> 8 << 8, c.g >> 8 << 8, c.b >> 8 << 8, 65535); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Palette<unsigned int> before = createHuePalette(row.entries);
        install(before, row.selection);
        trigger(QStringLiteral("interpolateSelectedExtAct"));
        const std::vector<Color>& after = palette().colors;
        ASSERT_EQ(after.size(), before.colors.size());
        // The stops are the selection plus the first and last entries; for 258 entries and {100,
        // 200} that is 0, 100, 200 and 257.
        std::vector<int> stops(row.selection.begin(), row.selection.end());
        stops.insert(stops.begin(), 0);
        stops.push_back(row.entries - 1);
        for (const int stop : stops)
            EXPECT_EQ(after[stop], high(before.colors[stop])) << stop;
        // Half-way between two stops lies the mean of their colours, in 8 bits.
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            const int a = stops[i];
            const int b = stops[i + 1];
            // Pairs an odd distance apart, such as 200 and 257, have no entry exactly half-way and
            // are skipped.
            if ((b - a) % 2 != 0)
                continue;
            const Color& middle = after[(a + b) / 2];
            const Color from = high(before.colors[a]);
            const Color to = high(before.colors[b]);
            SCOPED_TRACE(a);
            // The mean is taken of the 8-bit colours and compared in 8 bits, with a tolerance of
            // one for rounding.
            EXPECT_NEAR(middle.r >> 8, (from.r + to.r) / 2 >> 8, 1);
            EXPECT_NEAR(middle.g >> 8, (from.g + to.g) / 2 >> 8, 1);
            EXPECT_NEAR(middle.b >> 8, (from.b + to.b) / 2 >> 8, 1);
        }
        EXPECT_EQ(undoable(), 1);
        trigger(QStringLiteral("undoAct"));
        EXPECT_EQ(palette().colors, before.colors);
    }
}

// Each generator from its menu entry: the first proposal is previewed, OK
// keeps it with one undo step, Cancel brings the palette back; over ordinary,
// one-entry and empty palettes, the last after select all and cut.
TEST_F(PaletteCommandsTest, GeneratorsAcceptAndCancel)
{
    struct Generator {
        QString command;
        QString title;
        bool dependsOnPalette;
    };
    const Generator generators[] = {
        { "genInterpolationAct", "Generate palette by interpolation", false },
        { "genCosiniAct", "Generate cosinus palette", false },
        { "persianRasterAct", "Persian raster", true },
        { "repetitionPatternAct", "Pattern-based palette generation", true },
    };
    struct Start {
        const char* name;
        int entries;
    };
    // The third start has five entries that select all and cut turn into an empty palette, so the
    // generators are tried on an empty palette that carries an unsaved edit.
    for (const Start& start : { Start { "eight", 8 }, Start { "one", 1 }, Start { "empty after cut", 5 } }) {
        for (const Generator& generator : generators) {
            for (const bool accept : { true, false }) {
                SCOPED_TRACE(std::string(start.name) + " " + generator.command.toStdString()
                    + (accept ? " ok" : " cancel"));
                install(letters(start.entries));
                if (std::string(start.name) == "empty after cut") {
                    trigger(QStringLiteral("selectAllAct"));
                    trigger(QStringLiteral("cutAct"));
                    ASSERT_TRUE(palette().colors.empty());
                    // The cut is an edit, which the new palette would replace.
                    m_prompts->buttons = { QMessageBox::Discard };
                }
                // before is taken after the cut, so Cancel and Undo must return to the empty
                // palette, not to the five entries.
                const Palette<unsigned int> before = palette();
                const int steps = undoable();
                Palette<unsigned int> previewed;
                QString title;
                m_prompts->onExec = [&](QDialog* dialog) {
                    title = dialog->windowTitle();
                    previewed = palette();
                    return accept ? QDialog::Accepted : QDialog::Rejected;
                };
                trigger(generator.command);
                EXPECT_EQ(title, generator.title);
                // Generators that work from the current palette propose nothing from an empty one;
                // the others propose colours whatever the palette.
                if (generator.dependsOnPalette && before.colors.empty())
                    EXPECT_TRUE(previewed.colors.empty());
                else
                    EXPECT_FALSE(previewed.colors.empty());
                if (accept) {
                    EXPECT_EQ(palette().colors, previewed.colors);
                    EXPECT_EQ(undoable(), steps + 1);
                    // After OK one step was added; undoing it must give the same palette as Cancel
                    // leaves, which the shared check below tests.
                    trigger(QStringLiteral("undoAct"));
                }
                EXPECT_EQ(palette().colors, before.colors);
            }
        }
    }
}

// Batch conversion: a folder of palette files into another folder and format,
// with a summary of what was left out; the current palette is not touched.
TEST_F(PaletteCommandsTest, BatchConvertFromTheWindow)
{
    QTemporaryDir in;
    QTemporaryDir out;
    OptionContainer options;
    // a.gpl and b.pal are readable palettes in two formats, and c.gpl has a GIMP extension but not
    // its content, so two of the three convert.
    exportPalette(createGrayscalePalette(), in.filePath("a.gpl").toStdString(), PaletteFormat::Gimp, options);
    exportPalette(letters(7), in.filePath("b.pal").toStdString(), PaletteFormat::Microsoft, options);
    vxtest::writeFile(in.filePath("c.gpl"), "This is no GIMP palette.\n");
    install(letters(2));

    // Fractint is chosen, so each converted file takes the .map extension under its own base name.
    answerBatchConvert(in.path(), out.path(), QStringLiteral("Fractint (*.map)"));
    trigger(QStringLiteral("batchConvertAct"));
    ASSERT_EQ(m_prompts->asked.size(), 2u);
    EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Batch convert palettes"));
    EXPECT_EQ(m_prompts->asked[1].icon, QMessageBox::Information);
    EXPECT_EQ(m_prompts->asked[1].title, QStringLiteral("Batch convert palettes"));
    // The summary must not be shown while the busy cursor is still up.
    EXPECT_FALSE(m_prompts->asked[1].busy) << "the summary comes with the ordinary cursor";
    EXPECT_TRUE(m_prompts->asked[1].text.startsWith(QStringLiteral("2 of 3 palettes converted.\nc.gpl: ")))
        << m_prompts->asked[1].text.toStdString();
    EXPECT_EQ(importPalette(out.filePath("a.map").toStdString(), PaletteFormat::Fractint).colors,
        createGrayscalePalette().colors);
    EXPECT_EQ(importPalette(out.filePath("b.map").toStdString(), PaletteFormat::Fractint).colors.size(), 7u);
    // Converting other files leaves the window's palette and its history untouched.
    EXPECT_EQ(palette().colors, letters(2).colors);
    EXPECT_EQ(undoable(), 0);

    m_prompts->asked.clear();
    // When the dialog is rejected no summary follows, so only the dialog itself was asked.
    m_prompts->onExec = [](QDialog*) { return QDialog::Rejected; };
    trigger(QStringLiteral("batchConvertAct"));
    EXPECT_EQ(m_prompts->asked.size(), 1u);
}

// Names with palettes' extensions that are no files are listed with what they
// are, at once: opening the named pipe would wait for a writer.
TEST_F(PaletteCommandsTest, BatchConvertListsNamesThatAreNoFiles)
{
    QTemporaryDir in;
    QTemporaryDir out;
    OptionContainer options;
    exportPalette(letters(3), in.filePath("a.gpl").toStdString(), PaletteFormat::Gimp, options);
    // The pipe and the socket carry palette extensions, so they are found among the candidates
    // alongside a.gpl.
    const vxtest::FifoWatchdog fifo(in.filePath("pipe.map"));
    vxtest::makeUnixSocket(in.filePath("socket.pal"));
    answerBatchConvert(in.path(), out.path());
    trigger(QStringLiteral("batchConvertAct"));
    // The watchdog on the pipe must not have fired.
    EXPECT_FALSE(fifo.fired());
    EXPECT_EQ(messages(),
        std::vector<std::string> { "Batch convert palettes | 1 of 3 palettes converted.\npipe.map: It is a "
                                   "named pipe, not a file.\nsocket.pal: It is a socket, not a file." });
    // Only the real palette is written; with no format chosen it keeps the .gpl name.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList { "a.gpl" });
}

// A link among the palettes that leads to a folder is listed; a missing
// destination folder is said once, not for each palette.
TEST_F(PaletteCommandsTest, BatchConvertListsLinksToFoldersAndSaysAMissingFolderOnce)
{
    QStringList many;
    // Twelve palettes, p00.gpl to p11.gpl, so a message repeated per palette would show up as many
    // lines rather than one.
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("p%1.gpl").arg(i, 2, 10, QLatin1Char('0'));
    const struct {
        const char* name;
        QStringList palettes; ///< GIMP palettes of the source folder
        bool folderLink; ///< folder.gpl in the source folder leads to the destination folder
        QString destination;
        QString summary; ///< "<target>" for the destination folder
        QStringList written;
    } rows[] = {
        { "a link among the palettes to a folder", { "a.gpl" }, true, "<target>",
            "Batch convert palettes | 1 of 2 palettes converted.\nfolder.gpl: It is a folder, not a file.",
            { "a.map" } },
        { "a missing destination folder", many, false, "<target>/missing",
            "Batch convert palettes | The folder <target>/missing does not exist.", {} },
    };
    // Each row uses its own folders, so the link and the written files of one row do not reach the
    // other.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir in;
        QTemporaryDir out;
        OptionContainer options;
        for (const QString& name : row.palettes)
            exportPalette(letters(3), in.filePath(name).toStdString(), PaletteFormat::Gimp, options);
        if (row.folderLink) {
            // The link is named like a palette but leads to the destination folder; it is listed
            // as a folder and not converted.
            ASSERT_TRUE(QFile::link(out.path(), in.filePath("folder.gpl")));
        }
        // The placeholder is replaced both here and in the expected summary, since the real
        // temporary path is only known at run time.
        const QString destination = QString(row.destination).replace(QStringLiteral("<target>"), out.path());
        answerBatchConvert(in.path(), destination, QStringLiteral("Fractint (*.map)"));
        m_prompts->asked.clear();
        trigger(QStringLiteral("batchConvertAct"));
        EXPECT_EQ(messages(),
            std::vector<std::string> {
                QString(row.summary).replace(QStringLiteral("<target>"), out.path()).toStdString() });
        EXPECT_EQ(
            QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), row.written);
    }
}

} // namespace
} // namespace apptest
