// The slider-spin control: layout, synchronisation and what it emits.

#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

/// Records every valueChanged together with what both controls held at that moment.
struct Emission {
    // The value carried by the signal comes first, then what the slider and the spin box held when
    // the handler ran, so a test can see whether both controls were already updated when the
    // signal fired.
    int value;
    int slider;
    int spin;
    // Comparing all three fields lets EXPECT_EQ check a whole list of emissions at once.
    bool operator==(const Emission& o) const
    {
        return value == o.value && slider == o.slider && spin == o.spin;
    }
};

class SliderSpin : public ::testing::Test
{
protected:
    // The arguments are label, minimum, maximum, start value, single step and tick interval, as
    // the second control in BuildsLabelSpinBoxAndSlider shows with 0, 360, 90, 5, 45.
    QCombinedSliderSpin m_control { QStringLiteral("Brightness"), -255, 255, 0, 1, 32 };
    // These members are initialised after m_control because they are declared after it, so
    // findChild can already see its children; SetUp checks that both were found.
    QSlider* m_slider = m_control.findChild<QSlider*>();
    QSpinBox* m_spin = m_control.findChild<QSpinBox*>();
    std::vector<Emission> m_emitted;

    void SetUp() override
    {
        ASSERT_NE(m_slider, nullptr);
        ASSERT_NE(m_spin, nullptr);
        QObject::connect(&m_control, &QCombinedSliderSpin::valueChanged, [this](int value) {
            m_emitted.push_back({ value, m_slider->value(), m_spin->value() });
        });
    }

    // One change of value to v is expected to give two identical emissions, each with both
    // controls already at v.
    static std::vector<Emission> twice(int v) { return { { v, v, v }, { v, v, v } }; }
};

TEST_F(SliderSpin, BuildsLabelSpinBoxAndSlider)
{
    EXPECT_EQ(m_control.findChild<QLabel*>()->text(), "Brightness");
    EXPECT_EQ(m_spin->value(), 0);
    EXPECT_EQ(m_slider->value(), 0);
    EXPECT_EQ(m_control.value(), 0);
    EXPECT_EQ(m_spin->minimum(), -255);
    EXPECT_EQ(m_spin->maximum(), 255);
    EXPECT_EQ(m_slider->minimum(), -255);
    EXPECT_EQ(m_slider->maximum(), 255);
    EXPECT_EQ(m_spin->singleStep(), 1);
    EXPECT_EQ(m_spin->maximumWidth(), 100);
    EXPECT_EQ(m_slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(m_slider->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(m_slider->tickInterval(), 32);
    EXPECT_EQ(m_slider->singleStep(), 1);
    EXPECT_EQ(m_slider->focusPolicy(), Qt::StrongFocus);

    QCombinedSliderSpin stepped(QStringLiteral("Hue"), 0, 360, 90, 5, 45);
    EXPECT_EQ(stepped.findChild<QSpinBox*>()->singleStep(), 5);
    EXPECT_EQ(stepped.findChild<QSlider*>()->tickInterval(), 45);
    EXPECT_EQ(stepped.value(), 90);
    stepped.setLabelText(QStringLiteral("Shift"));
    EXPECT_EQ(stepped.findChild<QLabel*>()->text(), "Shift");
}

TEST_F(SliderSpin, EveryChangeEmitsTwiceAfterBothControlsHoldTheValue)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<Emission> expected;
    };
    const Case cases[] = {
        { "slider moved", [&] { m_slider->setValue(10); }, twice(10) },
        { "spin box typed", [&] { m_spin->setValue(-20); }, twice(-20) },
        { "setValue", [&] { m_control.setValue(7); }, twice(7) },
        { "setValue clamped", [&] { m_control.setValue(999); }, twice(255) },
        { "setValue unchanged", [&] { m_control.setValue(255); }, {} },
    };
    // All cases share one control and run in order, so each starts where the previous one stopped;
    // the unchanged case emits nothing only because the clamped case left 255.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_emitted.clear();
        c.change();
        EXPECT_EQ(m_emitted, c.expected);
    }
}

// Trace: 0 to 10, then 11, then 12 each recompute once, and the repeated emission is skipped;
// setRange(0, 5) clamps 12 to 5 for a fourth recompute.
TEST_F(SliderSpin, RepeatedEmissionLetsAConsumerSkipTheSecondRecompute)
{
    // A consumer recomputes only when its input differs from the last one it used.
    int recomputes = 0;
    int lastInput = m_control.value();
    QObject::connect(&m_control, &QCombinedSliderSpin::valueChanged, [&](int) {
        // The second emission of a pair carries the same value as the first, so it returns here.
        if (m_control.value() == lastInput)
            return;
        lastInput = m_control.value();
        ++recomputes;
    });
    m_slider->setValue(10);
    m_spin->setValue(11);
    m_control.setValue(12);
    m_control.setRange(0, 5);
    // The value 5 already lies inside 0 to 100; the single emission still comes, but it is
    // skipped.
    m_control.setRange(0, 100);
    EXPECT_EQ(recomputes, 4);
    EXPECT_EQ(lastInput, 5);
}

TEST_F(SliderSpin, SetRangeClampsBothControlsAndEmitsOnce)
{
    struct Case {
        const char* name;
        int start;
        int min;
        int max;
        int expected;
    };
    // 10 is raised to the new minimum 300; 3 stays 3, yet one emission is still expected.
    const Case cases[] = {
        { "value above the new range", 10, 0, 5, 5 },
        { "value below the new range", -10, 0, 5, 0 },
        { "new range beyond the old one", 10, 300, 400, 300 },
        { "value inside the new range", 3, 0, 5, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The range is widened again before the start value is set, so that a start such as -10 is
        // not clamped by the 0 to 5 or 300 to 400 range left by the previous case.
        m_control.setRange(-255, 255);
        m_control.setValue(c.start);
        m_emitted.clear();
        m_control.setRange(c.min, c.max);
        EXPECT_EQ(m_spin->value(), c.expected);
        EXPECT_EQ(m_slider->value(), c.expected);
        EXPECT_EQ(m_spin->minimum(), c.min);
        EXPECT_EQ(m_slider->maximum(), c.max);
        // setRange emits exactly once, unlike the pair that a value change gives.
        EXPECT_EQ(m_emitted, (std::vector<Emission> { { c.expected, c.expected, c.expected } }));
    }
}

TEST_F(SliderSpin, SetEnabledSwitchesAllThreeControls)
{
    QLabel* label = m_control.findChild<QLabel*>();
    m_control.setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(m_slider->isEnabled());
    EXPECT_FALSE(m_spin->isEnabled());
    m_control.setEnabled(true);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(m_slider->isEnabled());
    EXPECT_TRUE(m_spin->isEnabled());
}

} // namespace
