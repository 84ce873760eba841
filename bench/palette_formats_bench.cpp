// Import and export speed of every palette format on a large palette. The binary formats
// are capped by what they can store (ACO 65,535, RIFF PAL 32,767, the cell GIF 256 colours);
// the throughput is reported per byte of the written file.
#include "formats/palettefile.h"
#include "utils/optioncontainer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>

namespace
{

// Function-local static, so one temporary folder holds every benchmark's files for the whole run;
// QTemporaryDir removes it when destroyed at program exit.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// Builds n opaque entries named "ramp" whose channels vary per index: red i*257, green i*7919 and
// blue 65535-i, each masked to 16 bits. Example: i=2 gives 514, 15838, 65533; for i up to 255, red
// spans 0 to 65535 in steps of 257.
Palette<unsigned int> ramp(std::size_t n)
{
    Palette<unsigned int> palette;
    palette.setAttribute(ATTRIBUTE_NAME, "ramp");
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = static_cast<unsigned int>(i);
        palette.addColor((v * 257u) & 0xFFFF, (v * 7919u) & 0xFFFF, (65535u - v) & 0xFFFF, 65535);
    }
    return palette;
}

// Caps the entry count at what each binary format can hold; every format not listed gets 65,536.
std::size_t sizeFor(PaletteFormat format)
{
    switch (format) {
    case PaletteFormat::Photoshop:
        return 65535;
    case PaletteFormat::Microsoft:
        return 32767;
    case PaletteFormat::Gif:
        return 256;
    default:
        return 65536;
    }
}

// Yields "<role>.<format extension>" inside the temporary folder, so the import and export cases
// of one format never share a file.
std::string pathFor(PaletteFormat format, const char* role)
{
    return folder()
        .filePath(QStringLiteral("%1.%2").arg(
            QLatin1String(role), QString::fromStdString(getPaletteFormatExtension(format))))
        .toStdString();
}

std::int64_t fileSize(const std::string& path)
{
    // Opening at the end makes tellg report the file length in bytes.
    return static_cast<std::int64_t>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
}

void exportFormat(benchmark::State& state, PaletteFormat format)
{
    const Palette<unsigned int> palette = ramp(sizeFor(format));
    const std::string path = pathFor(format, "export");
    OptionContainer options;
    // Every iteration overwrites the same file, so the file measured afterwards is the output of
    // the last export.
    for (auto _ : state)
        exportPalette(palette, path, format, options);
    // Throughput is the last written file's size times the iteration count.
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    state.counters["colors"] = static_cast<double>(palette.colors.size());
}

void importFormat(benchmark::State& state, PaletteFormat format)
{
    const std::string path = pathFor(format, "import");
    OptionContainer options;
    // The file is written once before the timed loop, so only reading and parsing are timed.
    exportPalette(ramp(sizeFor(format)), path, format, options);
    std::size_t colors = 0;
    for (auto _ : state) {
        const Palette<unsigned int> palette = importPalette(path, format);
        // Keeps the count from the last import, reported as the colors counter.
        colors = palette.colors.size();
        benchmark::DoNotOptimize(colors);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    state.counters["colors"] = static_cast<double>(colors);
}

} // namespace

BENCHMARK_CAPTURE(importFormat, gimp, PaletteFormat::Gimp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFormat, photoshop, PaletteFormat::Photoshop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFormat, fractint, PaletteFormat::Fractint)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFormat, microsoft, PaletteFormat::Microsoft)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFormat, gif, PaletteFormat::Gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFormat, hextext, PaletteFormat::HexText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importFormat, hex, PaletteFormat::Hex)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(exportFormat, gimp, PaletteFormat::Gimp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, photoshop, PaletteFormat::Photoshop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, fractint, PaletteFormat::Fractint)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, microsoft, PaletteFormat::Microsoft)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, gif, PaletteFormat::Gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, html, PaletteFormat::Html)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, css, PaletteFormat::Css)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, js, PaletteFormat::Js)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, hextext, PaletteFormat::HexText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportFormat, hex, PaletteFormat::Hex)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
