// The palette generators at 65,536 entries: the cosine formula, ticks
// interpolated in RGB and in Lab, each repetition pattern, and the Persian
// raster over a one-entry and a 256-entry source with the largest increments.

#include "model/fixedpalettes.h"
#include "pal_gen/cospalette.h"
#include "pal_gen/patternpalette.h"
#include "pal_gen/persianraster.h"
#include "utils/colorspace.h"
#include "utils/colorticks.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kEntries = 65536;

void cosine(benchmark::State& state)
{
    const CosineCoefficients first = { 0.2, 1.1, 1.5, 0.4, 0.5, 0.4, 1.6, 0.55, -0.2, 0.6, 0.6, -0.95 };
    for (auto _ : state)
        benchmark::DoNotOptimize(generateCosinePalette(first, kEntries, state.range(0) != 0));
}
BENCHMARK(cosine)->ArgName("keep_aspect")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void interpolation(benchmark::State& state)
{
    // The ticks of the third interpolation preset, every segment in one colour space.
    const int space = static_cast<int>(state.range(0));
    std::vector<ColorTick> ticks;
    for (const auto& [index, rgb] :
        std::vector<std::pair<int, unsigned int>> { { 0, 0x000000 }, { 32, 0x0000ff }, { 64, 0x00ff7f },
            { 96, 0x0055ff }, { 128, 0xff007f }, { 192, 0xffff00 }, { 255, 0xffffff } })
        ticks.push_back({ index, 0xFF000000u | rgb, space, 1 });
    for (auto _ : state)
        benchmark::DoNotOptimize(createTicksPalette(ticks, kEntries));
}
BENCHMARK(interpolation)
    ->ArgName("color_space")
    ->Arg(COLORSPACE_RGB)
    ->Arg(COLORSPACE_LAB)
    ->Unit(benchmark::kMillisecond);

void pattern(benchmark::State& state)
{
    // A 256-entry source fills the limit only with the extrusions; a source of
    // the limit's size fills it with every pattern.
    const Palette<unsigned int> source = createHuePalette(static_cast<unsigned int>(state.range(1)));
    PatternSettings settings;
    settings.pattern = static_cast<int>(state.range(0));
    settings.width = 2;
    settings.dividerSize = 1;
    settings.mirror = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(generatePatternPalette(source, settings, false, kEntries));
    state.counters["entries"]
        = static_cast<double>(generatePatternPalette(source, settings, false, kEntries).colors.size());
}
BENCHMARK(pattern)
    ->ArgNames({ "pattern", "source" })
    ->ArgsProduct({ benchmark::CreateDenseRange(0, PATTERN_COUNT - 1, 1), { 256, kEntries } })
    ->Unit(benchmark::kMillisecond);

void persianRaster(benchmark::State& state)
{
    const Palette<unsigned int> source = createHuePalette(static_cast<unsigned int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(generatePersianRaster(source, -255, 1, 255, -255, kEntries));
}
BENCHMARK(persianRaster)->ArgName("source")->Arg(1)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
