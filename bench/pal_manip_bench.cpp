// One recompute of each palette manipulation on a palette of 65,536 entries
// (kernel radius 255 for the filters), as the dialogs run it on every control
// change. Each should stay well below 50 ms: the slider-spin control reports
// every user step twice.

#include "pal_manip/brightnesscontrast.h"
#include "pal_manip/componentmanip.h"
#include "pal_manip/huesaturationvalue.h"
#include "pal_manip/palettefilter.h"
#include "pal_manip/palettesize.h"
#include "pal_manip/shiftorder.h"
#include "pal_manip/sortcolors.h"
#include "pal_manip/tint.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{

// ENTRIES sets both the palette length and the bound of the even-index selection. RADIUS is the
// per-component kernel radius of the filter cases, whose first component alternates between 254
// and 255.
constexpr int ENTRIES = 65536;
constexpr int RADIUS = 255;

// Builds the input palette on first call and hands every benchmark the same const instance, so
// after that call no case times palette construction and all cases see identical colours.
const Palette<unsigned int>& bigPalette()
{
    static const Palette<unsigned int> palette = [] {
        Palette<unsigned int> p;
        // A fixed seed makes the palette the same on every run, so timings compare between runs.
        std::mt19937 random(11);
        for (int i = 0; i < ENTRIES; ++i)
            p.addColor(random() % 65536, random() % 65536, random() % 65536, 65535);
        return p;
    }();
    return palette;
}

/// Every other entry, as a "Selected only" selection of 32,768 indices.
const std::set<int>& halfSelection()
{
    static const std::set<int> selection = [] {
        std::set<int> s;
        for (int i = 0; i < ENTRIES; i += 2)
            s.insert(i);
        return s;
    }();
    return selection;
}

// Drives one benchmark: step flips 1, 0, 1, 0 on successive iterations and the callback adds it to
// one argument, so consecutive recomputes never repeat their input, like a control moving back and
// forth. Example: BM_BrightnessContrast passes brightness 11, then 10, then 11.
template <typename Compute> void run(benchmark::State& state, Compute compute)
{
    int step = 0;
    for (auto _ : state) {
        step = 1 - step;
        auto result = compute(step);
        // Keeps the returned palette observable so the recompute is not optimised away.
        benchmark::DoNotOptimize(result);
    }
}

void BM_BrightnessContrast(benchmark::State& state)
{
    run(state, [](int step) { return adjustBrightnessContrast(bigPalette(), 10 + step, 20, {}); });
}
BENCHMARK(BM_BrightnessContrast)->Unit(benchmark::kMillisecond);

void BM_HueSaturationValue(benchmark::State& state)
{
    run(state, [](int step) { return adjustHueSaturationValue(bigPalette(), 30 + step, 10, -5, false, {}); });
}
BENCHMARK(BM_HueSaturationValue)->Unit(benchmark::kMillisecond);

void BM_HueSaturationValueSelectedOnly(benchmark::State& state)
{
    run(state, [](int step) {
        return adjustHueSaturationValue(bigPalette(), 30 + step, 10, -5, true, halfSelection());
    });
}
BENCHMARK(BM_HueSaturationValueSelectedOnly)->Unit(benchmark::kMillisecond);

void BM_Tint(benchmark::State& state)
{
    const RGBAColor<unsigned int> tint(0xac00, 0xf900, 0xff00, 65535);
    // tint is captured by reference; it outlives the callback because run returns before BM_Tint
    // does.
    run(state, [&tint](int step) { return tintPalette(bigPalette(), tint, 25 + step, {}); });
}
BENCHMARK(BM_Tint)->Unit(benchmark::kMillisecond);

void BM_GradientTintLab(benchmark::State& state)
{
    GradientTint gradient;
    gradient.beginColor = RGBAColor<unsigned int>(0xaa00, 0, 0, 65535);
    gradient.endColor = RGBAColor<unsigned int>(0xaa00, 0xff00, 0xff00, 65535);
    gradient.beginOpacity = 25;
    gradient.endOpacity = 40;
    gradient.endIndex = ENTRIES;
    gradient.space = COLORSPACE_LAB;
    run(state, [&gradient](int step) {
        // Copied every iteration, so gradient itself stays fixed and endOpacity alternates between
        // 41 and 40 rather than growing.
        GradientTint moved = gradient;
        moved.endOpacity += step;
        return gradientTintPalette(bigPalette(), moved, {});
    });
}
BENCHMARK(BM_GradientTintLab)->Unit(benchmark::kMillisecond);

void BM_ComponentsLabWrap(benchmark::State& state)
{
    run(state, [](int step) {
        return manipulateComponents(bigPalette(), COLORSPACE_LAB, { 10 + step, -20, 30, 0 }, true, {});
    });
}
BENCHMARK(BM_ComponentsLabWrap)->Unit(benchmark::kMillisecond);

void filter(benchmark::State& state, PaletteFilterKind kind, ColorSpaceType space, bool wrap)
{
    run(state, [kind, space, wrap](int step) {
        // Only the first radius varies (255 - step, so 254 or 255); the other three stay at
        // RADIUS.
        return filterPalette(
            bigPalette(), kind, space, FILTER_GAUSS, wrap, { RADIUS - step, RADIUS, RADIUS, RADIUS }, {});
    });
}

void BM_BlurRGB(benchmark::State& state)
{
    filter(state, PaletteFilterKind::Blur, COLORSPACE_RGB, false);
}
BENCHMARK(BM_BlurRGB)->Unit(benchmark::kMillisecond);

void BM_BlurLabWrap(benchmark::State& state)
{
    filter(state, PaletteFilterKind::Blur, COLORSPACE_LAB, true);
}
BENCHMARK(BM_BlurLabWrap)->Unit(benchmark::kMillisecond);

void BM_SharpenRGB(benchmark::State& state)
{
    filter(state, PaletteFilterKind::Sharpen, COLORSPACE_RGB, false);
}
BENCHMARK(BM_SharpenRGB)->Unit(benchmark::kMillisecond);

void BM_SharpenCMYKWrap(benchmark::State& state)
{
    filter(state, PaletteFilterKind::Sharpen, COLORSPACE_CMYK, true);
}
BENCHMARK(BM_SharpenCMYKWrap)->Unit(benchmark::kMillisecond);

void BM_ShiftOrder(benchmark::State& state)
{
    run(state, [](int step) { return shiftPaletteOrder(bigPalette(), 1000 + step); });
}
BENCHMARK(BM_ShiftOrder)->Unit(benchmark::kMillisecond);

void BM_SortLab(benchmark::State& state)
{
    run(state, [](int step) {
        return sortPaletteColors(bigPalette(), COLORSPACE_LAB, { 50 + step, 20, 10, 0 }, false);
    });
}
BENCHMARK(BM_SortLab)->Unit(benchmark::kMillisecond);

void BM_SortAllWeightsZero(benchmark::State& state)
{
    run(state, [](int step) {
        // With every weight zero, the only input that varies is the last flag, true on odd
        // iterations and false on even ones.
        return sortPaletteColors(bigPalette(), COLORSPACE_RGB, { 0, 0, 0, 0 }, step == 1);
    });
}
BENCHMARK(BM_SortAllWeightsZero)->Unit(benchmark::kMillisecond);

void BM_ResizeReduceAverage(benchmark::State& state)
{
    // The target size alternates between 40001 and 40000, both below ENTRIES, so each call reduces
    // the palette.
    run(state, [](int step) { return resizePalette(bigPalette(), 40000 + step, 0, REDUCE_AVERAGE, {}); });
}
BENCHMARK(BM_ResizeReduceAverage)->Unit(benchmark::kMillisecond);

void BM_ResizeStretchByInterpolation(benchmark::State& state)
{
    // The 32,768-entry source is built once, outside the timed loop, by a nearest reduction; each
    // iteration then stretches it to 65535 or 65536 entries.
    static const Palette<unsigned int> half = resizePalette(bigPalette(), ENTRIES / 2, 0, REDUCE_NEAREST, {});
    run(state, [](int step) { return resizePalette(half, ENTRIES - step, EXTEND_INTERPOLATE, 0, {}); });
}
BENCHMARK(BM_ResizeStretchByInterpolation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
