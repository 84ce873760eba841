// The one image size limit of every loader, at its edges.
#include "model/imagesizelimit.h"
#include "model/imagetoolargeexception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{

// Each row checks that isWithinImageSizeLimit and checkImageSize agree; 16385 x 16384 fails while
// MAX_IMAGE_PIXELS x 1 passes, so the bound applies to the width times height product rather than
// to each side.
TEST(ImageSizeLimitTest, AcceptsUpToTheLimitAndNamesTheSizeBeyondIt)
{
    // The kMax and 2^33 rows show the product must not wrap: 2^33 x 2^33 is 2^66, which wraps to 0
    // in 64 bits; zero-area rows stay accepted even at the largest width.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* name;
        std::uint64_t width, height;
        bool within;
    } rows[] = {
        { "16384 x 16384", 16384, 16384, true },
        { "16385 x 16384", 16385, 16384, false },
        { "16384 x 16385", 16384, 16385, false },
        { "one row at the limit", MAX_IMAGE_PIXELS, 1, true },
        { "one row past it", MAX_IMAGE_PIXELS + 1, 1, false },
        { "one column past it", 1, MAX_IMAGE_PIXELS + 1, false },
        { "product past 64 bits", std::uint64_t(1) << 33, std::uint64_t(1) << 33, false },
        { "largest words", kMax, kMax, false },
        { "empty", 0, 0, true },
        { "no rows of any width", kMax, 0, true },
        { "no columns", 0, kMax, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isWithinImageSizeLimit(row.width, row.height), row.within);
        if (row.within) {
            EXPECT_NO_THROW(checkImageSize(row.width, row.height));
            continue;
        }
        // A rejected size must throw ImageTooLargeException carrying the exact width and height
        // asked for; reaching ADD_FAILURE means nothing was thrown.
        try {
            checkImageSize(row.width, row.height);
            ADD_FAILURE() << "accepted";
        } catch (const ImageTooLargeException& error) {
            EXPECT_EQ(error.width(), row.width);
            EXPECT_EQ(error.height(), row.height);
        }
    }
}

} // namespace
