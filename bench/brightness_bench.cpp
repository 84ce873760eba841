// One move of the brightness slider while a 24-megapixel indexed 32-bit image
// is open, end to end: the slider-spin control's two signals, the palette
// recompute, the main window's preview (palette view, re-colour, pixmap,
// property panel). The dialog runs through the window's own runner; the
// prompt seam's exec is where the slider moves. Reports x_memcpy, the time per
// move divided by a memcpy of the image's 96 MB measured in the same run.
//
// Runs under the shared GUI benchmark main: a private HOME, so neither the
// settings store nor the Documents database of the user is touched.

#include "app/vexilloramainwindow.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "pal_manip/brightnesscontrast.h"
#include "support/hookedprompts.h"
#include "support/recolorfixture.h"

#include <QAction>
#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{

using vxbench::HookedPrompts;
using vxbench::makeIndexed32Image;
using vxbench::memcpySeconds;
constexpr std::size_t IMAGE_BYTES = vxbench::RECOLOR_BYTES;
using Seconds = std::chrono::duration<double>;

void BM_BrightnessSliderMove(benchmark::State& state)
{
    PaletteDB collection;
    auto prompts = std::make_unique<HookedPrompts>();
    HookedPrompts* hook = prompts.get();
    VexilloraMainWindow window(&collection, std::move(prompts));
    window.setCurrentImage(makeIndexed32Image(), QString(), false, false);

    double total = 0;
    hook->onExec = [&state, &total](QDialog* dialog) {
        QSlider* brightness = dialog->findChildren<QSlider*>().value(0);
        if (brightness == nullptr) {
            state.SkipWithError("no brightness slider");
            return int(QDialog::Rejected);
        }
        int value = 0;
        for (auto _ : state) {
            value = value == 10 ? 11 : 10;
            const auto start = std::chrono::steady_clock::now();
            brightness->setValue(value);
            total += Seconds(std::chrono::steady_clock::now() - start).count();
        }
        return int(QDialog::Rejected);
    };
    QMetaObject::invokeMethod(&window, "paletteManipulateBrightnessContrast");

    vxbench::reportMemcpyRatio(state, total);
}
BENCHMARK(BM_BrightnessSliderMove)->Unit(benchmark::kMillisecond)->Iterations(20);

// The parts of one move on their own: the palette recompute with the image's
// re-colour, and the two ways of turning the picture into a pixmap for the
// label (a new pixmap per move, as now, or painting into the pixmap already
// shown, whose pages are mapped).
void BM_RecomputeAndRecolor(benchmark::State& state)
{
    std::unique_ptr<VXImage> image(makeIndexed32Image());
    const Palette<unsigned int> source = image->palette;
    int value = 0;
    for (auto _ : state) {
        value = value == 10 ? 11 : 10;
        image->setPalette(adjustBrightnessContrast(source, value, 0, {}));
        benchmark::DoNotOptimize(image->getQImage()->constBits());
    }
}
BENCHMARK(BM_RecomputeAndRecolor)->Unit(benchmark::kMillisecond);

void BM_NewPixmapPerMove(benchmark::State& state)
{
    std::unique_ptr<VXImage> image(makeIndexed32Image());
    QPixmap shown;
    for (auto _ : state) {
        shown = QPixmap::fromImage(*image->getQImage());
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}
BENCHMARK(BM_NewPixmapPerMove)->Unit(benchmark::kMillisecond);

void BM_PaintIntoShownPixmap(benchmark::State& state)
{
    std::unique_ptr<VXImage> image(makeIndexed32Image());
    QPixmap shown = QPixmap::fromImage(*image->getQImage());
    for (auto _ : state) {
        QPainter painter(&shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, *image->getQImage());
    }
}
BENCHMARK(BM_PaintIntoShownPixmap)->Unit(benchmark::kMillisecond);

void BM_Memcpy24MP(benchmark::State& state)
{
    std::vector<char> from(IMAGE_BYTES, 1), to(IMAGE_BYTES, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), IMAGE_BYTES);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_Memcpy24MP)->Unit(benchmark::kMillisecond);

// The same copy into a fresh allocation, as every new picture or pixmap of
// this size pays: large blocks come straight from the kernel, page by page.
void BM_MemcpyIntoFresh24MP(benchmark::State& state)
{
    std::vector<char> from(IMAGE_BYTES, 1);
    for (auto _ : state) {
        std::unique_ptr<char[]> to(new char[IMAGE_BYTES]);
        std::memcpy(to.get(), from.data(), IMAGE_BYTES);
        benchmark::DoNotOptimize(to.get());
    }
}
BENCHMARK(BM_MemcpyIntoFresh24MP)->Unit(benchmark::kMillisecond);

} // namespace
