// Rendering a palette view in the main window's layout (16 columns, 12 x 12 cells,
// gaps 2, padding 1) for palettes up to the largest maximum palette size, with no
// entry and with every entry selected, and one selection click on the largest.

#include "model/fixedpalettes.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <set>

namespace
{

void renderPalette(benchmark::State& state)
{
    const unsigned int entries = static_cast<unsigned int>(state.range(0));
    PaletteView view(createHuePalette(entries), 16, 12, 12, 2, 2, 1, 1, 1, 1, QColor());
    if (state.range(1) != 0)
        view.selectAll();
    for (auto _ : state) {
        const bool drawn = view.drawPalette(*view.getPalette());
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["pixels"] = static_cast<double>(view.getImage()->width()) * view.getImage()->height();
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(renderPalette)
    ->ArgNames({ "entries", "selected" })
    ->Args({ 256, 0 })
    ->Args({ 4096, 0 })
    ->Args({ 65536, 0 })
    ->Args({ 65536, 1 })
    ->Unit(benchmark::kMillisecond);

// A click selects one entry, which renders and shows the whole grid again.
void clickSelect(benchmark::State& state)
{
    PaletteView view(createHuePalette(65536), 16, 12, 12, 2, 2, 1, 1, 1, 1, QColor());
    const QPoint point(7, 7);
    for (auto _ : state) {
        QMouseEvent press(
            QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
    }
}
BENCHMARK(clickSelect)->Unit(benchmark::kMillisecond);

} // namespace
