// Off-screen renders of the generator views through Mesa: exact values that
// follow from the programs' formulas, the image modes, the aspect, and the
// state a render leaves behind.
#include "gltestsupport.h"

#include "app/vexilloraapp.h"
#include "img_gen/genimagedecoder.h"
#include "img_gen/gradient/gradientwidget.h"
#include "img_gen/julia/juliawidget.h"
#include "img_gen/mandelbrot/mandelbrotwidget.h"
#include "img_gen/plasma/plasmawidget.h"
#include "model/fixedpalettes.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace
{

class GenImageRenderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initVexilloraResources(); }

    // A view of 64 x 64 pixels, painted once as if shown.
    template <typename View>
    std::unique_ptr<View> view(const Palette<unsigned int>& colours = createGrayscalePalette())
    {
        // Resized and painted once before being returned, so the tests below render from a view
        // that has already painted.
        auto result = std::make_unique<View>(nullptr, colours);
        result->resize(64, 64);
        gentest::paintOnce(result.get());
        return result;
    }

    static std::unique_ptr<VXImage> render(
        GenImageWidget* view, int width, int height, VXImage::ImageMode mode, bool stretch = false)
    {
        // Takes ownership of the image renderToImage returns. It is null when the render is
        // refused.
        return std::unique_ptr<VXImage>(view->renderToImage(width, height, mode, stretch));
    }

    static float value(const VXImage& image, int x, int y)
    {
        // Row-major float access, index y × width + x. It is meaningful only for MODE_CONTINUOUS
        // images, whose data is one float per pixel.
        return static_cast<const float*>(image.data)[y * image.width + x];
    }
};

TEST_F(GenImageRenderTest, ExactValuesAtTheCentre)
{
    VX_REQUIRE_GL();
    auto julia = view<JuliaWidget>();
    julia->setCParam(-0.6, 0.6);
    julia->setIterationParam(60, 60);
    auto mandelbrot = view<MandelbrotWidget>();
    mandelbrot->setViewParam(-1.5, 0, 1);
    mandelbrot->setIterationParam(70, 60);
    auto linear = view<GradientWidget>();
    linear->setMethod(1);
    linear->setOffsetParam(1.25, 0, 0);
    auto radial = view<GradientWidget>();

    struct Row {
        const char* name;
        GenImageWidget* view;
        float low; ///< lowest value accepted
        float high; ///< highest value accepted
    };
    // Each exact value is the stated fraction times 65536, truncated: 11/60 × 65536 = 12014.9
    // gives 12014, 1/60 × 65536 = 1092.3 gives 1092, and 0.75 × 65536 gives 49152.
    const Row rows[] = {
        { "Julia: z = 0 escapes after 11 of 60 rounds", julia.get(), 12014, 12014 },
        { "Mandelbrot: the point (1, 0) escapes after 1 round", mandelbrot.get(), 1092, 1092 },
        { "linear gradient 1.25 widths away: -0.25 wraps", linear.get(), 49152, 49152 },
        // The interpolated coordinate of the centre pixel is 0.5 give or take a float's last bit,
        // which the doubled distance can turn into 1 - 2^-24.
        { "radial gradient: 1 at its centre", radial.get(), 65535, 65536 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // In a 9 x 9 image the centre pixel is (4, 4).
        auto image = render(row.view, 9, 9, VXImage::MODE_CONTINUOUS);
        ASSERT_NE(image, nullptr);
        EXPECT_GE(value(*image, 4, 4), row.low);
        EXPECT_LE(value(*image, 4, 4), row.high);
    }
}

TEST_F(GenImageRenderTest, ValueOneIsTheLastColourInTheImage)
{
    VX_REQUIRE_GL();
    auto radial = view<GradientWidget>();
    auto image = render(radial.get(), 9, 9, VXImage::MODE_INDEXED_8BIT);
    ASSERT_NE(image, nullptr);
    // The value at the radial centre maps to index 255, the top index of an 8-bit image, while the
    // corner maps to 0.
    EXPECT_EQ(image->getQImage()->pixelIndex(4, 4), 255);
    EXPECT_EQ(image->getQImage()->pixelIndex(0, 0), 0); // more than half a width from the centre
}

TEST_F(GenImageRenderTest, IndexedModeByPaletteLength)
{
    VX_REQUIRE_GL();
    for (int entries : { 256, 257 }) {
        SCOPED_TRACE(entries);
        auto julia = view<JuliaWidget>(createHuePalette(entries));
        auto image = render(julia.get(), 9, 9, VXImage::MODE_INDEXED_8BIT);
        ASSERT_NE(image, nullptr);
        // A 256-entry palette keeps the requested 8-bit indexed mode, but 257 entries switch the
        // image to MODE_INDEXED_32BIT.
        EXPECT_EQ(image->mode, entries == 256 ? VXImage::MODE_INDEXED_8BIT : VXImage::MODE_INDEXED_32BIT);
    }
}

TEST_F(GenImageRenderTest, RgbIsOpaqueAndUsesOnlyPaletteColours)
{
    VX_REQUIRE_GL();
    Palette<unsigned int> colours = createHuePalette(7);
    // Every palette alpha is set to 0, yet the check below still expects opaque pixels.
    for (auto& c : colours.colors)
        c.a = 0;
    std::set<QRgb> allowed;
    for (const auto& c : colours.colors)
        allowed.insert(qRgb(c.r >> 8, c.g >> 8, c.b >> 8));
    auto julia = view<JuliaWidget>(colours);
    julia->setCParam(-0.6, 0.6);
    julia->setIterationParam(60, 20);
    auto image = render(julia.get(), 33, 21, VXImage::MODE_RGB);
    ASSERT_NE(image, nullptr);
    std::set<QRgb> used;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const QRgb pixel = image->getQImage()->pixel(x, y);
            ASSERT_EQ(qAlpha(pixel), 255);
            ASSERT_EQ(allowed.count(pixel), 1u) << x << "," << y;
            used.insert(pixel);
        }
    }
    // More than two distinct colours shows the picture is not flat.
    EXPECT_GT(used.size(), 2u);
}

TEST_F(GenImageRenderTest, RadialGradientWithPositiveYOffsetPeaksInTheUpperRows)
{
    VX_REQUIRE_GL();
    auto radial = view<GradientWidget>();
    radial->setOffsetParam(0, 0.25, 0);
    auto image = render(radial.get(), 9, 9, VXImage::MODE_CONTINUOUS);
    ASSERT_NE(image, nullptr);
    const float* values = static_cast<const float*>(image->data);
    // Index of the brightest value: its row is peak / 9 and its column is peak % 9. Row below 4 is
    // above the centre row; column 4 is the centre column.
    const int peak = static_cast<int>(std::max_element(values, values + 81) - values);
    EXPECT_LT(peak / 9, 4);
    EXPECT_EQ(peak % 9, 4);
}

TEST_F(GenImageRenderTest, NonSquareImagesKeepTheAspect)
{
    VX_REQUIRE_GL();
    auto radial = view<GradientWidget>();
    auto square = render(radial.get(), 27, 27, VXImage::MODE_CONTINUOUS);
    auto tall = render(radial.get(), 9, 27, VXImage::MODE_CONTINUOUS);
    auto wide = render(radial.get(), 27, 9, VXImage::MODE_CONTINUOUS);
    ASSERT_TRUE(square && tall && wide);
    // The shorter side shows the middle third of the square picture.
    for (int y = 0; y < 27; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The tall image's column x matches the square's column x + 9, so a 9-wide image shows
            // the square's columns 9 to 17. The wide image matches the same way along its rows.
            EXPECT_NEAR(value(*tall, x, y), value(*square, x + 9, y), 2) << x << "," << y;
            EXPECT_NEAR(value(*wide, y, x), value(*square, y, x + 9), 2) << y << "," << x;
        }
    }
}

TEST_F(GenImageRenderTest, StretchInsideTheSetGivesZeroNotNaN)
{
    VX_REQUIRE_GL();
    auto mandelbrot = view<MandelbrotWidget>();
    mandelbrot->setViewParam(0.1, 0, 1000); // around (-0.6, 0), deep inside the set
    auto image = render(mandelbrot.get(), 9, 9, VXImage::MODE_CONTINUOUS, true);
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < 81; ++i)
        ASSERT_EQ(static_cast<const float*>(image->data)[i], 0.0f) << i;
}

TEST_F(GenImageRenderTest, NoContextOrNoFramebufferGivesNoImage)
{
    // Never shown: no context.
    JuliaWidget hidden(nullptr, createGrayscalePalette());
    // This view was never shown, so it has no context, and the failure text says so.
    EXPECT_EQ(hidden.renderToImage(9, 9, VXImage::MODE_RGB, false), nullptr);
    EXPECT_EQ(hidden.renderFailure(), QStringLiteral("The generator view has no OpenGL context."));
    VX_REQUIRE_GL();
    auto julia = view<JuliaWidget>();
    // A 40000-pixel side exceeds the OpenGL limit, and the message names both the limit and the
    // requested size. A zero width is refused as well.
    EXPECT_EQ(julia->renderToImage(40000, 8, VXImage::MODE_RGB, false), nullptr);
    EXPECT_TRUE(julia->renderFailure().startsWith(QStringLiteral("OpenGL renders at most ")));
    EXPECT_TRUE(
        julia->renderFailure().endsWith(QStringLiteral(" pixels on a side; the image is 40000 x 8 pixels.")));
    EXPECT_EQ(julia->renderToImage(0, 8, VXImage::MODE_RGB, false), nullptr);
    auto image = render(julia.get(), 9, 9, VXImage::MODE_RGB);
    EXPECT_NE(image, nullptr) << "the view still renders after a refused size";
    // A successful render clears the previous failure text.
    EXPECT_TRUE(julia->renderFailure().isEmpty());
}

TEST_F(GenImageRenderTest, ARelinkedViewStillRendersValues)
{
    VX_REQUIRE_GL();
    auto gradient = view<GradientWidget>();
    gradient->setMethod(1); // relinks at the next paint, which is the render's
    auto image = render(gradient.get(), 9, 9, VXImage::MODE_CONTINUOUS);
    ASSERT_NE(image, nullptr);
    EXPECT_GE(value(*image, 4, 4), 65535.0f); // a palette colour would decode as 0 here
}

TEST_F(GenImageRenderTest, TheViewPaintsAsBeforeAfterARender)
{
    VX_REQUIRE_GL();
    auto julia = view<JuliaWidget>(createHuePalette(12));
    julia->setCParam(-0.6, 0.6);
    julia->setIterationParam(60, 20);
    const QImage before = julia->grabFramebuffer();
    auto image = render(julia.get(), 21, 9, VXImage::MODE_CONTINUOUS);
    ASSERT_NE(image, nullptr);
    const QImage after = julia->grabFramebuffer();
    // Rendering to an image must not change what the view shows: the framebuffer grabbed after the
    // render equals the one grabbed before.
    EXPECT_EQ(after, before);
}

TEST_F(GenImageRenderTest, PalettesLongerThanATextureAreSampledForThePreview)
{
    VX_REQUIRE_GL();
    // Wider palettes are cut to the texture limit and narrower ones are kept: 20000 gives 16384
    // and 300 stays 300.
    EXPECT_EQ(GenImageWidget::paletteTextureWidth(20000, 16384), 16384);
    EXPECT_EQ(GenImageWidget::paletteTextureWidth(300, 16384), 300);
    Palette<unsigned int> colours;
    for (int i = 0; i < 40000; ++i)
        colours.addColor(0xFF00, static_cast<unsigned int>(i % 256) << 8, 0x8000, 65535);
    auto julia = view<JuliaWidget>(colours);
    const QImage preview = julia->grabFramebuffer();
    ASSERT_FALSE(preview.isNull());
    for (int y = 0; y < preview.height(); y += 7) {
        for (int x = 0; x < preview.width(); x += 7)
            ASSERT_EQ(qRed(preview.pixel(x, y)), 255) << x << "," << y;
    }
    auto image = render(julia.get(), 9, 9, VXImage::MODE_INDEXED_8BIT);
    ASSERT_NE(image, nullptr);
    // With more than 256 entries the render falls back to 32-bit indexed even though 8-bit was
    // asked for.
    EXPECT_EQ(image->mode, VXImage::MODE_INDEXED_32BIT);
}

// Plasma has no CPU reference; the other programs are compared whole in genimagereference_test.
TEST_F(GenImageRenderTest, PlasmaRendersManyValues)
{
    VX_REQUIRE_GL();
    auto plasma = view<PlasmaWidget>();
    plasma->setCParam(0.3, 0.7);
    auto image = render(plasma.get(), 33, 33, VXImage::MODE_CONTINUOUS);
    ASSERT_NE(image, nullptr);
    const float* values = static_cast<const float*>(image->data);
    const std::set<float> distinct(values, values + 33 * 33);
    // More than 100 distinct values out of 1089 rules out a flat or banded picture, and no value
    // exceeds 65536.
    EXPECT_GT(distinct.size(), 100u);
    EXPECT_LE(*distinct.rbegin(), 65536.0f);
}

} // namespace
