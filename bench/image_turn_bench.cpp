// Mirroring and rotating a 17.9-megapixel image (5184 x 3456, a camera's
// photograph) in each mode that keeps a palette. The time includes building
// the turned image's display picture, as the window gets it.
//
// Arguments: the image mode (2: indexed 8-bit, 3: indexed 32-bit,
// 4: continuous).

#include "model/fixedpalettes.h"
#include "model/imageoperations.h"
#include "model/vximage.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

constexpr int WIDTH = 5184;
constexpr int HEIGHT = 3456;

std::unique_ptr<VXImage> photograph(VXImage::ImageMode mode)
{
    const Palette<unsigned int> palette = createGrayscalePalette();
    const size_t pixels = static_cast<size_t>(WIDTH) * HEIGHT;
    if (mode == VXImage::MODE_INDEXED_8BIT) {
        const size_t stride = (static_cast<size_t>(WIDTH) + 3) & ~size_t(3);
        // Rows are padded with zeros to four bytes.
        auto* bytes = static_cast<unsigned char*>(std::calloc(stride * HEIGHT, 1));
        for (size_t y = 0; y < static_cast<size_t>(HEIGHT); ++y)
            for (size_t x = 0; x < static_cast<size_t>(WIDTH); ++x)
                bytes[y * stride + x] = static_cast<unsigned char>((x + 3 * y) & 0xFF);
        return std::make_unique<VXImage>(WIDTH, HEIGHT, mode, bytes, palette);
    }
    auto* words = static_cast<quint32*>(std::malloc(pixels * sizeof(quint32)));
    for (size_t k = 0; k < pixels; ++k) {
        if (mode == VXImage::MODE_CONTINUOUS) {
            const float value = static_cast<float>(k % 65536);
            std::memcpy(words + k, &value, sizeof value);
        } else {
            words[k] = static_cast<quint32>(k % 256);
        }
    }
    return std::make_unique<VXImage>(WIDTH, HEIGHT, mode, words, palette);
}

template <VXImage* (*Turn)(const VXImage*)> void BM_Turn(benchmark::State& state)
{
    const std::unique_ptr<VXImage> image = photograph(static_cast<VXImage::ImageMode>(state.range(0)));
    for (auto _ : state) {
        const std::unique_ptr<VXImage> turned(Turn(image.get()));
        benchmark::DoNotOptimize(turned->getQImage()->constBits());
    }
    state.counters["megapixels"] = static_cast<double>(WIDTH) * HEIGHT / 1e6;
}

} // namespace

BENCHMARK_TEMPLATE(BM_Turn, mirrorHorizontally)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Turn, mirrorVertically)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Turn, rotateCW)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Turn, rotateCCW)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
