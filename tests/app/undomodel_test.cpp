// Random operation sequences against small reference models of the undo history and of the macro
// step list: after every operation the real objects must agree with the model.
#include "mainwindowfixture.h"

#include "app/vexilloraundoaction.h"
#include "app/vexilloraundosystem.h"
#include "macros/vexilloramacroaction.h"
#include "macros/vexilloramacrosystem.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QLabel>
#include <QStatusBar>
#include <QtGlobal>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace apptest
{
namespace
{

// The history test runs twice this many operations; the window and macro tests run this many.
constexpr int kOperations = 300;
// A history of 19 steps is the longest that survives: adding a 20th removes the oldest.
constexpr int kMostSteps = 19; // the history is cut when it reaches 20

/// Drops the history's debug traces while alive: hundreds of operations would flood the log.
class QuietDebug
{
public:
    // Keeps the handler that was installed before, so non-debug messages still reach it and it
    // comes back on destruction.
    QuietDebug() { s_previous = qInstallMessageHandler(&QuietDebug::handle); }
    ~QuietDebug() { qInstallMessageHandler(s_previous); }
    QuietDebug(const QuietDebug&) = delete;
    QuietDebug& operator=(const QuietDebug&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Only QtDebugMsg is dropped; warnings and worse go on to the previous handler when there
        // is one.
        if (type != QtDebugMsg && s_previous != nullptr)
            s_previous(type, context, text);
    }
    // Static because a QtMessageHandler is a plain function pointer with no object through which
    // to reach a member.
    static QtMessageHandler s_previous;
};
QtMessageHandler QuietDebug::s_previous = nullptr;

/// Uniform integer in [low, high].
int pick(std::mt19937& random, int low, int high)
{
    // Both ends are inclusive: pick(random, 0, 2) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(low, high)(random);
}

// ---------------------------------------------------------------------------------------------
// The history alone, with probe steps that journal their calls.

/// What the probes did, in call order: "u<id>" for undo, "r<id>" for redo.
struct ProbeLog {
    std::vector<std::string> calls;
    // Lets the test check that the history deletes exactly the steps it drops, no more and no
    // fewer.
    int alive = 0; ///< probes not yet deleted
};

/// A step that journals its calls; ids that are a multiple of 5 refuse to be undone or redone.
class ProbeAction : public VexilloraUndoAction
{
public:
    ProbeAction(ProbeLog& log, int id)
        : VexilloraUndoAction(nullptr)
        , m_log(log)
        , m_id(id)
    {
        ++m_log.alive;
    }
    ~ProbeAction() override { --m_log.alive; }
    bool undo() override
    {
        m_log.calls.push_back("u" + std::to_string(m_id));
        // Returning false tells the history the step failed; the call is journalled either way.
        return !refuses(m_id);
    }
    bool redo() override
    {
        m_log.calls.push_back("r" + std::to_string(m_id));
        return !refuses(m_id);
    }
    // Ids 5, 10, 15 and so on refuse, so refusals turn up regularly in the random sequence.
    static bool refuses(int id) { return id % 5 == 0; }

private:
    ProbeLog& m_log;
    int m_id;
};

/// Reference history: each step is the list of probe ids it runs (one, or a combined group).
struct HistoryModel {
    // Each inner list is one history step; a group lists its probe ids in the order they were
    // added.
    std::vector<std::vector<int>> steps;
    // Number of steps done: steps[0 .. position - 1] can be undone, and steps[position ..] can be
    // redone.
    int position = 0;
    bool open = false;
    int nested = 0; ///< begins inside the open group not yet ended
    // Probes added while a group is open; they count as alive before the group becomes a step.
    std::vector<int> openIds;

    // A new step drops every redoable step first, then trims from the oldest. Example: 19 steps at
    // position 19 plus one more gives 20, the oldest goes, and 19 remain at position 19.
    void add(std::vector<int> ids)
    {
        steps.resize(static_cast<size_t>(position));
        steps.push_back(std::move(ids));
        ++position;
        while (static_cast<int>(steps.size()) > kMostSteps)
            removeOldest();
    }
    void removeOldest()
    {
        if (steps.empty())
            return;
        steps.erase(steps.begin());
        // Clamped at zero: with every step already undone, dropping the oldest leaves the position
        // at 0.
        position = std::max(position - 1, 0);
    }
    /// Expected answer; appends the expected journal entries.
    bool undo(std::vector<std::string>& calls)
    {
        // Returns false only when there is nothing to undo; a refused undo still returns true but
        // leaves the position where it was.
        if (position == 0)
            return false;
        const std::vector<int>& ids = steps[static_cast<size_t>(position - 1)];
        bool done = true;
        // A group is undone newest first, and every member is called even after one refuses.
        // Example: the group {4, 5, 6} journals u6 u5 u4, and because 5 refuses the position stays
        // put.
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            calls.push_back("u" + std::to_string(*it));
            done = done && !ProbeAction::refuses(*it);
        }
        if (done)
            --position;
        return true;
    }
    bool redo(std::vector<std::string>& calls)
    {
        if (position == static_cast<int>(steps.size()))
            return false;
        bool done = true;
        // Redo runs a group oldest first, with the same rule: all members are called, and any
        // refusal keeps the position.
        for (int id : steps[static_cast<size_t>(position)]) {
            calls.push_back("r" + std::to_string(id));
            done = done && !ProbeAction::refuses(id);
        }
        if (done)
            ++position;
        return true;
    }
    int alive() const
    {
        // Open-group probes count as alive with the stored steps, because the history owns both.
        int count = static_cast<int>(openIds.size());
        for (const auto& ids : steps)
            count += static_cast<int>(ids.size());
        return count;
    }
};

TEST(UndoSystemModel, RandomOperationsMatchTheModel)
{
    QuietDebug quiet;
    ProbeLog log;
    std::vector<std::string> expectedCalls;
    HistoryModel model;
    // A fixed seed makes every run take the same sequence, so a failure's operation number can be
    // reproduced.
    std::mt19937 random(20261214);
    int nextId = 1;
    int longest = 0; ///< most steps seen in the history
    {
        VexilloraUndoSystem history;
        for (int op = 0; op < kOperations * 2; ++op) {
            const int roll = pick(random, 0, 99);
            std::string name;
            // The shares of the rolls are add 45, undo 18, redo 15, begin 6, end 8, removeOldest 6
            // and reset 2 in a hundred.
            if (roll < 45) {
                name = "add";
                const int id = nextId++;
                history.addUndoAction(new ProbeAction(log, id));
                // Inside an open group a new probe joins the group instead of becoming a step of
                // its own.
                if (model.open)
                    model.openIds.push_back(id);
                else
                    model.add({ id });
            } else if (roll < 63) {
                name = "undo";
                EXPECT_EQ(history.undo(), model.undo(expectedCalls));
            } else if (roll < 78) {
                name = "redo";
                EXPECT_EQ(history.redo(), model.redo(expectedCalls));
            } else if (roll < 84) {
                name = "begin";
                history.beginCombinedAction(nullptr);
                // Inside a group still open, the group goes on: a part of a command
                // grouping its own steps.
                if (model.open) {
                    ++model.nested;
                } else {
                    model.open = true;
                    model.openIds.clear();
                }
            } else if (roll < 92) {
                name = "end";
                // An end inside nested begins only closes one nesting level; the outermost end
                // turns the open group into one step, even when that group holds no probe. An end
                // with no open group adds nothing.
                history.endCombinedAction();
                if (model.nested > 0) {
                    --model.nested;
                } else {
                    if (model.open)
                        model.add(model.openIds);
                    model.open = false;
                    model.openIds.clear();
                }
            } else if (roll < 98) {
                name = "removeOldest";
                history.removeOldest();
                model.removeOldest();
            } else {
                name = "reset";
                history.reset();
                // Reset clears the steps and the position only; the model's open-group state is
                // left as it is.
                model.steps.clear();
                model.position = 0;
            }
            // The trace is set after the operation, so it names the operation in any failure the
            // checks below report.
            SCOPED_TRACE("operation " + std::to_string(op) + ": " + name);
            ASSERT_EQ(history.size(), static_cast<int>(model.steps.size()));
            ASSERT_EQ(history.getPosition(), model.position);
            ASSERT_EQ(history.canUndo(), model.position >= 1);
            ASSERT_EQ(history.canRedo(), model.position < static_cast<int>(model.steps.size()));
            ASSERT_EQ(log.calls, expectedCalls);
            // Each step's probes must still be alive, and every dropped or cut probe must be
            // deleted.
            ASSERT_EQ(log.alive, model.alive());
            longest = std::max(longest, history.size());
        }
    }
    // Shows that the random sequence actually reached the cut, so the trimming path was exercised.
    EXPECT_EQ(longest, kMostSteps); // the sequence reached the cut
    // Checked after the history's scope has closed and the history has been destroyed.
    EXPECT_EQ(log.alive, 0); // the history deletes its steps and an open group
}

// ---------------------------------------------------------------------------------------------
// The window's setters and its Undo and Redo commands.

/// What the window shows that the three kinds of steps restore.
struct WindowState {
    Palette<unsigned int> palette;
    int format = 0;
    QString paletteFile;
    std::set<int> selection;
    bool fix = false;
    int maximum = 0;
    bool hasImage = false;
    int imageWidth = 0;
    Palette<unsigned int> imagePalette;
};

/// One half of a step: applies its values the way the window's setter does.
struct Half {
    // Each kind restores a different group of fields, matching the window's palette, settings and
    // image setters.
    enum Kind { PALETTE, SETTINGS, IMAGE } kind;
    WindowState values; ///< only the fields of kind are meaningful
    /// An image step whose image brought colours of its own: the palette with its file and
    /// format changed in the same step.
    bool takesPalette = false;

    void apply(WindowState& state) const
    {
        switch (kind) {
        case PALETTE:
            state.palette = values.palette;
            state.format = values.format;
            state.paletteFile = values.paletteFile;
            // A palette change also recolours an image that is present, so the image's palette
            // follows.
            if (state.hasImage)
                state.imagePalette = values.palette;
            break;
        case SETTINGS:
            state.selection = values.selection;
            state.fix = values.fix;
            state.maximum = values.maximum;
            break;
        case IMAGE:
            state.hasImage = values.hasImage;
            state.imageWidth = values.imageWidth;
            state.imagePalette = values.imagePalette;
            // An image that brought other colours replaces the palette together with its format
            // and file; an image with the same colours only changes the shown palette.
            if (takesPalette) {
                state.palette = values.palette;
                state.format = values.format;
                state.paletteFile = values.paletteFile;
            } else if (values.hasImage) { // an indexed image shows its own palette; none leaves it
                state.palette = values.imagePalette;
            }
            break;
        }
    }
};

struct WindowStep {
    Half before;
    Half after;
};

class UndoWindowModelTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_window = makeWindow();
        m_state.palette = *m_window->getPaletteView()->getPalette();
        m_state.format = m_window->getPaletteFormat();
        m_state.paletteFile = m_window->getPaletteFileName();
        m_state.selection = *m_window->getPaletteView()->getSelection();
        m_state.fix = m_window->getPaletteView()->getFixPaletteSize();
        m_state.maximum = m_window->getMaximumPaletteSize();
    }

    void record(const Half& after)
    {
        // The before half snapshots the whole current state but applies only the fields of its
        // kind, so undo restores just what this step changed.
        Half before { after.kind, m_state, after.takesPalette };
        m_steps.resize(static_cast<size_t>(m_position));
        m_steps.push_back({ before, after });
        ++m_position;
        // The same cut as the history: above 19 steps the oldest goes and the position moves back
        // with it.
        while (static_cast<int>(m_steps.size()) > kMostSteps) {
            m_steps.erase(m_steps.begin());
            --m_position;
        }
        after.apply(m_state);
    }

    void changePalette(std::mt19937& random)
    {
        Half after { Half::PALETTE, {} };
        after.values.palette = createHuePalette(static_cast<unsigned int>(pick(random, 8, 16)));
        after.values.format = pick(random, 0, 3);
        after.values.paletteFile = QStringLiteral("/p/%1.map").arg(pick(random, 0, 9));
        m_window->setCurrentPalette(after.values.palette, after.values.format, after.values.paletteFile,
            pick(random, 0, 1) == 1, false, false);
        record(after);
    }

    void changeSettings(std::mt19937& random)
    {
        Half after { Half::SETTINGS, {} };
        for (int index = 0; index < 8; ++index) {
            if (pick(random, 0, 2) == 0)
                after.values.selection.insert(index);
        }
        after.values.fix = pick(random, 0, 1) == 1;
        // All above the palettes used here, so no palette is cut.
        after.values.maximum = std::vector<int> { 256, 1024, 4096 }[static_cast<size_t>(pick(random, 0, 2))];
        m_window->setSettings(after.values.selection, after.values.fix, after.values.maximum, false);
        record(after);
    }

    void changeImage(std::mt19937& random)
    {
        Half after { Half::IMAGE, {} };
        VXImage* image = nullptr;
        // One roll in four sets no image, which clears the current one.
        if (pick(random, 0, 3) != 0) {
            after.values.hasImage = true;
            after.values.imageWidth = pick(random, 1, 4);
            after.values.imagePalette = createHuePalette(static_cast<unsigned int>(pick(random, 2, 16)));
            // Built without pixel data: only the width and the palette are compared later.
            image = new VXImage(
                after.values.imageWidth, 1, VXImage::MODE_INDEXED_8BIT, nullptr, after.values.imagePalette);
            // Other colours than the palette's take the palette away from its file.
            after.takesPalette = after.values.imagePalette.colors != m_state.palette.colors;
            after.values.palette = after.values.imagePalette;
        }
        m_window->setCurrentImage(image, QStringLiteral("/i/%1.png").arg(pick(random, 0, 9)), false, false);
        record(after);
    }

    void undo()
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "undo"));
        // Undo is invoked even with nothing to undo; in that case the model stays as it is.
        if (m_position > 0) {
            --m_position;
            m_steps[static_cast<size_t>(m_position)].before.apply(m_state);
        }
    }

    void redo()
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "redo"));
        if (m_position < static_cast<int>(m_steps.size())) {
            m_steps[static_cast<size_t>(m_position)].after.apply(m_state);
            ++m_position;
        }
    }

    void expectWindowMatchesModel()
    {
        const VexilloraMainWindow& window = *m_window;
        ASSERT_EQ(window.getUndoSystem().size(), static_cast<int>(m_steps.size()));
        ASSERT_EQ(window.getUndoSystem().getPosition(), m_position);
        // The Undo and Redo actions must be enabled exactly when the history has a step in that
        // direction.
        ASSERT_EQ(action(window, "undoAct")->isEnabled(), m_position > 0);
        ASSERT_EQ(action(window, "redoAct")->isEnabled(), m_position < static_cast<int>(m_steps.size()));
        ASSERT_EQ(*window.getPaletteView()->getPalette(), m_state.palette);
        ASSERT_EQ(window.getPaletteFormat(), m_state.format);
        ASSERT_EQ(window.getPaletteFileName(), m_state.paletteFile);
        ASSERT_EQ(*window.getPaletteView()->getSelection(), m_state.selection);
        ASSERT_EQ(window.getPaletteView()->getFixPaletteSize(), m_state.fix);
        ASSERT_EQ(action(window, "fixPaletteSizeAct")->isChecked(), m_state.fix);
        ASSERT_EQ(window.getMaximumPaletteSize(), m_state.maximum);
        const VXImage* image = window.getCurrentImage();
        ASSERT_EQ(image != nullptr, m_state.hasImage);
        if (image != nullptr) {
            ASSERT_EQ(image->width, m_state.imageWidth);
            ASSERT_EQ(image->palette, m_state.imagePalette);
        }
    }

    std::unique_ptr<VexilloraMainWindow> m_window;
    WindowState m_state;
    std::vector<WindowStep> m_steps; ///< reference history, oldest first
    int m_position = 0; ///< steps 0 .. position - 1 are done
};

TEST_F(UndoWindowModelTest, RandomChangesUndoAndRedoMatchTheModel)
{
    QuietDebug quiet;
    std::mt19937 random(1724);
    for (int op = 0; op < kOperations; ++op) {
        const int roll = pick(random, 0, 99);
        std::string name;
        if (roll < 20) {
            name = "palette";
            changePalette(random);
        } else if (roll < 35) {
            name = "settings";
            changeSettings(random);
        } else if (roll < 48) {
            name = "image";
            changeImage(random);
        } else if (roll < 76) {
            name = "undo";
            undo();
        } else {
            name = "redo";
            redo();
        }
        SCOPED_TRACE("operation " + std::to_string(op) + ": " + name);
        expectWindowMatchesModel();
        // Stops at the first fatal failure, because every later comparison would fail only because
        // of that one.
        if (HasFatalFailure())
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// Macro recording through the window.

struct MacroEntry {
    QString name;
    QString parameter;
    QString question;
};

TEST_F(MainWindowTest, RandomMacroStepsMatchTheModel)
{
    QuietDebug quiet;
    auto window = makeWindow();
    // Each start of recording is expected to add one label to the status bar; this is the count
    // before any.
    const int labelsAtStart = static_cast<int>(window->statusBar()->findChildren<QLabel*>().size());
    const std::vector<QString> names { QStringLiteral("copy"), QStringLiteral("paste"),
        QStringLiteral("delete"), QStringLiteral("load_palette"), QStringLiteral("zoom_in"),
        QStringLiteral("print_image"), QStringLiteral("undo"), QStringLiteral("redo") };
    std::vector<MacroEntry> steps;
    int position = 0;
    bool recording = false;
    int recordCalls = 0;
    // Mirrors the macro list: nothing is recorded while recording is off, undo and redo move the
    // position, and other names add a step.
    const auto modelLog = [&](const MacroEntry& entry) {
        if (!recording)
            return;
        if (entry.name == QLatin1String("undo")) {
            // Undo and redo steps move the position, clamped to 0 and to the list length, instead
            // of being stored.
            position = std::max(position - 1, 0);
        } else if (entry.name == QLatin1String("redo")) {
            position = std::min(position + 1, static_cast<int>(steps.size()));
        } else {
            // A new step drops every step after the position, the same way the undo history drops
            // its redoable steps.
            steps.resize(static_cast<size_t>(position));
            steps.push_back(entry);
            ++position;
        }
    };
    std::mt19937 random(7);
    for (int op = 0; op < kOperations; ++op) {
        const int roll = pick(random, 0, 99);
        std::string what;
        // Recording starts late so that many commands run while it is still off.
        if (roll < 3 || (op == kOperations / 3 && !recording)) {
            what = "record";
            ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "macroRecord"));
            recording = true;
            ++recordCalls;
        } else if (roll < 20) {
            // The window's own Undo and Redo commands record their step too.
            const bool undo = roll < 12;
            what = undo ? "undo command" : "redo command";
            ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), undo ? "undo" : "redo"));
            // Logged to the model only after the command has run, the same order the window is
            // expected to follow.
            modelLog({ undo ? QStringLiteral("undo") : QStringLiteral("redo"), QString(), QString() });
        } else {
            MacroEntry entry {
                names[static_cast<size_t>(pick(random, 0, static_cast<int>(names.size()) - 1))],
                pick(random, 0, 1) == 1 ? QStringLiteral("filename: /f/%1\n").arg(op) : QString(),
                pick(random, 0, 4) == 0 ? QStringLiteral("Q%1").arg(op) : QString()
            };
            what = "log " + entry.name.toStdString();
            window->logMacroAction(entry.name, entry.parameter, entry.question);
            modelLog(entry);
        }
        SCOPED_TRACE("operation " + std::to_string(op) + ": " + what);
        const VexilloraMacroSystem& macros = window->getMacroSystem();
        ASSERT_EQ(macros.getPosition(), position);
        ASSERT_EQ(macros.getActions().size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            const VexilloraMacroAction* step = macros.getActions()[i];
            ASSERT_EQ(step->getOwner(), window.get());
            ASSERT_EQ(step->getName(), steps[i].name);
            ASSERT_EQ(step->getParameter(), steps[i].parameter);
            ASSERT_EQ(step->getQuestion(), steps[i].question);
        }
        // Every macroRecord call adds a label, including repeated calls while recording is already
        // on.
        ASSERT_EQ(static_cast<int>(window->statusBar()->findChildren<QLabel*>().size()),
            labelsAtStart + recordCalls);
    }
    // The forced start guarantees that the later part of the sequence ran with recording on.
    EXPECT_TRUE(recording);
}

} // namespace
} // namespace apptest
