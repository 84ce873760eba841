// One palette change while a 24-megapixel indexed 32-bit image is open, end to
// end: from the main window's setCurrentPalette (with its undo step) to the new
// pixmap in the image label, alternating between two 256-colour palettes.
// Reports x_memcpy, the time per change divided by a memcpy of the image's
// 96 MB measured in the same run.

#include "app/vexilloramainwindow.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "support/recolorfixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{

using vxbench::makeIndexed32Image;
using vxbench::memcpySeconds;
using Seconds = std::chrono::duration<double>;

void paletteChange24MP(benchmark::State& state)
{
    PaletteDB collection;
    VexilloraMainWindow window(&collection);
    window.setCurrentImage(makeIndexed32Image(), QString(), false, false);
    // The image's own palette and the same reversed, so that every change re-colours every pixel.
    Palette<unsigned int> palettes[] = { createHueRotPalette(256), createHueRotPalette(256) };
    std::reverse(palettes[0].colors.begin(), palettes[0].colors.end());

    double total = 0;
    int which = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.setCurrentPalette(palettes[which], 0, QString(), true, true, false);
        total += Seconds(std::chrono::steady_clock::now() - start).count();
        which = 1 - which;
    }
    const double copy = memcpySeconds();
    if (state.iterations() > 0)
        state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / copy;
    state.counters["memcpy_ms"] = copy * 1000.0;
}
BENCHMARK(paletteChange24MP)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
