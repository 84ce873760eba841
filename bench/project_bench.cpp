// Saving and loading a project that holds a 24-megapixel (6000 x 4000)
// continuous image, next to the gzip command compressing and expanding the
// very same uncompressed project bytes at level 6 in the same run.
// MB/s counts the uncompressed project bytes.

#include "formats/projectfile.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "support/benchdata.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace
{

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

using vxbench::benchFile;

// Built once and shared by the save, load and raw-bytes cases, so all of them store the same 6000
// x 4000 field.
const VXImage& continuousImage()
{
    static const std::unique_ptr<VXImage> image(vxbench::makeContinuousField(kWidth, kHeight));
    return *image;
}

ProjectContents contents()
{
    ProjectContents project;
    project.palette = createGrayscalePalette();
    project.imageFileName = QStringLiteral("/images/field.npy");
    return project;
}

// The uncompressed project bytes in a file of their own, for the gzip command.
const std::string& rawProjectPath()
{
    // Serialises the project to memory once and writes those bytes to a file of their own, so the
    // gzip cases compress exactly what ProjectFile::write produces; later calls return the cached
    // path.
    static const std::string path = [] {
        std::ostringstream out;
        ProjectFile::write(out, contents(), &continuousImage());
        const QString name = benchFile("project.raw");
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        const std::string bytes = out.str();
        file.write(bytes.data(), qint64(bytes.size()));
        return name.toStdString();
    }();
    return path;
}

void setBytes(benchmark::State& state)
{
    // Counts 6000 * 4000 * 4 = 96,000,000 bytes plus 600 per iteration, the same figure in all
    // four cases, so their MB/s compare directly.
    state.SetBytesProcessed(state.iterations() * (int64_t(kWidth) * kHeight * 4 + 600));
}

void BM_SaveProject(benchmark::State& state)
{
    const VXImage& image = continuousImage();
    const ProjectContents project = contents();
    const QString name = benchFile("project.vxp");
    for (auto _ : state) {
        // Each iteration overwrites the same file; a failed save marks the case as skipped with an
        // error.
        if (!ProjectFile::save(name, project, &image))
            state.SkipWithError("save failed");
    }
    setBytes(state);
}

void BM_LoadProject(benchmark::State& state)
{
    const QString name = benchFile("project.vxp");
    // Saved before timing so the file exists even when this case runs alone.
    ProjectFile::save(name, contents(), &continuousImage());
    for (auto _ : state) {
        // Fresh contents and image each iteration, so each load starts from empty outputs.
        ProjectContents project;
        std::unique_ptr<VXImage> image;
        if (ProjectFile::load(name, 0, project, image) != ProjectFile::NoFailure)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(image.get());
    }
    setBytes(state);
}

void runCommand(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        // A non-zero exit status from the shell marks the case as failed.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("gzip failed");
    }
    setBytes(state);
}

void BM_Gzip6(benchmark::State& state)
{
    const std::string raw = rawProjectPath();
    runCommand(state, "gzip -6 -c '" + raw + "' > '" + raw + ".gz'");
}

void BM_Gunzip(benchmark::State& state)
{
    const std::string raw = rawProjectPath();
    // Builds the .gz file once, untimed, so decompression has input even when BM_Gzip6 is not run;
    // the timed command discards the expanded bytes.
    std::system(("gzip -6 -c '" + raw + "' > '" + raw + ".gz'").c_str());
    runCommand(state, "gzip -d -c '" + raw + ".gz' > /dev/null");
}

// Wall-clock time is used because the gzip work runs in a child process; a minimum of 3 seconds
// gives these long iterations enough repeats.
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Gzip6)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Gunzip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
