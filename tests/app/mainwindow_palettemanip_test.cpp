// The palette manipulation commands as a user reaches them: each from its
// Palette menu entry, with the extremes of an empty palette, a palette of one
// entry and everything cut, each undone; and sorting with an image open, one
// undo step of palette and remapped image that leaves the picture as it was.

#include "mainwindowfixture.h"

#include "dialogs/palettedialog.h"
#include "macros/vexilloramacroaction.h"
#include "model/vximage.h"
#include "pal_manip/componentmanip.h"
#include "pal_manip/huesaturationvalue.h"
#include "pal_manip/palettefilter.h"
#include "pal_manip/palettesize.h"
#include "pal_manip/shiftorder.h"
#include "pal_manip/sortcolors.h"
#include "pal_manip/tint.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QDialog>
#include <QImage>
#include <QSettings>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace
{

using apptest::MainWindowTest;
using Color = RGBAColor<unsigned int>;

/// What a command's dialog is given and what it makes of it.
struct Inputs {
    // A copy, taken before the command runs, of the palette the view shows; the expected result is
    // computed from it, so later edits in the window cannot change it.
    Palette<unsigned int> palette;
    // Selected entry indices; commands whose settings say sel_only:1 pass this set to their
    // manipulation, the others pass an empty set.
    std::set<int> selection;
    Color defaultColor;
    // The window's maximum palette size when the snapshot was taken; none of the result lambdas in
    // this file read it.
    int maximumSize;
};

// One Palette menu command: how to reach it, what its dialog must show and record, and how to
// compute the palette it should leave.
struct Command {
    const char* name;
    QString action; ///< text of the Palette menu entry
    QString title; ///< the dialog's window title
    QString id; ///< settings id: the macro step
    QString settings; ///< applied in the dialog before it is accepted
    // Calls the manipulation function directly with the values the settings string spells out, so
    // a mismatch points at the path from dialog to function rather than at the colour maths.
    std::function<Palette<unsigned int>(const Inputs&)> result;
};

const std::vector<Command>& commands()
{
    // Built on the first call and shared by every test in this file; each entry's settings string
    // and its result lambda must describe the same operation.
    static const std::vector<Command> all {
        { "HueSaturationValue", "hueSaturationValueAct", "Hue / saturation / value", "hue_saturation_value",
            "hue:40\nsaturation:-10\nvalue:5\ncolorize:0\nsel_only:1\n",
            [](const Inputs& in) {
                // colorize:0 becomes false, and sel_only:1 limits the change to the selected
                // entries.
                return adjustHueSaturationValue(in.palette, 40, -10, 5, false, in.selection);
            } },
        { "Tint", "tintAct", "Tint", "tint", "color:#336699\nopacity:60\nsel_only:0\n",
            [](const Inputs& in) {
                // The 8-bit channels of #336699 are scaled by 0x100, so 0x33 becomes 0x3300; alpha
                // stays full, and sel_only:0 gives an empty selection.
                return tintPalette(in.palette, Color(0x3300, 0x6600, 0x9900, 65535), 60, {});
            } },
        { "GradientTint", "gradientTintAct", "Gradient tint", "gradienttint",
            "color1:#ff0000\nopacity1:10\ncolor2:#0000ff\nopacity2:90\nmode:4\nsel_only:0\nindex1:1\n",
            [](const Inputs& in) {
                GradientTint gradient;
                gradient.beginColor = Color(0xff00, 0, 0, 65535);
                gradient.endColor = Color(0, 0, 0xff00, 65535);
                gradient.beginOpacity = 10;
                gradient.endOpacity = 90;
                gradient.space = COLORSPACE_LCH;
                // Keeps the begin index inside small palettes: six entries give min(1, 4) = 1, one
                // entry gives min(1, 0) = 0, and an empty palette also gives 0.
                gradient.beginIndex
                    = std::min(1, std::max(static_cast<int>(in.palette.colors.size()) - 2, 0));
                // The last entry, but at least 1: six entries give 5, while one entry or none give
                // 1.
                gradient.endIndex = std::max(static_cast<int>(in.palette.colors.size()) - 1, 1);
                return gradientTintPalette(in.palette, gradient, {});
            } },
        { "Components", "componentsAct", "Component manipulation", "component_manipulation",
            "mode:9\ncomp1:0\ncomp2:-30\ncomp3:20\ncomp4:0\nwrap:1\nsel_only:1\n",
            [](const Inputs& in) {
                // The four offsets follow comp1 to comp4 of the settings, and wrap:1 becomes true.
                return manipulateComponents(
                    in.palette, COLORSPACE_HSV, { 0, -30, 20, 0 }, true, in.selection);
            } },
        { "Blur", "blurAct", "Blur palette", "blur",
            "value:2\nmode:3\nmethod:1\ncomp1:2\ncomp2:2\ncomp3:2\ncomp4:2\nwrap:1\nsel_only:0\n",
            [](const Inputs& in) {
                // Every component uses a radius of 2, and sel_only:0 gives an empty selection.
                return filterPalette(in.palette, PaletteFilterKind::Blur, COLORSPACE_LAB, FILTER_GAUSS, true,
                    { 2, 2, 2, 2 }, {});
            } },
        { "Sharpen", "sharpenAct", "Sharpen palette", "sharpen",
            "value:1\nmode:0\nmethod:0\ncomp1:1\ncomp2:1\ncomp3:1\ncomp4:1\nwrap:0\nsel_only:1\n",
            [](const Inputs& in) {
                // Unlike Blur, this one keeps to the selection and does not wrap.
                return filterPalette(in.palette, PaletteFilterKind::Sharpen, COLORSPACE_RGB, FILTER_LINEAR,
                    false, { 1, 1, 1, 1 }, in.selection);
            } },
        { "ShiftOrder", "shiftOrderAct", "Shift order", "shift_order", "offset:-1\n",
            [](const Inputs& in) {
                // For an empty palette the expected shift is 0, not -1.
                return shiftPaletteOrder(in.palette, in.palette.colors.empty() ? 0 : -1);
            } },
        { "SortColors", "sortColorsAct", "Sort colors", "sort_colors",
            "comp1:0\ncomp2:100\ncomp3:0\ncomp4:0\nmode:0\ninvert:1\n",
            [](const Inputs& in) {
                // Only the sorted palette is compared here; the index mapping returned with it is
                // checked in SortRemapsTheImageInOneUndoStep.
                return sortPaletteColors(in.palette, COLORSPACE_RGB, { 0, 100, 0, 0 }, true).palette;
            } },
        { "PaletteSize", "resizePaletteAct", "Resize the palette", "set_palette_size",
            "extension_method:2\nreduction_method:1\nsize:5\n",
            [](const Inputs& in) {
                // The default colour comes from the view at snapshot time, so the expected palette
                // uses whatever default the window had.
                return resizePalette(in.palette, 5, EXTEND_BACKGROUND_GAPS, REDUCE_AVERAGE, in.defaultColor);
            } },
    };
    return all;
}

// Six opaque entries with distinct channel values, black among them, so sorting and filtering
// visibly reorder or change them.
Palette<unsigned int> sixColors()
{
    Palette<unsigned int> palette;
    palette.addColor(0x1000, 0x2000, 0x3000, 0xffff);
    palette.addColor(0xf000, 0x0100, 0x7f00, 0xffff);
    palette.addColor(0x8000, 0x8080, 0x7f7f, 0xffff);
    palette.addColor(0x4444, 0xcccc, 0x0000, 0xffff);
    palette.addColor(0x0000, 0x0000, 0x0000, 0xffff);
    palette.addColor(0xfe00, 0xfd00, 0xfc00, 0xffff);
    palette.setAttribute(ATTRIBUTE_NAME, "six");
    return palette;
}

constexpr int WIDTH = 6;
constexpr int HEIGHT = 3;

/// Palette index of pixel i: every entry of a six-entry palette is used.
unsigned int indexAt(int i)
{
    // Each row is a permutation of 0..5 that moves one step per row: row 0 gives 0, 5, 4, 3, 2, 1,
    // and row 1 starts at (30 + 1) % 6 = 1, then (35 + 1) % 6 = 0.
    return static_cast<unsigned int>((i * 5 + i / WIDTH) % 6);
}

VXImage* makeImage(int mode, const Palette<unsigned int>& palette)
{
    const int count = WIDTH * HEIGHT;
    if (mode == VXImage::MODE_INDEXED_8BIT) {
        // Rows padded to a multiple of 4 bytes.
        const int stride = (WIDTH + 3) / 4 * 4;
        // For WIDTH 6 the stride is (6 + 3) / 4 * 4 = 8, and calloc leaves the two padding bytes
        // at the end of each row zero.
        auto* bytes = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(stride * HEIGHT), 1));
        for (int i = 0; i < count; ++i)
            bytes[(i / WIDTH) * stride + i % WIDTH] = static_cast<unsigned char>(indexAt(i));
        return new VXImage(WIDTH, HEIGHT, VXImage::MODE_INDEXED_8BIT, bytes, palette);
    }
    if (mode == VXImage::MODE_INDEXED_32BIT) {
        auto* words = static_cast<unsigned int*>(std::malloc(sizeof(unsigned int) * count));
        for (int i = 0; i < count; ++i)
            words[i] = indexAt(i);
        return new VXImage(WIDTH, HEIGHT, VXImage::MODE_INDEXED_32BIT, words, palette);
    }
    if (mode == VXImage::MODE_CONTINUOUS) {
        auto* values = static_cast<float*>(std::malloc(sizeof(float) * count));
        // Index 0 becomes 0.25 * 65536 / 6, about 2731, and index 5 becomes 5.25 * 65536 / 6 =
        // 57344.
        for (int i = 0; i < count; ++i)
            values[i] = (static_cast<float>(indexAt(i)) + 0.25f) * 65536.0f / 6.0f;
        return new VXImage(WIDTH, HEIGHT, VXImage::MODE_CONTINUOUS, values, palette);
    }
    // Any other mode, such as MODE_RGB, gets a 6 by 3 picture in a single colour, with no palette
    // indices.
    QImage picture(WIDTH, HEIGHT, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 200, 30));
    return new VXImage(new QImage(picture));
}

// Reads the rendered colours row by row through getQImage in the same way for every mode, so tests
// can compare what the user sees before and after.
std::vector<QRgb> shownPixels(const VXImage& image)
{
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            pixels.push_back(image.getQImage()->pixel(x, y));
    return pixels;
}

/// The palette index of every pixel of an indexed image.
std::vector<unsigned int> indices(const VXImage& image)
{
    std::vector<unsigned int> out;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The 8-bit mode reads bytes from the QImage scan lines; every other mode is read as
            // 32-bit words from data with rows exactly width entries long, so callers skip
            // continuous images.
            if (image.mode == VXImage::MODE_INDEXED_8BIT)
                out.push_back(image.getQImage()->constScanLine(y)[x]);
            else
                out.push_back(static_cast<const unsigned int*>(image.data)[y * image.width + x]);
        }
    }
    return out;
}

class PaletteManipCommandsTest : public MainWindowTest
{
protected:
    /// A window with sixColors (and an image of mode unless 0), entries 1 and 4 selected,
    /// nothing to undo.
    std::unique_ptr<VexilloraMainWindow> prepareWindow(int mode)
    {
        auto window = makeWindow();
        if (mode != 0) {
            // Mode 0 skips the image, so only the palette is set.
            std::unique_ptr<VXImage> image(makeImage(mode, sixColors()));
            window->setCurrentImage(image.get(), QString(), false, true);
        }
        window->setCurrentPalette(sixColors(), 0, QString(), false, false, true);
        // Selects entries 1 and 4, the entries the selection-only commands then keep to, and keeps
        // the window's own maximum size.
        window->setSettings({ 1, 4 }, false, window->getMaximumPaletteSize(), true);
        return window;
    }

    Inputs inputs(const VexilloraMainWindow& window) const
    {
        PaletteView* view = window.getPaletteView();
        // Each pointer is dereferenced into a value member, so the snapshot stays as it was after
        // the command changes the view.
        return { *view->getPalette(), *view->getSelection(), *view->getDefaultColor(),
            window.getMaximumPaletteSize() };
    }

    /// In place of the dialog's exec: applies settings, then answers.
    void scriptDialog(const QString& settings, bool accept)
    {
        // Captures by value because the lambda runs later, when the window execs the dialog, after
        // this function has returned.
        m_prompts->onExec = [settings, accept](QDialog* dialog) {
            auto* paletteDialog = qobject_cast<PaletteDialog*>(dialog);
            // EXPECT rather than ASSERT, because gtest's fatal assertions compile only in
            // functions returning void and this lambda returns the dialog result.
            EXPECT_NE(paletteDialog, nullptr);
            EXPECT_TRUE(
                paletteDialog->applySettingsString(paletteDialog->getSettingsID() + " 2.0.0\n" + settings));
            return accept ? QDialog::Accepted : QDialog::Rejected;
        };
    }
};

TEST_F(PaletteManipCommandsTest, EachCommandFromThePaletteMenu)
{
    // Each command gets a fresh window, so undo history, macro steps and prompt counts start from
    // zero.
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        auto window = prepareWindow(VXImage::MODE_INDEXED_8BIT);
        // Recording starts before the menu entry fires, so the accepted command must appear as
        // exactly one macro step named by its settings id.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "macroRecord"));
        const Inputs before = inputs(*window);
        scriptDialog(command.settings, true);
        QAction* entry = action(*window, command.action);
        ASSERT_NE(entry, nullptr);
        // With an 8-bit indexed image open, every command's menu entry must be enabled.
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();

        // Exactly one prompt, the dialog itself, with no question before it.
        ASSERT_EQ(m_prompts->asked.size(), 1u);
        EXPECT_EQ(m_prompts->asked[0].title, command.title);
        const Palette<unsigned int> expected = command.result(before);
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, expected.colors);
        EXPECT_EQ(window->getUndoSystem().size(), 1);
        const std::vector<VexilloraMacroAction*>& steps = window->getMacroSystem().getActions();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0]->getName(), command.id);

        // Undo and redo each switch the palette between the snapshot and the expected result.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "undo"));
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, before.palette.colors);
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "redo"));
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, expected.colors);
    }
}

TEST_F(PaletteManipCommandsTest, CancelKeepsThePalette)
{
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        // A 32-bit indexed image is open, so a rejected dialog must leave its rendered pixels
        // untouched as well as the palette.
        auto window = prepareWindow(VXImage::MODE_INDEXED_32BIT);
        const std::vector<QRgb> pixels = shownPixels(*window->getCurrentImage());
        scriptDialog(command.settings, false);
        action(*window, command.action)->trigger();
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, sixColors().colors);
        EXPECT_EQ(shownPixels(*window->getCurrentImage()), pixels);
        // A rejected dialog records no undo step.
        EXPECT_EQ(window->getUndoSystem().size(), 0);
    }
}

// What a user can reach: an empty palette, a palette of one entry, and everything selected and cut.
TEST_F(PaletteManipCommandsTest, Extremes)
{
    struct Start {
        const char* name;
        std::function<void(VexilloraMainWindow&)> prepare;
        int undoSteps; ///< steps the preparation recorded
    };
    // The OneEntry lambda captures this palette by reference, so it must outlive the loops below.
    Palette<unsigned int> one;
    one.addColor(0x1234, 0x5678, 0x9abc, 0xffff);
    const Start starts[] = {
        { "EmptyPalette",
            [](VexilloraMainWindow& window) {
                window.setCurrentPalette(Palette<unsigned int>(), 0, QString(), false, false, true);
                // An empty selection to match the empty palette.
                window.setSettings({}, false, window.getMaximumPaletteSize(), true);
            },
            0 },
        { "OneEntry",
            [&one](VexilloraMainWindow& window) {
                window.setCurrentPalette(one, 0, QString(), false, false, true);
                window.setSettings({ 0 }, false, window.getMaximumPaletteSize(), true);
            },
            0 },
        { "EverythingCut",
            [](VexilloraMainWindow& window) {
                // Selects all six entries of sixColors and cuts them; the cut records its own undo
                // step, hence the -1.
                action(window, QStringLiteral("selectAllAct"))->trigger();
                action(window, QStringLiteral("cutAct"))->trigger();
                ASSERT_TRUE(window.getPaletteView()->getPalette()->colors.empty());
            },
            -1 },
    };
    for (const Start& start : starts) {
        for (const Command& command : commands()) {
            SCOPED_TRACE(testing::Message() << start.name << " " << command.name);
            QSettings().clear(); // no last settings of the run before
            auto window = prepareWindow(VXImage::MODE_INDEXED_8BIT);
            start.prepare(*window);
            // Counting from the current size includes the cut's step, so each command must add
            // exactly one.
            const int stepsBefore = window->getUndoSystem().size();
            const Inputs before = inputs(*window);
            scriptDialog(command.settings, true);
            action(*window, command.action)->trigger();
            // The result lambdas handle the degenerate sizes themselves, for example
            // GradientTint's indices 0 and 1 for an empty palette.
            EXPECT_EQ(window->getPaletteView()->getPalette()->colors, command.result(before).colors);
            EXPECT_EQ(window->getUndoSystem().size(), stepsBefore + 1);
            ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "undo"));
            EXPECT_EQ(window->getPaletteView()->getPalette()->colors, before.palette.colors);
            // Only EverythingCut has a negative count: after the command is undone, a second undo
            // removes the cut and brings back sixColors.
            if (start.undoSteps < 0) {
                ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "undo")); // the cut
                EXPECT_EQ(window->getPaletteView()->getPalette()->colors, sixColors().colors);
            }
        }
    }
}

// Sorting moves the entries and the image's indices with them: the picture looks the same, and one
// undo brings palette and image back together.
TEST_F(PaletteManipCommandsTest, SortRemapsTheImageInOneUndoStep)
{
    const Palette<unsigned int> before = sixColors();
    // Computed once with the parameters the scripted settings give, comp2 at 100 and inverted, and
    // reused for each mode.
    const SortedPalette sorted = sortPaletteColors(before, COLORSPACE_RGB, { 0, 100, 0, 0 }, true);
    // The continuous mode is included even though its menu entry is disabled; the slot is invoked
    // directly below.
    for (int mode : { VXImage::MODE_INDEXED_8BIT, VXImage::MODE_INDEXED_32BIT, VXImage::MODE_CONTINUOUS }) {
        SCOPED_TRACE(mode);
        auto window = prepareWindow(mode);
        const std::vector<QRgb> pixels = shownPixels(*window->getCurrentImage());
        std::vector<unsigned int> oldIndices;
        if (mode != VXImage::MODE_CONTINUOUS)
            oldIndices = indices(*window->getCurrentImage());
        scriptDialog(QStringLiteral("comp2:100\ninvert:1\n"), true);
        // The slot: the menu entry is disabled for a continuous image.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "paletteSortColors"));

        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, sorted.palette.colors);
        // The image carries the same sorted palette as the view.
        EXPECT_EQ(window->getCurrentImage()->palette.colors, sorted.palette.colors);
        EXPECT_EQ(window->getCurrentImage()->mode, mode);
        // Remapping keeps every pixel's colour, because each index moves with its entry.
        EXPECT_EQ(shownPixels(*window->getCurrentImage()), pixels);
        if (mode != VXImage::MODE_CONTINUOUS) {
            const std::vector<unsigned int> newIndices = indices(*window->getCurrentImage());
            // Each pixel's new index is the sorted position of its old entry, looked up through
            // indexMapping.
            for (std::size_t i = 0; i < oldIndices.size(); ++i)
                EXPECT_EQ(newIndices[i], static_cast<unsigned int>(sorted.indexMapping[oldIndices[i]])) << i;
        }
        EXPECT_EQ(window->getUndoSystem().size(), 1);

        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "undo"));
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, before.colors);
        EXPECT_EQ(window->getCurrentImage()->palette.colors, before.colors);
        EXPECT_EQ(shownPixels(*window->getCurrentImage()), pixels);
        if (mode != VXImage::MODE_CONTINUOUS) {
            EXPECT_EQ(indices(*window->getCurrentImage()), oldIndices);
        }
        // After one undo there is nothing left to undo, so palette and image came back in a single
        // step.
        EXPECT_FALSE(window->getUndoSystem().canUndo());

        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "redo"));
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, sorted.palette.colors);
        EXPECT_EQ(shownPixels(*window->getCurrentImage()), pixels);
        // Redo restores both in that same single step.
        EXPECT_FALSE(window->getUndoSystem().canRedo());
    }
}

// The last settings come back through the one rule for settings texts: numbers of any digits are
// clamped by the controls, a value that is no number leaves the dialog as if nothing was stored.
TEST_F(PaletteManipCommandsTest, LastSettingsAreClampedOrRefusedWhenTheDialogOpens)
{
    // Clears the settings, optionally stores a settings text under the hue/saturation/value key,
    // opens that dialog and returns the settings text it shows before it is rejected.
    const auto shownSettings = [this](const QString& stored) {
        QSettings().clear();
        if (!stored.isEmpty())
            QSettings().setValue(QStringLiteral("dialog_hue_saturation_value_settings"), stored);
        auto window = prepareWindow(0);
        QString shown;
        // Runs synchronously inside invokeMethod below, so shown is written before the enclosing
        // lambda returns.
        m_prompts->onExec = [&shown](QDialog* dialog) {
            shown = qobject_cast<PaletteDialog*>(dialog)->getSettingsString();
            return int(QDialog::Rejected);
        };
        EXPECT_TRUE(QMetaObject::invokeMethod(window.get(), "paletteManipulateHueSaturationValue"));
        // The dialog is rejected, so the palette stays sixColors whatever was stored.
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, sixColors().colors);
        return shown;
    };
    // With nothing stored the dialog shows its defaults; a refused text must lead to exactly this.
    const QString fresh = shownSettings(QString());
    ASSERT_FALSE(fresh.isEmpty());
    struct Row {
        const char* name;
        QString stored;
        QString shown;
    };
    // Too large numbers are pinned to the control limits: hue to 180, saturation to -100 and
    // colorize to 0, while value 7 and sel_only 1 are in range and kept.
    const Row rows[] = {
        { "clamped",
            "hue:99999999999999999999\nsaturation:-99999999999\nvalue:7\ncolorize:99999999999\nsel_only:1\n",
            "hue:180\nsaturation:-100\nvalue:7\ncolorize:0\nsel_only:1\n" },
        { "refused for an exponent", "hue:12\nsaturation:1e2\n", fresh },
        { "refused for NaN", "hue:nan\nvalue:3\n", fresh },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shownSettings(row.stored), row.shown);
    }
}

// The preview shows the sorted palette while the image keeps its colours; cancel brings the
// palette back. With an RGB image there are no indices: the palette alone changes.
TEST_F(PaletteManipCommandsTest, SortPreviewCancelAndRGB)
{
    auto window = prepareWindow(VXImage::MODE_INDEXED_8BIT);
    const std::vector<QRgb> pixels = shownPixels(*window->getCurrentImage());
    std::vector<QRgb> previewPixels;
    Palette<unsigned int> preview;
    // Runs while the dialog is open: applies the settings, captures the previewed palette and
    // pixels, then rejects.
    m_prompts->onExec = [&](QDialog* dialog) {
        qobject_cast<PaletteDialog*>(dialog)->applySettingsString(
            QStringLiteral("sort_colors 2.0.0\ncomp1:100\n"));
        preview = *window->getPaletteView()->getPalette();
        previewPixels = shownPixels(*window->getCurrentImage());
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "paletteSortColors"));
    // The preview matches an uninverted sort on the first component.
    EXPECT_EQ(preview.colors,
        sortPaletteColors(sixColors(), COLORSPACE_RGB, { 100, 0, 0, 0 }, false).palette.colors);
    // The preview leaves the image's rendered pixels unchanged.
    EXPECT_EQ(previewPixels, pixels);
    // Rejecting restores the palette and records nothing.
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, sixColors().colors);
    EXPECT_EQ(shownPixels(*window->getCurrentImage()), pixels);
    EXPECT_EQ(window->getUndoSystem().size(), 0);

    // An RGB image has no indices, so accepting the sort changes only the palette and adds one
    // undo step.
    auto rgbWindow = prepareWindow(VXImage::MODE_RGB);
    const std::vector<QRgb> rgbPixels = shownPixels(*rgbWindow->getCurrentImage());
    scriptDialog(QStringLiteral("comp1:100\n"), true);
    ASSERT_TRUE(QMetaObject::invokeMethod(rgbWindow.get(), "paletteSortColors"));
    EXPECT_EQ(rgbWindow->getPaletteView()->getPalette()->colors,
        sortPaletteColors(sixColors(), COLORSPACE_RGB, { 100, 0, 0, 0 }, false).palette.colors);
    EXPECT_EQ(shownPixels(*rgbWindow->getCurrentImage()), rgbPixels);
    EXPECT_EQ(rgbWindow->getUndoSystem().size(), 1);
}

} // namespace
