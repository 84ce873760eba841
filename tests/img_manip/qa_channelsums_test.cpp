#include "img_manip/qa_popularity.h"
#include "img_manip/qa_uniform.h"
#include "img_manip/qa_wu.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

constexpr int PIXELS = 17000000;

// 17 million white pixels: 255 x 17e6 passes 2^32, so 32-bit channel sums
// would wrap and give a dark mean.
TEST(QuantizationAlgorithm, ChannelSumsOfLargeImagesDoNotWrap)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QuantizationAlgorithm>()> make;
    };
    const Case cases[] = {
        { "Popularity", [] { return std::make_unique<QA_Popularity>(); } },
        { "Wu", [] { return std::make_unique<QA_Wu>(PIXELS); } },
        { "Uniform", [] { return std::make_unique<QA_Uniform>(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto algorithm = c.make();
        for (int i = 0; i < PIXELS; ++i)
            algorithm->addColor(0xFFFFFF);
        algorithm->setSize(4);
        Palette<unsigned int> out;
        algorithm->getPalette(out);
        ASSERT_FALSE(out.colors.empty());
        // uniform's last entry combines the top buckets of all three channels
        EXPECT_EQ(qtest::colorsOf(out)[c.name == std::string("Uniform") ? 255 : 0], 0xFFFFFFu);
    }
}

} // namespace
