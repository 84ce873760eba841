// One control change in the quantise dialog to the preview shown, on a
// 12-megapixel photograph (4000 × 3000 taken from the Elephants wallpaper of
// Debian's mate-backgrounds): choosing "Nearest" or "Floyd-Steinberg" while the
// palette is a fixed 256-colour palette ("Last palette") or computed by Wu
// ("Quantized", 256 colours), which each preview computes again. The dialog is
// shown; the time runs from the choice to the end of the event processing
// that paints it.
//
// Typing "128" into the palette size box while the palette is quantised by Wu
// on the whole 17.9-megapixel photograph counts its recomputes ("recomputes");
// the time runs from the first keystroke to the preview shown.
//
// Runs under the shared GUI benchmark main (private HOME, offscreen unless
// DISPLAY is set).

#include "img_manip/imagequantisizedialog.h"
#include "img_manip/quantization_algorithmfixedsize.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{

const char* const PHOTOGRAPH = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

/// The 12-megapixel photograph, read once; null when the wallpaper is not installed.
VXImage* photograph()
{
    static std::unique_ptr<VXImage> image = [] {
        const QImage file(QString::fromLatin1(PHOTOGRAPH));
        if (file.isNull())
            return std::unique_ptr<VXImage>();
        auto* picture = new QImage(file.copy(800, 100, 4000, 3000).convertToFormat(QImage::Format_ARGB32));
        return std::make_unique<VXImage>(picture);
    }();
    return image.get();
}

/// The whole photograph, 5640 × 3172, read once; null when the wallpaper is not installed.
VXImage* wholePhotograph()
{
    static std::unique_ptr<VXImage> image = [] {
        const QImage file(QString::fromLatin1(PHOTOGRAPH));
        if (file.isNull())
            return std::unique_ptr<VXImage>();
        return std::make_unique<VXImage>(new QImage(file.convertToFormat(QImage::Format_ARGB32)));
    }();
    return image.get();
}

QComboBox* comboWith(const QWidget& dialog, const char* item)
{
    for (QComboBox* combo : dialog.findChildren<QComboBox*>())
        if (combo->findText(QString::fromUtf8(item)) >= 0)
            return combo;
    return nullptr;
}

// Argument 0: palette item (2 "Last palette", 3 "Quantized" with Wu); argument 1: dither item
// (0 "Nearest", 1 "Floyd-Steinberg").
void BM_QuantiseDialogPreview(benchmark::State& state)
{
    VXImage* image = photograph();
    if (image == nullptr) {
        state.SkipWithError("the Elephants wallpaper of mate-backgrounds is not installed");
        return;
    }
    static const Palette<unsigned int> last = Quantization_AlgorithmFixedSize(256, 2).quantize(image);
    PaletteDB collection;
    VexilloraQtPrompts prompts;
    ImageQuantisizeDialog dialog(nullptr, &collection, nullptr, image, last, 1024, &prompts);
    dialog.show();
    QComboBox* palettes = comboWith(dialog, "B/W");
    QComboBox* methods = comboWith(dialog, "Distinct HSV");
    QComboBox* dithers = comboWith(dialog, "Bayer8");
    methods->setCurrentIndex(2);
    palettes->setCurrentIndex(static_cast<int>(state.range(0)));
    QApplication::processEvents();
    const int dither = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // Away from the item without a preview, then the choice that is timed.
        state.PauseTiming();
        dithers->blockSignals(true);
        dithers->setCurrentIndex(dither == 0 ? 1 : 0);
        dithers->blockSignals(false);
        state.ResumeTiming();
        dithers->setCurrentIndex(dither);
        QApplication::processEvents();
    }
    state.SetLabel(dialog.getImage() != nullptr ? "" : "no preview");
}
BENCHMARK(BM_QuantiseDialogPreview)
    ->ArgNames({ "palette", "dither" })
    ->Args({ 2, 0 })
    ->Args({ 2, 1 })
    ->Args({ 3, 0 })
    ->Args({ 3, 1 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_QuantiseDialogTypePaletteSize(benchmark::State& state)
{
    VXImage* image = wholePhotograph();
    if (image == nullptr) {
        state.SkipWithError("the Elephants wallpaper of mate-backgrounds is not installed");
        return;
    }
    PaletteDB collection;
    VexilloraQtPrompts prompts;
    ImageQuantisizeDialog dialog(
        nullptr, &collection, nullptr, image, createGrayscalePalette(), 1024, &prompts);
    dialog.show();
    comboWith(dialog, "Distinct HSV")->setCurrentIndex(2);
    comboWith(dialog, "B/W")->setCurrentIndex(3);
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("paletteSizeSpin"));
    int recomputes = 0;
    QObject::connect(&dialog, &ImageDialog::previewed, [&recomputes] { ++recomputes; });
    for (auto _ : state) {
        state.PauseTiming();
        spin->setValue(256);
        QApplication::processEvents();
        spin->setFocus();
        spin->findChild<QLineEdit*>()->selectAll();
        recomputes = 0;
        state.ResumeTiming();
        QTest::keyClicks(spin, QStringLiteral("128"));
        // Until the preview of the typed number is shown, or a minute at most.
        QElapsedTimer waited;
        waited.start();
        while (spin->value() != 128 && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QApplication::processEvents();
    }
    state.counters["recomputes"] = recomputes;
    state.SetLabel(dialog.getImage() != nullptr ? "" : "no preview");
}
BENCHMARK(BM_QuantiseDialogTypePaletteSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
