// One palette change while a 24-megapixel indexed 32-bit image is open, end to
// end: from the main window's setCurrentPalette (with its undo step) to the new
// pixmap in the image label, alternating between two 256-colour palettes; and
// one row change in the collection browser, from the table's new current row
// to the new pixmap, walking down the built-in collection. Each reports
// x_memcpy, the time per change divided by a memcpy of the image's 96 MB
// measured in the same run.

#include "app/loadpalettedb.h"
#include "app/vexilloramainwindow.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "support/hookedprompts.h"
#include "support/recolorfixture.h"

#include <QDialog>
#include <QMetaObject>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace
{

using vxbench::HookedPrompts;
using vxbench::makeIndexed32Image;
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
    vxbench::reportMemcpyRatio(state, total);
}
BENCHMARK(paletteChange24MP)->Unit(benchmark::kMillisecond)->Iterations(20);

void browseRowChange24MP(benchmark::State& state)
{
    PaletteDB collection;
    loadPaletteDB(&collection);
    auto prompts = std::make_unique<HookedPrompts>();
    HookedPrompts* scripted = prompts.get();
    VexilloraMainWindow window(&collection, std::move(prompts));
    window.setCurrentImage(makeIndexed32Image(), QString(), false, false);

    double total = 0;
    scripted->onExec = [&state, &total](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>();
        int row = 0;
        for (auto _ : state) {
            row = (row + 1) % table->rowCount();
            const auto start = std::chrono::steady_clock::now();
            table->setCurrentCell(row, 0);
            total += Seconds(std::chrono::steady_clock::now() - start).count();
        }
        return QDialog::Rejected;
    };
    QMetaObject::invokeMethod(&window, "paletteBrowseDB");
    vxbench::reportMemcpyRatio(state, total);
}
BENCHMARK(browseRowChange24MP)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
