// Whole 33 x 33 renders against the float CPU reference that
// tools/make_gen_references.py computed with numpy from the same formulas.
// Escape-time pictures may differ on set boundaries, where float rounding
// decides the round a point leaves in: about 0.5% of the pixels may differ.
#include "gltestsupport.h"

#include "app/vexilloraapp.h"
#include "img_gen/apollonian/apollonianwidget.h"
#include "img_gen/gradient/gradientwidget.h"
#include "img_gen/julia/juliawidget.h"
#include "img_gen/mandelbrot/mandelbrotwidget.h"
#include "img_gen/moiree/moireewidget.h"
#include "img_gen/noise/noisewidget.h"
#include "model/fixedpalettes.h"
#include "testsupport.h"

#include <QStringList>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{

constexpr int SIZE = 33;
// Distance in output units, measured around the 0 to 65536 circle. Expected 2 and rendered 65534
// are 65532 apart in a straight line but 4 apart around the circle, so they count as equal.
constexpr int TOLERANCE = 4; // values apart that still count as equal
// Integer division: 33 × 33 / 200 = 1089 / 200 = 5 pixels may differ per picture.
constexpr int ALLOWED_DIFFERENT = SIZE * SIZE / 200;

std::vector<long long> reference(const char* name)
{
    // Reads tests data img_gen/<name>.txt. Lines starting with '#' are skipped, and the remaining
    // numbers are separated by spaces, with empty pieces from repeated spaces ignored. The caller
    // checks that exactly SIZE × SIZE values came out.
    const QByteArray text = vxtest::readFile(vxtest::dataPath(QStringLiteral("img_gen/%1.txt").arg(name)));
    std::vector<long long> values;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith('#'))
            continue;
        for (const QByteArray& number : line.split(' '))
            if (!number.isEmpty())
                values.push_back(number.toLongLong());
    }
    return values;
}

struct Case {
    const char* name;
    // Builds the configured view only when its case runs, so each case gets its own view.
    std::function<std::unique_ptr<GenImageWidget>()> make;
};

template <typename View> std::unique_ptr<GenImageWidget> viewOf(const std::function<void(View&)>& setUp)
{
    // Every view starts with the grayscale palette at 64 x 64. The case's parameters are set
    // before the single paint, then the view is handed back for rendering.
    auto view = std::make_unique<View>(nullptr, createGrayscalePalette());
    view->resize(64, 64);
    setUp(*view);
    gentest::paintOnce(view.get());
    return view;
}

// Noise method at steps (3, 3) and offset (1.5, 2.5, 0.7), as the reference script computes it.
std::function<std::unique_ptr<GenImageWidget>()> noiseAt(int method)
{
    // The method is captured by value, because the returned maker runs later, when the table is
    // walked.
    return [method] {
        return viewOf<NoiseWidget>([method](NoiseWidget& view) {
            view.setMethod(method);
            view.setSteps(3, 3);
            view.setOffsetParam(1.5, 2.5, 0.7);
        });
    };
}

TEST(GenImageReference, WholeImagesMatchTheCpuReference)
{
    initVexilloraResources();
    VX_REQUIRE_GL();
    const Case cases[] = {
        { "julia",
            [] {
                return viewOf<JuliaWidget>([](JuliaWidget& v) {
                    v.setCParam(-0.6, 0.6);
                    v.setIterationParam(60, 60);
                });
            } },
        { "mandelbrot",
            [] {
                return viewOf<MandelbrotWidget>([](MandelbrotWidget& v) { v.setIterationParam(70, 60); });
            } },
        { "gradient_radial", [] { return viewOf<GradientWidget>([](GradientWidget&) {}); } },
        { "gradient_linear",
            [] {
                return viewOf<GradientWidget>([](GradientWidget& v) {
                    v.setMethod(1);
                    v.setOffsetParam(0.3, -0.2, 0);
                });
            } },
        { "gradient_rectangle",
            [] {
                return viewOf<GradientWidget>([](GradientWidget& v) {
                    v.setMethod(2);
                    v.setOffsetParam(-0.4, 0.1, 0);
                });
            } },
        { "moiree", [] { return viewOf<MoireeWidget>([](MoireeWidget&) {}); } },
        { "apollonian",
            [] {
                return viewOf<ApollonianWidget>(
                    [](ApollonianWidget& v) { v.setViewParam(0.037, -0.021, 1.1); });
            } },
        { "cellular2D", noiseAt(0) },
        { "cellular3D", noiseAt(1) },
        { "classicnoise2D", noiseAt(2) },
        { "classicnoise3D", noiseAt(3) },
        { "noise2D", noiseAt(4) },
        { "noise3D", noiseAt(5) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<long long> expected = reference(c.name);
        // Fails when the reference file's value count is not 33 × 33, before any pixel is indexed.
        ASSERT_EQ(expected.size(), static_cast<size_t>(SIZE * SIZE));
        auto view = c.make();
        // Continuous mode without stretch, so the data holds one float per pixel. The unique_ptr
        // owns the returned image and tests for null next.
        std::unique_ptr<VXImage> image(view->renderToImage(SIZE, SIZE, VXImage::MODE_CONTINUOUS, false));
        ASSERT_NE(image, nullptr);
        const auto* values = static_cast<const float*>(image->data);
        int different = 0;
        QStringList where; // "x,y: rendered/expected" of each differing pixel
        for (int i = 0; i < SIZE * SIZE; ++i) {
            // Values that wrap around the palette compare on the circle; one
            // off the circle (0 to 65536) never matches.
            const long long rendered = static_cast<long long>(values[i]);
            const long long gap = std::llabs(rendered - expected[static_cast<size_t>(i)]);
            if (rendered < 0 || rendered > 65536 || std::min(gap, 65536 - gap) > TOLERANCE) {
                ++different;
                where << QStringLiteral("%1,%2: %3/%4")
                             .arg(i % SIZE)
                             .arg(i / SIZE)
                             .arg(rendered)
                             .arg(expected[static_cast<size_t>(i)]);
            }
        }
        // On failure, the message lists every differing pixel as x,y: rendered/expected, with x =
        // i % SIZE and y = i / SIZE.
        EXPECT_LE(different, ALLOWED_DIFFERENT) << where.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
