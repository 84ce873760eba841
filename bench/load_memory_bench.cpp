// Peak memory of the core readers on large and hostile files: a 16384 x 16384
// array of zeros (the largest image any loader accepts) as a deflated .npz of
// about 260 KB and as a .npy, a 24-megapixel continuous project, GIMP and
// Fractint palettes whose one entry line is as long as a line may be (4 MiB),
// 3 GB GIMP and Fractint files without a line break, which are refused,
// read alone and in a batch convert, and hex files at the text readers' colour
// limit (read) and of 256 MiB (refused at the limit).
//
// peak_MB is the growth of the process's resident size over one load. For the
// images image_MB is what the loaded image itself holds (its values and its
// display picture) and extra_MB the rest of the peak; for the palettes
// line_MB is the length of the long line.

#include "formats/formatsupport.h"
#include "formats/npyimage.h"
#include "formats/palettebatchconvert.h"
#include "formats/palettefile.h"
#include "formats/projectfile.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "support/benchdata.h"
#include "support/peakmemory.h"
#include "utils/describedexception.h"
#include "utils/optioncontainer.h"
#include "utils/textlinereader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <memory>
#include <string>

namespace
{

constexpr int kSide = 16384;
constexpr qint64 kZeros = qint64(kSide) * kSide;
constexpr int kProjectWidth = 6000;
constexpr int kProjectHeight = 4000;
constexpr qint64 kLineBytes = qint64(TextLineReader::MAX_LINE_BYTES);
constexpr qint64 kNoLineBreakBytes = qint64(3) << 30;

using vxbench::benchFile;

// A version 1.0 .npy header of unsigned bytes, padded as numpy pads it.
QByteArray npyHeader(int width, int height)
{
    QByteArray dict = "{'descr': '|u1', 'fortran_order': False, 'shape': (" + QByteArray::number(width) + ", "
        + QByteArray::number(height) + "), }";
    dict += QByteArray(63 - (10 + dict.size()) % 64, ' ') + '\n';
    QByteArray header("\x93NUMPY\x01\x00", 8);
    header += static_cast<char>(dict.size() & 0xFF);
    header += static_cast<char>(dict.size() >> 8);
    return header + dict;
}

QByteArray le16(quint16 v)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

QByteArray le32(quint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

// np.savez_compressed(file, img=np.zeros((16384, 16384), 'u1')), deflated here.
const QString& zerosNpz()
{
    static const QString path = [] {
        const QByteArray header = npyHeader(kSide, kSide);
        z_stream stream {};
        deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        QByteArray packed;
        std::string chunk(1 << 20, '\0');
        QByteArray out(1 << 16, Qt::Uninitialized);
        uLong crc = crc32_z(0, nullptr, 0);
        auto feed = [&](const char* data, std::size_t length, int flush) {
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data), length);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
            stream.avail_in = static_cast<uInt>(length);
            do {
                stream.next_out = reinterpret_cast<Bytef*>(out.data());
                stream.avail_out = static_cast<uInt>(out.size());
                deflate(&stream, flush);
                packed.append(out.constData(), out.size() - static_cast<int>(stream.avail_out));
            } while (stream.avail_out == 0);
        };
        feed(header.constData(), static_cast<std::size_t>(header.size()), Z_NO_FLUSH);
        for (qint64 done = 0; done < kZeros; done += static_cast<qint64>(chunk.size()))
            feed(chunk.data(), chunk.size(), done + qint64(chunk.size()) >= kZeros ? Z_FINISH : Z_NO_FLUSH);
        deflateEnd(&stream);
        const quint32 size = static_cast<quint32>(header.size() + kZeros);
        const QByteArray name = "img.npy";
        const QByteArray common = le16(20) + le16(0) + le16(8) + le16(0) + le16(0x21)
            + le32(static_cast<quint32>(crc)) + le32(static_cast<quint32>(packed.size())) + le32(size)
            + le16(static_cast<quint16>(name.size())) + le16(0);
        const QByteArray local = "PK\x03\x04" + common + name;
        const QByteArray central
            = "PK\x01\x02" + le16(20) + common + le16(0) + le16(0) + le16(0) + le32(0) + le32(0) + name;
        const QByteArray end = "PK\x05\x06" + le16(0) + le16(0) + le16(1) + le16(1)
            + le32(static_cast<quint32>(central.size()))
            + le32(static_cast<quint32>(local.size() + packed.size())) + le16(0);
        const QString file = benchFile("zeros16384.npz");
        QFile npz(file);
        npz.open(QIODevice::WriteOnly);
        npz.write(local + packed + central + end);
        return file;
    }();
    return path;
}

// np.save(file, np.zeros((16384, 16384), 'u1')), the zeros a hole in the file.
const QString& zerosNpy()
{
    static const QString path = [] {
        const QString file = benchFile("zeros16384.npy");
        QFile npy(file);
        npy.open(QIODevice::WriteOnly);
        const QByteArray header = npyHeader(kSide, kSide);
        npy.write(header);
        npy.resize(header.size() + kZeros);
        return file;
    }();
    return path;
}

const QString& continuousProject()
{
    static const QString path = [] {
        const std::unique_ptr<VXImage> image(vxbench::makeContinuousField(kProjectWidth, kProjectHeight));
        ProjectContents contents;
        contents.palette = createGrayscalePalette();
        const QString file = benchFile("continuous24mp.vxp");
        ProjectFile::save(file, contents, image.get());
        return file;
    }();
    return path;
}

// A palette file whose first entry line starts with entry and holds word
// again and again up to kLineBytes.
QString longLinePalette(
    const char* name, const QByteArray& head, const QByteArray& entry, const QByteArray& word)
{
    const QString file = benchFile(name);
    QFile palette(file);
    palette.open(QIODevice::WriteOnly);
    palette.write(head);
    QByteArray line = entry + word.repeated(static_cast<int>(kLineBytes / word.size()));
    line.truncate(static_cast<int>(kLineBytes));
    palette.write(line + "\n4 5 6\n");
    return file;
}

// After head, 3 GB of zero bytes (a hole in the file) and no line break.
QString noLineBreakPalette(const char* name, const QByteArray& head)
{
    const QString file = benchFile(name);
    QFile palette(file);
    palette.open(QIODevice::WriteOnly);
    palette.write(head);
    palette.resize(head.size() + kNoLineBreakBytes);
    return file;
}

// Loads with load (which keeps its result until the peak is read) once per iteration.
template <typename Load> void measure(benchmark::State& state, const Load& load)
{
    long long peak = 0;
    for (auto _ : state) {
        vxbench::PeakMemory memory;
        if (!memory.start()) {
            state.SkipWithError("the peak resident size cannot be reset");
            return;
        }
        if (!load(memory, peak)) {
            state.SkipWithError("load failed");
            return;
        }
    }
    state.counters["peak_MB"] = vxbench::mebibytes(peak);
}

// The memory an image holds: its values (modes 3 and 4) and its display picture.
long long imageBytes(const VXImage& image)
{
    const long long pixels = static_cast<long long>(image.width) * image.height;
    return (image.data != nullptr ? pixels * 4 : 0)
        + static_cast<long long>(image.getQImage()->sizeInBytes());
}

template <typename Load> void measureImage(benchmark::State& state, const Load& load)
{
    long long held = 0;
    measure(state, [&](vxbench::PeakMemory& memory, long long& peak) {
        const std::unique_ptr<VXImage> image(load());
        if (!image)
            return false;
        peak = memory.growth();
        held = imageBytes(*image);
        return true;
    });
    state.counters["image_MB"] = vxbench::mebibytes(held);
    state.counters["extra_MB"] = state.counters["peak_MB"] - state.counters["image_MB"];
}

void BM_NpzZeros16384(benchmark::State& state)
{
    const QString file = zerosNpz();
    state.counters["file_KB"] = static_cast<double>(QFile(file).size()) / 1024;
    measureImage(state, [&] { return loadNpzImage(file); });
}

void BM_NpyZeros16384(benchmark::State& state)
{
    const QString file = zerosNpy();
    measureImage(state, [&] { return loadNpyImage(file); });
}

void BM_ProjectContinuous24MP(benchmark::State& state)
{
    const QString file = continuousProject();
    measureImage(state, [&]() -> VXImage* {
        ProjectContents contents;
        std::unique_ptr<VXImage> image;
        return ProjectFile::load(file, 0, contents, image) == ProjectFile::NoFailure ? image.release()
                                                                                     : nullptr;
    });
}

template <typename MakeFile>
void measurePalette(benchmark::State& state, PaletteFormat format, const MakeFile& make)
{
    const QString file = make();
    measure(state, [&](vxbench::PeakMemory& memory, long long& peak) {
        const Palette<unsigned int> palette = importPalette(QFile::encodeName(file).toStdString(), format);
        peak = memory.growth();
        return palette.colors.size() == 2;
    });
    state.counters["line_MB"] = vxbench::mebibytes(kLineBytes);
}

void BM_GimpLineAtBound(benchmark::State& state)
{
    measurePalette(state, PaletteFormat::Gimp,
        [] { return longLinePalette("longline.gpl", "GIMP Palette\nName: long\n", "1 2 3 ", "label "); });
}

// The words after an entry's components go to the palette's comment, so the
// comment itself is as long as the line.
void BM_FractintLineAtBound(benchmark::State& state)
{
    measurePalette(
        state, PaletteFormat::Fractint, [] { return longLinePalette("longline.map", "", "1 2 3", " 7"); });
}

void measureRefusal(benchmark::State& state, PaletteFormat format, const QString& file)
{
    measure(state, [&](vxbench::PeakMemory& memory, long long& peak) {
        try {
            importPalette(QFile::encodeName(file).toStdString(), format);
        } catch (const DescribedException&) {
            peak = memory.growth();
            return true;
        }
        return false;
    });
    state.counters["file_MB"] = vxbench::mebibytes(QFile(file).size());
}

void BM_GimpNoLineBreak3GB(benchmark::State& state)
{
    measureRefusal(state, PaletteFormat::Gimp, noLineBreakPalette("nolinebreak.gpl", "GIMP Palette\n"));
}

void BM_FractintNoLineBreak3GB(benchmark::State& state)
{
    measureRefusal(state, PaletteFormat::Fractint, noLineBreakPalette("nolinebreak.map", ""));
}

// The refused file is left out and the folder's other palette converted.
void BM_BatchConvertNoLineBreak3GB(benchmark::State& state)
{
    const QString source = benchFile("nolinebreak-folder");
    QDir().mkpath(source);
    const QString file = QDir(source).filePath(QStringLiteral("nolinebreak.gpl"));
    QFile::remove(file);
    // Linked, as a copy would fill the hole.
    QFile::link(noLineBreakPalette("nolinebreak.gpl", "GIMP Palette\n"), file);
    QFile small(QDir(source).filePath(QStringLiteral("small.gpl")));
    small.open(QIODevice::WriteOnly);
    small.write("GIMP Palette\n1 2 3\n");
    small.close();
    measure(state, [&](vxbench::PeakMemory& memory, long long& peak) {
        QTemporaryDir target;
        const PaletteBatchResult result
            = convertPaletteFolder(source, target.path(), PaletteFormat::Fractint);
        peak = memory.growth();
        return result.converted == 1 && result.problems.size() == 1;
    });
}

// A hex palette of the most colours a text file may hold, as the program writes it.
void BM_HexAtColorLimit(benchmark::State& state)
{
    const QString file = benchFile("limit.hex");
    Palette<unsigned int> palette;
    for (std::size_t i = 0; i < TEXT_PALETTE_COLOR_LIMIT; ++i)
        palette.addColor(static_cast<unsigned int>(i & 0xFF) << 8, static_cast<unsigned int>(i & 0xFF00),
            static_cast<unsigned int>((i >> 8) & 0xFF00), 65535);
    OptionContainer options;
    exportPalette(palette, QFile::encodeName(file).toStdString(), PaletteFormat::Hex, options);
    measure(state, [&](vxbench::PeakMemory& memory, long long& peak) {
        const Palette<unsigned int> read
            = importPalette(QFile::encodeName(file).toStdString(), PaletteFormat::Hex);
        peak = memory.growth();
        return read.colors.size() == TEXT_PALETTE_COLOR_LIMIT;
    });
    state.counters["file_MB"] = vxbench::mebibytes(QFile(file).size());
}

// 256 MiB of hex groups (44.7 million colours) in lines the hex writer's length.
void BM_Hex256MBRefused(benchmark::State& state)
{
    const QString file = benchFile("huge.hex");
    QFile hex(file);
    hex.open(QIODevice::WriteOnly);
    const QByteArray line = QByteArray("0a1b2c").repeated(static_cast<int>(kLineBytes / 6)) + '\n';
    for (qint64 written = 0; written + line.size() <= (qint64(256) << 20); written += line.size())
        hex.write(line);
    hex.close();
    measureRefusal(state, PaletteFormat::Hex, file);
}

BENCHMARK(BM_NpzZeros16384)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NpyZeros16384)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ProjectContinuous24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GimpLineAtBound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FractintLineAtBound)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GimpNoLineBreak3GB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FractintNoLineBreak3GB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BatchConvertNoLineBreak3GB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HexAtColorLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hex256MBRefused)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
