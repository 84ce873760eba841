// Quantiser speed. Two uses:
//   quantize_driver --input in.png --output out.png [--palette-method 2] [--algorithm 0]
//                   [--size 256] [--dither 0]
// quantises one picture with ImageQuantisizer, saves it and prints the time taken;
// without --input it runs the Google Benchmark cases below (nearest-colour
// mapping in pixels per second, and whole quantiser runs).

#include "img_manip/colorindexlookup.h"
#include "img_manip/dithering_errordiffusion.h"
#include "img_manip/dithering_nearest.h"
#include "img_manip/imagequantisizer.h"
#include "img_manip/quantization_algorithmfixedsize.h"
#include "model/palettedb.h"
#include "model/vximage.h"

#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace
{

// A photo-like picture: smooth gradients with noise, hundreds of thousands of colours.
std::unique_ptr<VXImage> syntheticImage(int width, int height)
{
    // Fills the picture from a fixed linear congruential sequence, so every run sees the same
    // pixels.
    auto* picture = new QImage(width, height, QImage::Format_ARGB32);
    unsigned int state = 1;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            // (state >> 16) % 17 lies in 0..16, so noise is in -8..8; green subtracts it and blue
            // adds half of it.
            const int noise = static_cast<int>((state >> 16) % 17) - 8;
            // Red ramps with x, green with y and blue along the diagonal; e.g. x = 512 in a
            // 1024-wide picture gives red 127 before noise. Clamping keeps each channel in 0..255
            // once noise is added.
            const int r = std::clamp(x * 255 / width + noise, 0, 255);
            const int g = std::clamp(y * 255 / height - noise, 0, 255);
            const int b = std::clamp((x + y) * 255 / (width + height) + noise / 2, 0, 255);
            row[x] = qRgb(r, g, b);
        }
    }
    return std::make_unique<VXImage>(picture);
}

void BM_NearestMapping(benchmark::State& state)
{
    auto image = syntheticImage(1024, 1024);
    // The 256-entry palette is computed once, before timing, by the fixed-size quantiser with
    // argument 0.
    const Palette<unsigned int> palette = Quantization_AlgorithmFixedSize(256, 0).quantize(image.get());
    Palette<unsigned int> copy = palette;
    // The lookup is rebuilt every iteration, so this case times filling it plus mapping every
    // pixel from an empty cache.
    for (auto _ : state) {
        ColorIndexLookup lookup;
        for (size_t i = 0; i < palette.colors.size(); ++i) {
            const RGBAColor<unsigned int>& c = palette.colors[i];
            // Each 16-bit channel keeps its high byte and the three are packed as 0xRRGGBB, mapped
            // to the entry's palette index; e.g. r = 0xAB12, g = 0x3400, b = 0xFFFF gives key
            // 0xAB34FF.
            lookup.insert((c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8), static_cast<int>(i));
        }
        Dithering_Nearest nearest(&lookup);
        // copy is handed to the dither in place of palette, leaving palette itself read only for
        // filling the lookup.
        std::unique_ptr<VXImage> result(nearest.dither(image.get(), &copy, 2));
        benchmark::DoNotOptimize(result.get());
    }
    state.SetItemsProcessed(state.iterations() * image->width * image->height);
}
BENCHMARK(BM_NearestMapping)->Unit(benchmark::kMillisecond);

// The mapping alone, as the quantiser runs it: the lookup already knows every
// colour of the picture (primed once, outside the timing).
void BM_NearestMappingPrimed(benchmark::State& state)
{
    auto image = syntheticImage(1024, 1024);
    Palette<unsigned int> palette = Quantization_AlgorithmFixedSize(256, 0).quantize(image.get());
    ColorIndexLookup lookup;
    for (size_t i = 0; i < palette.colors.size(); ++i) {
        const RGBAColor<unsigned int>& c = palette.colors[i];
        lookup.insert((c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8), static_cast<int>(i));
    }
    Palette<unsigned int> colours;
    image->extractPalette(colours);
    for (const RGBAColor<unsigned int>& c : colours.colors)
        lookup.findIndex((c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8));
    Dithering_Nearest nearest(&lookup);
    for (auto _ : state) {
        std::unique_ptr<VXImage> result(nearest.dither(image.get(), &palette, 2));
        benchmark::DoNotOptimize(result.get());
    }
    state.SetItemsProcessed(state.iterations() * image->width * image->height);
}
BENCHMARK(BM_NearestMappingPrimed)->Unit(benchmark::kMillisecond);

// Whole quantiser runs on a 1-megapixel picture: argument 0 the algorithm, 1 the dither method.
void BM_Quantisize(benchmark::State& state)
{
    auto image = syntheticImage(1024, 1024);
    Palette<unsigned int> colours;
    // The picture's colours are extracted once, outside timing; each iteration builds a new
    // quantiser, so no state carries over between runs.
    image->extractPalette(colours);
    PaletteDB collection;
    for (auto _ : state) {
        ImageQuantisizer quantisizer(&collection);
        // The palette size is 256 in every case; argument 0 picks the algorithm and argument 1 the
        // dither method.
        quantisizer.setQuantized(static_cast<int>(state.range(0)), 256);
        quantisizer.setDitherMethod(static_cast<int>(state.range(1)));
        std::unique_ptr<VXImage> result(quantisizer.quantisize(image.get(), colours));
        benchmark::DoNotOptimize(result.get());
    }
    state.SetItemsProcessed(state.iterations() * image->width * image->height);
}
BENCHMARK(BM_Quantisize)
    ->ArgNames({ "algorithm", "dither" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Args({ 3, 0 })
    ->Args({ 0, 3 })
    ->Args({ 4, 3 })
    ->Args({ 0, 11 })
    ->Unit(benchmark::kMillisecond);

// Parses arguments as flag/value pairs from argv[1]; a trailing flag with no value is ignored.
// Unknown flags, or a missing --input or --output, return 2; an unreadable input or a failed
// quantise or save returns 1; success prints one line and returns 0.
int runDriver(int argc, char** argv)
{
    const char* input = nullptr;
    const char* output = nullptr;
    int paletteMethod = 2, algorithm = 0, size = 256, dither = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--input")
            input = value;
        else if (flag == "--output")
            output = value;
        else if (flag == "--palette-method")
            paletteMethod = std::atoi(value);
        else if (flag == "--algorithm")
            algorithm = std::atoi(value);
        else if (flag == "--size")
            size = std::atoi(value);
        else if (flag == "--dither")
            dither = std::atoi(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (!input || !output) {
        std::fprintf(stderr, "--input and --output are both needed\n");
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(input));
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", input);
        return 1;
    }
    // Converted in place: a second copy of a large picture would dominate the peak memory.
    VXImage image(new QImage(std::move(picture).convertToFormat(QImage::Format_ARGB32)));

    // Timing starts after the picture is read and converted and stops before saving, so it covers
    // colour extraction, setup and quantisation only.
    QElapsedTimer timer;
    timer.start();
    Palette<unsigned int> colours;
    image.extractPalette(colours);
    PaletteDB collection;
    ImageQuantisizer quantisizer(&collection);
    // Methods 0, 1, 4 and 5 pick a fixed kind of palette; every other value, including the default
    // 2, quantises with --algorithm and --size.
    switch (paletteMethod) {
    case 0:
        quantisizer.setGrayscale();
        break;
    case 1:
        quantisizer.setExtendedGrayscale();
        break;
    case 4:
        quantisizer.setPaletteFromImage();
        break;
    case 5:
        quantisizer.setBlackWhite();
        break;
    default:
        quantisizer.setQuantized(algorithm, size);
        break;
    }
    quantisizer.setDitherMethod(dither);
    quantisizer.setFormat(2, false);
    std::unique_ptr<VXImage> result(quantisizer.quantisize(&image, colours));
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!result || !result->getQImage()->save(QString::fromLocal8Bit(output))) {
        std::fprintf(stderr, "cannot write %s\n", output);
        return 1;
    }
    std::printf("%s: %dx%d, %zu colours, %.1f ms\n", input, image.width, image.height,
        result->palette.colors.size(), ms);
    return 0;
}

} // namespace

// An --input argument anywhere on the command line switches to the one-shot driver; otherwise
// benchmark::Initialize takes the benchmark flags and the registered cases run.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--input") == 0)
            return runDriver(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
