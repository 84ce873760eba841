// A spin box that reports a typed number once typing pauses: what it reports,
// and when, for typing, Return, the arrows and programmatic changes.

#include "utils/qt/widgets/spinboxtypingpause.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

struct Case {
    const char* name;
    std::function<void(QSpinBox&)> act; ///< what the user does
    std::vector<int> atOnce; ///< values reported before the pause is over
    std::vector<int> afterPause; ///< values reported in all, once typing has paused
};

class SpinBoxTypingPauseTest : public ::testing::TestWithParam<Case>
{
};

/// Selects the spin box's text, as a user does before typing over it, and types text.
void typeOver(QSpinBox& spin, const char* text)
{
    spin.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&spin, QString::fromLatin1(text));
}

TEST_P(SpinBoxTypingPauseTest, ReportsWhenItShould)
{
    QSpinBox spin;
    spin.setRange(2, 1024);
    spin.setValue(256);
    spin.setSingleStep(64);
    new SpinBoxTypingPause(&spin);
    spin.show();
    spin.setFocus();
    std::vector<int> reported;
    QObject::connect(&spin, QOverload<int>::of(&QSpinBox::valueChanged),
        [&reported](int value) { reported.push_back(value); });

    GetParam().act(spin);
    EXPECT_EQ(reported, GetParam().atOnce);
    QTest::qWait(SpinBoxTypingPause::PAUSE_MS * 2);
    EXPECT_EQ(reported, GetParam().afterPause);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SpinBoxTypingPauseTest,
    ::testing::Values(
        Case { "TypingCountsOnceItPauses", [](QSpinBox& spin) { typeOver(spin, "128"); }, {}, { 128 } },
        Case { "ReturnCountsAtOnce",
            [](QSpinBox& spin) {
                typeOver(spin, "128");
                QTest::keyClick(&spin, Qt::Key_Return);
            },
            { 128 }, { 128 } },
        Case { "ArrowKeysCountAtOnce",
            [](QSpinBox& spin) {
                QTest::keyClick(&spin, Qt::Key_Up);
                QTest::keyClick(&spin, Qt::Key_Down);
            },
            { 320, 256 }, { 320, 256 } },
        Case { "TypingThenArrowCountsTheStepOnly",
            [](QSpinBox& spin) {
                typeOver(spin, "128");
                QTest::keyClick(&spin, Qt::Key_Up);
            },
            { 192 }, { 192 } },
        Case { "SetValueCountsAtOnce", [](QSpinBox& spin) { spin.setValue(64); }, { 64 }, { 64 } },
        Case { "TypingTheSameNumberCountsNothing", [](QSpinBox& spin) { typeOver(spin, "256"); }, {}, {} }),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
