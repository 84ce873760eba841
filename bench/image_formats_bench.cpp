// Loading and saving a 24-megapixel (6000 x 4000) image as GIF (8-bit indices)
// and as .npy (continuous, float64 in the file). MB/s counts the pixel data:
// one byte a pixel for GIF, eight (the file's doubles) for .npy.
//
// The files stay in <temp>/vexillora-bench/ so that bench/npy_numpy_compare.py
// can time numpy.load and numpy.save on the very same .npy file.

#include "formats/gifimage.h"
#include "formats/npyimage.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "support/benchdata.h"

#include <QDir>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kPixels = static_cast<double>(kWidth) * kHeight;

using vxbench::benchFile;

// Rings: smooth enough for LZW to find runs, varied enough to need all 256 indices.
const QImage& indexedImage()
{
    static const QImage image = [] {
        QImage picture(kWidth, kHeight, QImage::Format_Indexed8);
        picture.setColorTable(QVector<QRgb>(256, 0xFF000000));
        for (int y = 0; y < kHeight; ++y) {
            uchar* row = picture.scanLine(y);
            for (int x = 0; x < kWidth; ++x)
                row[x] = static_cast<uchar>((x * x + y * y) / 512 % 256);
        }
        return picture;
    }();
    return image;
}

const VXImage& continuousImage()
{
    static const std::unique_ptr<VXImage> image = [] {
        auto* values = static_cast<float*>(std::malloc(sizeof(float) * kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                values[y * kWidth + x] = static_cast<float>((x * 7 + y * 13) % 65536) + 0.25f;
        }
        return std::make_unique<VXImage>(
            kWidth, kHeight, VXImage::MODE_CONTINUOUS, values, createGrayscalePalette());
    }();
    return *image;
}

void reportRate(benchmark::State& state, double bytesPerIteration)
{
    state.counters["MB/s"]
        = benchmark::Counter(bytesPerIteration * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void BM_GifSave(benchmark::State& state)
{
    const QString path = benchFile("image24mp.gif");
    const Palette<unsigned int> palette = createGrayscalePalette();
    for (auto _ : state) {
        if (!saveGifImage(indexedImage(), palette, path))
            state.SkipWithError("saveGifImage failed");
    }
    reportRate(state, kPixels);
}

void BM_GifLoad(benchmark::State& state)
{
    const QString path = benchFile("image24mp.gif");
    if (!saveGifImage(indexedImage(), createGrayscalePalette(), path))
        state.SkipWithError("saveGifImage failed");
    for (auto _ : state) {
        std::unique_ptr<QImage> image(loadGifImage(path));
        if (!image)
            state.SkipWithError("loadGifImage failed");
        benchmark::DoNotOptimize(image.get());
    }
    reportRate(state, kPixels);
}

void BM_NpySave(benchmark::State& state)
{
    const std::string path = benchFile("image24mp.npy").toStdString();
    const VXImage& image = continuousImage(); // built once, outside the timing
    for (auto _ : state) {
        if (!saveNpyImage(path, &image, false))
            state.SkipWithError("saveNpyImage failed");
    }
    reportRate(state, kPixels * 8);
}

void BM_NpyLoad(benchmark::State& state)
{
    const QString path = benchFile("image24mp.npy");
    if (!saveNpyImage(path.toStdString(), &continuousImage(), false))
        state.SkipWithError("saveNpyImage failed");
    for (auto _ : state) {
        std::unique_ptr<VXImage> image(loadNpyImage(path));
        if (!image)
            state.SkipWithError("loadNpyImage failed");
        benchmark::DoNotOptimize(image.get());
    }
    reportRate(state, kPixels * 8);
}

} // namespace

BENCHMARK(BM_GifSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GifLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NpySave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NpyLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
