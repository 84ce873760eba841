// One control change of each palette manipulation dialog while a 24-megapixel
// indexed 32-bit image is open, end to end: the control's signals, the
// recompute, the main window's preview (palette view, re-colour, pixmap,
// property panel). Each dialog runs through the window's own runner; the
// prompt seam's exec is where the control moves. Brightness/contrast runs
// first; every other benchmark reports x_brightness, its mean time per change
// divided by the brightness/contrast mean of the same run, and
// x_brightness_fastest, the same for the fastest change, which a loaded
// machine disturbs less.
//
// Runs under the shared GUI benchmark main: a private HOME, so neither the
// settings store nor the Documents database of the user is touched.

#include "app/vexilloramainwindow.h"
#include "model/palettedb.h"
#include "support/hookedprompts.h"
#include "support/recolorfixture.h"

#include <QDialog>
#include <QSlider>
#include <QSpinBox>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace
{

using Seconds = std::chrono::duration<double>;
/// Moves a control of the dialog to one of two values (step 0 or 1).
using Move = std::function<void(QDialog* dialog, int step)>;

/// Time per control change of one run, in seconds.
struct Timing {
    double mean = 0;
    double fastest = 0;
};

Timing s_brightness; ///< the brightness run; zeros before it

Move slider(int index, int value)
{
    return [index, value](QDialog* dialog, int step) {
        dialog->findChildren<QSlider*>().value(index)->setValue(value + step);
    };
}

Timing timeSteps(benchmark::State& state, const char* slot, const Move& move)
{
    PaletteDB collection;
    auto prompts = std::make_unique<vxbench::HookedPrompts>();
    vxbench::HookedPrompts* hook = prompts.get();
    VexilloraMainWindow window(&collection, std::move(prompts));
    window.setCurrentImage(vxbench::makeIndexed32Image(), QString(), false, false);

    double total = 0;
    double fastest = 1e9;
    hook->onExec = [&state, &total, &fastest, &move](QDialog* dialog) {
        int step = 0;
        for (auto _ : state) {
            step = 1 - step;
            const auto start = std::chrono::steady_clock::now();
            move(dialog, step);
            const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            fastest = std::min(fastest, seconds);
        }
        return int(QDialog::Rejected);
    };
    QMetaObject::invokeMethod(&window, slot);
    if (state.iterations() == 0)
        return {};
    return { total / static_cast<double>(state.iterations()), fastest };
}

void report(benchmark::State& state, const Timing& timing)
{
    state.counters["ms_per_change"] = timing.mean * 1000.0;
    state.counters["ms_fastest"] = timing.fastest * 1000.0;
    if (s_brightness.mean > 0) {
        state.counters["x_brightness"] = timing.mean / s_brightness.mean;
        state.counters["x_brightness_fastest"] = timing.fastest / s_brightness.fastest;
    }
}

void BM_BrightnessContrast(benchmark::State& state)
{
    s_brightness = timeSteps(state, "paletteManipulateBrightnessContrast", slider(0, 10));
    report(state, s_brightness);
}
BENCHMARK(BM_BrightnessContrast)->Unit(benchmark::kMillisecond)->Iterations(40);

void step(benchmark::State& state, const char* slot, const Move& move)
{
    report(state, timeSteps(state, slot, move));
}

BENCHMARK_CAPTURE(step, HueSaturationValue, "paletteManipulateHueSaturationValue", slider(0, 10))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(step, Tint, "paletteManipulateTint", slider(0, 30))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(step, GradientTint, "paletteManipulateGradientTint", slider(0, 30))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(step, Components, "paletteManipulateComponents", slider(0, 10))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
// The master size moves the four sizes at once.
BENCHMARK_CAPTURE(step, Blur, "paletteManipulateBlur", slider(0, 20))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(step, Sharpen, "paletteManipulateSharpen", slider(0, 20))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(step, ShiftOrder, "paletteOrderShift", slider(0, 10))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
// The sort's preview leaves the image alone until it is accepted.
BENCHMARK_CAPTURE(step, SortColors, "paletteSortColors", slider(0, 50))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(step, PaletteSize, "paletteSetSize",
    [](QDialog* dialog, int step) { dialog->findChild<QSpinBox*>()->setValue(200 + step); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

} // namespace
