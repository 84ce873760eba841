// The step list behind the undo history and the macro recorder.
#include "utils/stephistory.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A step that tells the test when it is deleted.
struct Step {
    // Each Step adds its id to the shared list when it is destroyed, so a test can see which steps
    // the history deleted and in what order.
    Step(int id, std::vector<int>* deleted)
        : id(id)
        , deleted(deleted)
    {
    }
    ~Step() { deleted->push_back(id); }
    int id;
    std::vector<int>* deleted;
};

// Returns the ids of the held steps in the order steps() gives them, oldest first.
std::vector<int> idsOf(const StepHistory<Step>& history)
{
    std::vector<int> ids;
    for (const Step* step : history.steps())
        ids.push_back(step->id);
    return ids;
}

// An action that always reports success, so the history moves each time it is called.
const auto kDone = [](Step*) { return true; };

// A bound of 4 holds at most 3 steps. Appending 4, 5 and 6 deletes 1, 2 and 3, oldest first, and
// the position stays equal to the number of done steps.
TEST(StepHistoryTest, BoundKeepsOneStepFewerThanItself)
{
    std::vector<int> deleted;
    StepHistory<Step> history(4);
    for (int id = 1; id <= 6; ++id)
        history.append(new Step(id, &deleted));
    EXPECT_EQ(idsOf(history), (std::vector<int> { 4, 5, 6 }));
    EXPECT_EQ(history.position(), 3);
    EXPECT_EQ(deleted, (std::vector<int> { 1, 2, 3 }));
}

TEST(StepHistoryTest, UnboundedKeepsEveryStep)
{
    std::vector<int> deleted;
    StepHistory<Step> history;
    for (int id = 1; id <= 50; ++id)
        history.append(new Step(id, &deleted));
    EXPECT_EQ(history.steps().size(), 50u);
    EXPECT_EQ(history.position(), 50);
    EXPECT_TRUE(deleted.empty());
}

// back hands the newest done step to the action, so 4 and then 3 are undone. Appending at position
// 2 then deletes the undone steps, newest first, and leaves nothing for forward to redo.
TEST(StepHistoryTest, NewStepReplacesTheUndoneOnes)
{
    std::vector<int> deleted;
    StepHistory<Step> history(20);
    for (int id = 1; id <= 4; ++id)
        history.append(new Step(id, &deleted));
    std::vector<int> undone;
    const auto undo = [&undone](Step* step) {
        undone.push_back(step->id);
        return true;
    };
    EXPECT_TRUE(history.back(undo));
    EXPECT_TRUE(history.back(undo));
    EXPECT_EQ(undone, (std::vector<int> { 4, 3 }));
    EXPECT_EQ(history.position(), 2);
    history.append(new Step(9, &deleted));
    EXPECT_EQ(idsOf(history), (std::vector<int> { 1, 2, 9 }));
    EXPECT_EQ(deleted, (std::vector<int> { 4, 3 }));
    EXPECT_FALSE(history.forward(kDone));
}

// back and forward answer false only when there is no step to move over. When the action returns
// false they still answer true, but the position stays where it was.
TEST(StepHistoryTest, MovesStopAtBothEndsAndFollowTheStepsAnswer)
{
    std::vector<int> deleted;
    StepHistory<Step> history;
    EXPECT_FALSE(history.back(kDone));
    EXPECT_FALSE(history.forward(kDone));
    history.append(new Step(1, &deleted));
    history.append(new Step(2, &deleted));
    // A step that could not be undone answers true but stays done.
    EXPECT_TRUE(history.back([](Step*) { return false; }));
    EXPECT_EQ(history.position(), 2);
    EXPECT_TRUE(history.back(kDone));
    EXPECT_TRUE(history.back(kDone));
    EXPECT_FALSE(history.back(kDone));
    EXPECT_EQ(history.position(), 0);
    EXPECT_TRUE(history.forward([](Step*) { return false; }));
    EXPECT_EQ(history.position(), 0);
    EXPECT_TRUE(history.forward(kDone));
    EXPECT_TRUE(history.forward(kDone));
    EXPECT_FALSE(history.forward(kDone));
    EXPECT_EQ(history.position(), 2);
}

// removeOldest on an empty history does nothing. clear deletes every step and resets the position
// to 0, and the history can still take new steps afterwards.
TEST(StepHistoryTest, RemoveOldestAndClear)
{
    std::vector<int> deleted;
    {
        StepHistory<Step> history;
        history.removeOldest(); // nothing to remove
        EXPECT_EQ(history.position(), 0);
        for (int id = 1; id <= 3; ++id)
            history.append(new Step(id, &deleted));
        history.back(kDone);
        history.back(kDone);
        history.back(kDone);
        // Dropping a step that is not done leaves the position at 0.
        history.removeOldest();
        EXPECT_EQ(history.position(), 0);
        EXPECT_EQ(idsOf(history), (std::vector<int> { 2, 3 }));
        history.forward(kDone);
        history.clear();
        EXPECT_TRUE(history.steps().empty());
        EXPECT_EQ(history.position(), 0);
        history.append(new Step(7, &deleted));
    }
    // The history deletes what it holds when it goes.
    EXPECT_EQ(deleted, (std::vector<int> { 1, 2, 3, 7 }));
}

// The message handler is a plain function pointer and cannot capture, so it reaches the test's
// list through this global.
std::vector<std::string>* g_traces = nullptr;

void recordTrace(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    g_traces->push_back(std::string(context.category) + " " + message.toStdString());
}

TEST(StepHistoryTest, TracesAreOffByDefaultAndOnThroughALoggingRule)
{
    std::vector<std::string> traces;
    g_traces = &traces;
    const QtMessageHandler previous = qInstallMessageHandler(recordTrace);
    std::vector<int> deleted;
    {
        // No rule at all: the category's own default decides.
        QLoggingCategory::setFilterRules(QString());
        StepHistory<Step> history;
        history.append(new Step(1, &deleted));
        EXPECT_FALSE(historyTrace().isDebugEnabled());
        EXPECT_TRUE(traces.empty());

        // Only the undo made after this rule leaves a trace. The expected list shows that neither
        // the earlier append nor the history's destruction at the end of the block adds one.
        QLoggingCategory::setFilterRules(QStringLiteral("vexillora.history.debug=true"));
        history.back(kDone);
    }
    // The test main's rule again: the program's traces stay out of the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // The previous handler is restored before g_traces is cleared, because recordTrace
    // dereferences that pointer.
    qInstallMessageHandler(previous);
    g_traces = nullptr;
    EXPECT_EQ(traces, (std::vector<std::string> { "vexillora.history undo2: 0 1" }));
}

} // namespace
