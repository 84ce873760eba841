// Exporting a palette-rotation animation of a 1920 x 1080 8-bit image over
// its 256 palette entries: 256 frames, as an uncompressed AVI (about 2.1 GB)
// and as a GIF.
//
//   BM_AviExportAgainstDd  the whole export (rotate the palette, convert to RGB,
//                          write), then dd if=<that AVI> of=<a copy> bs=8M, in
//                          turns; the time is the export's, the counters give
//                          each side's best data rate and the export's share
//                          of dd's
//   BM_AviWriter           the AVI writer alone, on one frame prepared beforehand
//   BM_GifExport           the whole export as an animated GIF (bytes: the
//                          frames' pixels)
//
// Before each timed part the file system is synced, so that neither side pays
// for the other's write-back. The files stay in <temp>/vexillora-bench/ until
// the next run.

#include "app/animationexport.h"
#include "app/animationwriter.h"
#include "app/avimoviewriter.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 256; ///< one for each position of the rotation over 0..255
constexpr double kFrameBytes = 4.0 * kWidth * kHeight;

QString benchFile(const char* name)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/vexillora-bench");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// Rings over the whole palette, so every frame changes every pixel's colour.
const VXImage& image()
{
    static const std::unique_ptr<VXImage> picture = [] {
        const int rowBytes = (kWidth + 3) & ~3;
        auto* bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(rowBytes) * kHeight));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                bytes[y * rowBytes + x] = static_cast<unsigned char>((x * x + y * y) / 512 % 256);
        }
        return std::make_unique<VXImage>(
            kWidth, kHeight, VXImage::MODE_INDEXED_8BIT, bytes, createHueRotPalette(256));
    }();
    return *picture;
}

void exportOnce(benchmark::State& state, const char* name)
{
    AnimationWriter writer;
    if (!writer.open(benchFile(name), 25, kFrames, &image())) {
        state.SkipWithError(writer.getError().toUtf8().constData());
        return;
    }
    if (exportAnimation(writer, image(), 0, kFrames - 1, [](int) { return true; })
        != AnimationExportResult::Finished)
        state.SkipWithError(writer.getError().toUtf8().constData());
}

double secondsOf(const std::function<void()>& work)
{
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AviExportAgainstDd(benchmark::State& state)
{
    image();
    const QString file = benchFile("animation.avi");
    const QStringList dd = { QStringLiteral("if=") + file, QStringLiteral("of=") + benchFile("dd-copy.avi"),
        QStringLiteral("bs=8M"), QStringLiteral("status=none") };
    // On a shared machine one round can take three times another; each side's
    // fastest round is the fairest comparison.
    double exportSeconds = 0.0;
    double ddSeconds = 0.0;
    double bytes = 0.0;
    for (auto _ : state) {
        const double seconds = secondsOf([&state] { exportOnce(state, "animation.avi"); });
        state.SetIterationTime(seconds);
        exportSeconds = exportSeconds > 0.0 ? std::min(exportSeconds, seconds) : seconds;
        bytes = static_cast<double>(QFileInfo(file).size());
        const double copy = secondsOf([&state, &dd] {
            if (QProcess::execute(QStringLiteral("dd"), dd) != 0)
                state.SkipWithError("dd failed");
        });
        ddSeconds = ddSeconds > 0.0 ? std::min(ddSeconds, copy) : copy;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["best_export_MBps"] = bytes / exportSeconds / 1e6;
    state.counters["best_dd_MBps"] = bytes / ddSeconds / 1e6;
    state.counters["of_dd"] = ddSeconds / exportSeconds;
}

void BM_AviWriter(benchmark::State& state)
{
    ::sync();
    std::vector<unsigned char> frame(static_cast<std::size_t>(kFrameBytes));
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<unsigned char>(i * 7);
    const QByteArray name = QFile::encodeName(benchFile("writer.avi"));
    for (auto _ : state) {
        AviMovieWriter writer(name.constData(), 0, 25);
        for (int k = 0; k < kFrames; ++k) {
            if (writer.appendFrame(kWidth, kHeight, frame.data(), 32) != S_OK)
                state.SkipWithError(writer.getError().c_str());
        }
        if (writer.close() != S_OK)
            state.SkipWithError(writer.getError().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(kFrameBytes * kFrames) * state.iterations());
}

void BM_GifExport(benchmark::State& state)
{
    image();
    for (auto _ : state)
        exportOnce(state, "animation.gif");
    state.SetBytesProcessed(static_cast<int64_t>(kWidth) * kHeight * kFrames * state.iterations());
    state.counters["file_MB"] = static_cast<double>(QFileInfo(benchFile("animation.gif")).size()) / 1e6;
}

} // namespace

BENCHMARK(BM_AviExportAgainstDd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_AviWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GifExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    // dd runs through QProcess, which wants the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
