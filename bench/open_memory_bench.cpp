// Peak memory of opening a 24-megapixel (6000 x 4000) image through the main
// window, into a window that holds no image yet: a continuous image as a
// project and as a .npy file, 8-bit grey and palette PNGs and a JPEG
// photograph. The window then holds the image's values (continuous images),
// its display picture and the pixmap the image label shows; nothing should
// hold the image a second time on the way, undo steps included.
//
// peak_MB is the growth of the resident size over the command; held_MB is
// values + picture + pixmap, and extra_MB the rest of the peak. The pixmap
// lives in this process on the offscreen platform and under xvfb-run -a alike.
//
// The hostile files declare far more pixels than they hold, or more than any
// image may have; the window refuses each with one box, and peak_MB shows what
// the refusal cost. kind: 0 a GIF screen of 65535 x 65535, 1 a PNG header of
// 20000 x 20000, 2 a .npy header of 16385 x 16384, 3 a project claiming
// 16384 x 16384 values it does not hold, 4 a project of 65536 x 65536.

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
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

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

enum class Kind { Project, Npy, Jpeg, GrayPng, IndexedPng };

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
        QImage gray = image->getQImage()->convertToFormat(QImage::Format_Grayscale8);
        gray.save(benchFile("window24mp-gray.png"), "PNG", 10);
        // Colours rather than greys, so that the file is written with a palette.
        QVector<QRgb> colors;
        for (int i = 0; i < 256; ++i)
            colors.push_back(qRgb(i, 255 - i, i / 2));
        gray.reinterpretAsFormat(QImage::Format_Indexed8);
        gray.setColorTable(colors);
        gray.save(benchFile("window24mp-indexed.png"), "PNG", 10);
        return true;
    }();
    (void)written;
    switch (kind) {
    case Kind::Project:
        return benchFile("window24mp.vxp");
    case Kind::Npy:
        return benchFile("window24mp.npy");
    case Kind::GrayPng:
        return benchFile("window24mp-gray.png");
    case Kind::IndexedPng:
        return benchFile("window24mp-indexed.png");
    case Kind::Jpeg:
        break;
    }
    return benchFile("window24mp.jpg");
}

// Opens file through a new window once per iteration, as a project or as an
// image; done(window, boxes shown, peak growth) then checks the result and
// answers an error text, or null.
template <typename Done>
void measureOpen(benchmark::State& state, const QString& file, bool project, const Done& done)
{
    PaletteDB collection;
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
        if (project)
            QMetaObject::invokeMethod(window.get(), "openProject");
        else
            window->loadImage(file);
        state.PauseTiming();
        if (const char* error = done(*window, answers->messages, memory.growth())) {
            state.SkipWithError(error);
            return;
        }
        window.reset();
        state.ResumeTiming();
    }
}

void openInWindow(benchmark::State& state, Kind kind)
{
    long long peak = 0;
    long long held = 0;
    measureOpen(state, fieldFile(kind), kind == Kind::Project,
        [&](const VexilloraMainWindow& window, int messages, long long growth) -> const char* {
            peak = growth;
            const VXImage* image = window.getCurrentImage();
            if (image == nullptr || messages > 0)
                return "the file did not open";
            // Values (indexed 32-bit and continuous images), picture and a
            // pixmap of 32 bits a pixel.
            const long long pixels = static_cast<long long>(image->width) * image->height;
            held = (image->data != nullptr ? pixels * 4 : 0) + image->getQImage()->sizeInBytes() + pixels * 4;
            return nullptr;
        });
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

// Hostile files of a few bytes, or of hundreds of megabytes that are holes on disk.
enum Hostile { kGifScreen, kPngHeader, kNpyHeader, kProjectWithoutPixels, kProjectBeyondLimit };

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A project of no image whose image section then claims a width x height
// continuous image, and ends there.
QByteArray projectClaiming(quint32 width, quint32 height)
{
    ProjectContents contents;
    contents.palette = createGrayscalePalette();
    std::ostringstream out;
    ProjectFile::write(out, contents, nullptr);
    QByteArray bytes = QByteArray::fromStdString(out.str());
    const int mode = bytes.indexOf(QByteArray("image", 6)) + 6;
    return bytes.left(mode) + char(VXImage::MODE_CONTINUOUS) + bigEndian32(width) + bigEndian32(height)
        + char(0);
}

QString hostileFile(Hostile kind)
{
    QString file;
    QFile out;
    switch (kind) {
    case kGifScreen:
        // A 65535 x 65535 screen, 4 gigapixels, holding one 1 x 1 image.
        file = benchFile("hostile.gif");
        out.setFileName(file);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray::fromHex("474946383761ffffffff"
                                      "f10000ff000000ff000000ffffff00"
                                      "2c00000000010001000008040003040400"
                                      "3b"));
        break;
    case kPngHeader: {
        file = benchFile("hostile.png");
        const auto chunk = [](const QByteArray& type, const QByteArray& body) {
            const QByteArray typed = type + body;
            return bigEndian32(static_cast<quint32>(body.size())) + typed
                + bigEndian32(static_cast<quint32>(crc32(
                    0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size()))));
        };
        const QByteArray rows(20001 * 4, '\0');
        const QByteArray packed = qCompress(rows).mid(4); // zlib stream without Qt's length prefix
        out.setFileName(file);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray("\x89PNG\r\n\x1a\n", 8)
            + chunk("IHDR", bigEndian32(20000) + bigEndian32(20000) + QByteArray("\x08\0\0\0\0", 5))
            + chunk("IDAT", packed) + chunk("IEND", QByteArray()));
        break;
    }
    case kNpyHeader: {
        // '|u1' of shape (16385, 16384), its elements a hole.
        file = benchFile("hostile.npy");
        QByteArray dict = "{'descr': '|u1', 'fortran_order': False, 'shape': (16385, 16384), }";
        dict += QByteArray(63 - (10 + dict.size()) % 64, ' ') + '\n';
        out.setFileName(file);
        out.open(QIODevice::WriteOnly);
        out.write(
            QByteArray("\x93NUMPY\x01\x00", 8) + char(dict.size() & 0xFF) + char(dict.size() >> 8) + dict);
        out.resize(out.size() + qint64(16385) * 16384);
        break;
    }
    case kProjectWithoutPixels:
        // Within the limit, but the 1 GiB of values is not there.
        file = benchFile("hostile-short.vxp");
        out.setFileName(file);
        out.open(QIODevice::WriteOnly);
        out.write(projectClaiming(16384, 16384));
        break;
    case kProjectBeyondLimit:
        file = benchFile("hostile-large.vxp");
        out.setFileName(file);
        out.open(QIODevice::WriteOnly);
        out.write(projectClaiming(65536, 65536));
        break;
    }
    return file;
}

void BM_RefuseHostileFile(benchmark::State& state)
{
    const auto kind = static_cast<Hostile>(state.range(0));
    long long peak = 0;
    measureOpen(state, hostileFile(kind), kind == kProjectWithoutPixels || kind == kProjectBeyondLimit,
        [&](const VexilloraMainWindow& window, int messages, long long growth) -> const char* {
            peak = std::max(peak, growth);
            return window.getCurrentImage() == nullptr && messages == 1
                ? nullptr
                : "the file was not refused with one box";
        });
    state.counters["peak_MB"] = vxbench::mebibytes(peak);
}

BENCHMARK(BM_OpenProjectContinuous24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenNpyContinuous24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
// 8-bit grey and 8-bit palette pictures, which open as indexed 8-bit images.
void BM_OpenGrayPng24MP(benchmark::State& state)
{
    openInWindow(state, Kind::GrayPng);
}

void BM_OpenIndexedPng24MP(benchmark::State& state)
{
    openInWindow(state, Kind::IndexedPng);
}

BENCHMARK(BM_OpenGrayPng24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenIndexedPng24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenJpeg24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefuseHostileFile)
    ->ArgName("kind")
    ->DenseRange(kGifScreen, kProjectBeyondLimit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
