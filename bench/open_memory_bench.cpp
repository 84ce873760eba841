// Peak memory of opening a 24-megapixel (6000 x 4000) image through the main
// window, into a window that holds no image yet: a continuous image as a
// project and as a .npy file, and a JPEG photograph. The window then holds the
// image's values (continuous images), its display picture and the pixmap the
// image label shows; nothing should hold the image a second time on the way,
// undo steps included.
//
// peak_MB is the growth of the resident size over the command; held_MB is
// values + picture + pixmap, and extra_MB the rest of the peak. The pixmap
// lives in this process on the offscreen platform and under xvfb-run -a alike.

#include "app/vexilloramainwindow.h"
#include "formats/npyimage.h"
#include "formats/projectfile.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "support/benchdata.h"
#include "support/peakmemory.h"
#include "utils/qt/widgets/vexilloraprompts.h"

#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

using vxbench::benchFile;

// Opens whatever file it is told and answers every box with its first button.
class OpenPrompts : public VexilloraPrompts
{
public:
    explicit OpenPrompts(const QString& fileName)
        : m_fileName(fileName)
    {
    }
    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        ++messages;
        return QMessageBox::Ok;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        return m_fileName;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        return QString();
    }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return QString(); }
    QColor color(QWidget*, const QColor&, const QString&) override { return QColor(); }
    QString text(QWidget*, const QString&, const QString&, const QString&, bool* ok) override
    {
        *ok = false;
        return QString();
    }
    int exec(QDialog*) override { return 0; }

    int messages = 0; ///< boxes shown; any means the file did not open

private:
    QString m_fileName; ///< the answer of every open dialog
};

enum class Kind { Project, Npy, Jpeg };

// The same 24-megapixel field as a project, a .npy file and a JPEG photograph.
QString fieldFile(Kind kind)
{
    static const bool written = [] {
        const std::unique_ptr<VXImage> image(vxbench::makeContinuousField(kWidth, kHeight));
        ProjectContents contents;
        contents.palette = createGrayscalePalette();
        ProjectFile::save(benchFile("window24mp.vxp"), contents, image.get());
        saveNpyImage(QFile::encodeName(benchFile("window24mp.npy")).toStdString(), image.get(), false);
        image->getQImage()
            ->convertToFormat(QImage::Format_RGB32)
            .save(benchFile("window24mp.jpg"), "JPEG", 90);
        return true;
    }();
    (void)written;
    switch (kind) {
    case Kind::Project:
        return benchFile("window24mp.vxp");
    case Kind::Npy:
        return benchFile("window24mp.npy");
    case Kind::Jpeg:
        break;
    }
    return benchFile("window24mp.jpg");
}

void openInWindow(benchmark::State& state, Kind kind)
{
    const QString file = fieldFile(kind);
    PaletteDB collection;
    long long peak = 0;
    long long held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto prompts = std::make_unique<OpenPrompts>(file);
        OpenPrompts* answers = prompts.get();
        auto window = std::make_unique<VexilloraMainWindow>(&collection, std::move(prompts));
        vxbench::PeakMemory memory;
        if (!memory.start()) {
            state.SkipWithError("the peak resident size cannot be reset");
            return;
        }
        state.ResumeTiming();
        if (kind == Kind::Project)
            QMetaObject::invokeMethod(window.get(), "openProject");
        else
            window->loadImage(file);
        state.PauseTiming();
        peak = memory.growth();
        const VXImage* image = window->getCurrentImage();
        if (image == nullptr || answers->messages > 0) {
            state.SkipWithError("the file did not open");
            return;
        }
        // Values (continuous images only), picture and a pixmap of the picture's size.
        const long long picture = image->getQImage()->sizeInBytes();
        held = (image->data != nullptr ? static_cast<long long>(image->width) * image->height * 4 : 0)
            + 2 * picture;
        window.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = vxbench::mebibytes(peak);
    state.counters["held_MB"] = vxbench::mebibytes(held);
    state.counters["extra_MB"] = vxbench::mebibytes(peak - held);
}

void BM_OpenProjectContinuous24MP(benchmark::State& state)
{
    openInWindow(state, Kind::Project);
}

void BM_OpenNpyContinuous24MP(benchmark::State& state)
{
    openInWindow(state, Kind::Npy);
}

// A true-colour photograph: picture and pixmap only (the RGB-on-load question is declined).
void BM_OpenJpeg24MP(benchmark::State& state)
{
    openInWindow(state, Kind::Jpeg);
}

BENCHMARK(BM_OpenProjectContinuous24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenNpyContinuous24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenJpeg24MP)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
