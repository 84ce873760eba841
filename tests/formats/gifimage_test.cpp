// GIF images and animations: files of other writers (Pillow, hand-built
// fixtures) through our reader, our files through gifsicle and Pillow.
#include "filesizelimit.h"
#include "testsupport.h"

#include "formats/gifanimationwriter.h"
#include "formats/gifimage.h"
#include "model/fixedpalettes.h"
#include "model/imagetoolargeexception.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vxtest::readFile;
using vxtest::writeFile;

// Reads one byte per pixel, row by row and left to right, so for an Indexed8 picture it yields the
// colour indices in the same order as Pillow's getdata() and as the pixel lists the tests build.
std::vector<int> indicesOf(const QImage& image)
{
    std::vector<int> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.constScanLine(y)[x]);
    }
    return out;
}

// Builds a Format_Indexed8 picture from row-major indices; indices must hold width * height
// values, each cast to uchar. The 256-entry colour table lets any index 0..255 stand in Qt's
// picture, while the colours written come from the palette handed to the saver.
QImage indexedImage(int width, int height, const std::vector<int>& indices)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorCount(256);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = static_cast<uchar>(indices[static_cast<std::size_t>(y * width + x)]);
    }
    return image;
}

// Colour i has 16-bit channels whose high byte is the 8-bit value: for i = 2, red is 14 << 8,
// green 6 << 8 and blue 253 << 8, all opaque. The tests shift right by 8 to get the bytes a GIF
// colour table holds. A size of 0 gives an empty palette.
Palette<unsigned int> rampPalette(int size)
{
    Palette<unsigned int> palette;
    for (int i = 0; i < size; ++i)
        palette.addColor((i * 7 % 256) << 8, (i * 3 % 256) << 8, (255 - i % 256) << 8, 65535);
    return palette;
}

// Fails the current test on a non-zero exit, printing stderr, but still returns stdout so the
// caller's searches run and report what was printed.
std::string run(const QString& program, const QStringList& args)
{
    const vxtest::ProcessResult result = vxtest::runProcess(program, args);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return result.out.toStdString();
}

/// Pillow's view of a GIF.
struct PillowView {
    std::string size; ///< "WxH"
    std::string palette; ///< palette bytes in hex, padded by Pillow
    std::string frames; ///< indices of each frame, frames separated by '/'
};

// Runs Pillow on the file. The loading strategy keeps frames that share the first palette in
// palette mode, so getdata() gives indices and not RGB triples. Output other than three lines
// gives an empty view, so the caller's comparisons fail instead of reading lines that are not
// there.
PillowView pillowView(const QString& path)
{
    const vxtest::ProcessResult result = vxtest::runPython(QStringLiteral(R"(
import sys
from PIL import GifImagePlugin, Image, ImageSequence
GifImagePlugin.LOADING_STRATEGY = GifImagePlugin.LoadingStrategy.RGB_AFTER_DIFFERENT_PALETTE_ONLY
im = Image.open(sys.argv[1])
frames = [','.join(map(str, f.getdata())) for f in ImageSequence.Iterator(im)]
print('%dx%d' % im.size)
print(bytes(im.getpalette() or []).hex())
print('/'.join(frames))
)"),
        { path });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    if (lines.size() != 3)
        return {};
    return { lines[0].toStdString(), lines[1].toStdString(), lines[2].toStdString() };
}

// Joins without a trailing comma, e.g. {0, 1, 2} gives "0,1,2", the same form as the script's
// ','.join.
std::string joined(const std::vector<int>& values)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

// The expected result of loading one file under tests/data/gif: its size, colour table and
// indices.
struct GifFixture {
    const char* file;
    int width, height;
    QVector<QRgb> table;
    std::vector<int> pixels;
};

QVector<QRgb> grays()
{
    QVector<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, i, i));
    return table;
}

const QVector<QRgb> kFour { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0) };

TEST(GifImageTest, LoadsHandBuiltFixtures)
{
    QVector<QRgb> eight;
    for (int i = 0; i < 8; ++i)
        eight.append(qRgb(i * 30, 255 - i * 30, 7));
    const GifFixture cases[] = {
        { "no_color_map.gif", 4, 2, grays(), { 0, 10, 20, 30, 40, 50, 60, 70 } },
        { "small_offset_image.gif", 6, 5, kFour,
            { 0, 0, 0, 0, 0, 0, //
                0, 0, 1, 2, 3, 0, //
                0, 0, 3, 2, 1, 0, //
                0, 0, 0, 0, 0, 0, //
                0, 0, 0, 0, 0, 0 } },
        { "image_past_screen.gif", 4, 3, kFour,
            { 0, 0, 0, 0, //
                0, 0, 0, 1, //
                0, 0, 1, 2 } },
        { "local_color_map.gif", 3, 1, eight, { 7, 5, 0 } },
        { "index_past_map.gif", 4, 1, kFour, { 3, 0, 0, 1 } },
    };
    // Pixels the file's image does not cover are expected as index 0: small_offset_image places a
    // 3 x 2 block inside a 6 x 5 screen.
    for (const GifFixture& c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<QImage> image(loadGifImage(vxtest::dataPath(QStringLiteral("gif/") + c.file)));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->format(), QImage::Format_Indexed8);
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        EXPECT_EQ(image->colorTable(), c.table);
        EXPECT_EQ(indicesOf(*image), c.pixels);
    }
}

// Each of these must give nullptr rather than throw, a missing file included.
TEST(GifImageTest, RefusesBrokenFiles)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("empty.gif"), QByteArray());
    writeFile(dir.filePath("text.gif"), "GIF89a, but then nothing useful");
    const QString files[] = { vxtest::dataPath("gif/no_image.gif"), vxtest::dataPath("gif/truncated.gif"),
        dir.filePath("empty.gif"), dir.filePath("text.gif"), dir.filePath("missing.gif") };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(std::unique_ptr<QImage>(loadGifImage(file)), nullptr);
    }
}

// A 40-byte file may declare a screen of 4 gigapixels; it is refused by its
// size, before a picture is allocated, as every image loader does.
TEST(GifImageTest, RefusesScreensBeyondTheSizeLimit)
{
    QTemporaryDir dir;
    const QByteArray huge = readFile(vxtest::dataPath("gif/huge_screen.gif"));
    // Bytes 6..9 of a GIF are the logical screen's width and height, each 16 bits little-endian;
    // the fixture declares 65535 x 65535.
    ASSERT_EQ(huge.mid(6, 4), QByteArray("\xFF\xFF\xFF\xFF"));
    QByteArray justAbove = huge;
    // 0x4001 by 0x4000, one column more than 16384 x 16384.
    justAbove.replace(6, 4, QByteArray("\x01\x40\x00\x40", 4)); // 16385 x 16384
    writeFile(dir.filePath("above.gif"), justAbove);
    const struct {
        QString file;
        std::uint64_t width, height;
    } cases[] = { { vxtest::dataPath("gif/huge_screen.gif"), 65535, 65535 },
        { dir.filePath("above.gif"), 16385, 16384 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // A returned picture is freed by the temporary unique_ptr and counted as a failure; only
        // ImageTooLargeException carrying the declared size passes.
        try {
            std::unique_ptr<QImage>(loadGifImage(c.file));
            ADD_FAILURE() << "loaded";
        } catch (const ImageTooLargeException& error) {
            EXPECT_EQ(error.width(), c.width);
            EXPECT_EQ(error.height(), c.height);
        }
    }
}

TEST(GifImageTest, LoadsPillowFiles)
{
    // Pillow interlaces images of 16 rows or more and writes a 16-entry global map.
    QTemporaryDir dir;
    const QString path = dir.filePath("pillow.gif");
    const vxtest::ProcessResult made = vxtest::runPython(QStringLiteral(R"(
import sys
from PIL import Image
im = Image.new('P', (21, 19))
im.putpalette([v for c in range(16) for v in (c * 16, c * 8, 255 - c * 16)])
im.putdata([(x * 3 + y * 5) % 16 for y in range(19) for x in range(21)])
im.save(sys.argv[1], interlace=True)
)"),
        { path });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // gifsicle confirms that Pillow interlaced the file, so the reader's handling of interlaced
    // rows is what the index comparison checks.
    ASSERT_NE(run("gifsicle", { "--info", path }).find("interlaced"), std::string::npos);
    const std::unique_ptr<QImage> image(loadGifImage(path));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->colorCount(), 16);
    // Colour c must read back as (c * 16, c * 8, 255 - c * 16), e.g. (240, 120, 15) for c = 15.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(image->color(c), qRgb(c * 16, c * 8, 255 - c * 16));
    std::vector<int> expected;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 21; ++x)
            expected.push_back((x * 3 + y * 5) % 16);
    }
    EXPECT_EQ(indicesOf(*image), expected);
}

TEST(GifImageTest, SavesPowerOfTwoPalettes)
{
    struct Case {
        int paletteSize;
        int tableSize; // 0: the save fails
    };
    // Palettes of 2, 4, 16 and 256 colours are written as they are, 1024 is cut to 256, and 0, 1,
    // 3 and 766 colours make the save fail without creating a file.
    const Case cases[] = { { 2, 2 }, { 4, 4 }, { 16, 16 }, { 256, 256 }, { 1024, 256 }, { 0, 0 }, { 1, 0 },
        { 3, 0 }, { 766, 0 } };
    QTemporaryDir dir;
    std::vector<int> pixels;
    // Indices alternate 0 and 1 so that they fit in every palette the saver accepts.
    for (int i = 0; i < 5 * 3; ++i)
        pixels.push_back(i % 2);
    const QImage image = indexedImage(5, 3, pixels);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paletteSize);
        const QString path = dir.filePath(QStringLiteral("p%1.gif").arg(c.paletteSize));
        const Palette<unsigned int> palette = rampPalette(c.paletteSize);
        ASSERT_EQ(saveGifImage(image, palette, path), c.tableSize != 0);
        if (c.tableSize == 0) {
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        const std::string info = run("gifsicle", { "--info", path });
        EXPECT_NE(info.find("global color table [" + std::to_string(c.tableSize) + "]"), std::string::npos)
            << info;
        EXPECT_NE(info.find("logical screen 5x3"), std::string::npos) << info;
        // A single picture is written with the older GIF87a header.
        EXPECT_EQ(readFile(path).left(6), "GIF87a");

        QByteArray table;
        for (int i = 0; i < c.tableSize; ++i) {
            const RGBAColor<unsigned int>& color = palette.colors[static_cast<std::size_t>(i)];
            table.append(static_cast<char>(color.r >> 8)).append(static_cast<char>(color.g >> 8));
            table.append(static_cast<char>(color.b >> 8));
        }
        const PillowView view = pillowView(path);
        EXPECT_EQ(view.size, "5x3");
        // Pillow pads its palette, so only the first two hex digits per table byte are compared.
        EXPECT_EQ(
            view.palette.substr(0, static_cast<std::size_t>(table.size()) * 2), table.toHex().toStdString());
        EXPECT_EQ(view.frames, joined(pixels));

        const std::unique_ptr<QImage> back(loadGifImage(path));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->colorCount(), c.tableSize);
        EXPECT_EQ(indicesOf(*back), pixels);
    }
}

TEST(GifImageTest, ColorMapCoversThePictureInAPowerOfTwo)
{
    struct Case {
        const char* name;
        int paletteSize;
        int largestIndex;
        std::size_t mapSize;
    };
    // The map is the smallest power of two, at least 2, that holds both the palette and the
    // largest index plus one: 5 entries and index 2 give 8, 3 entries and index 9 give 16, 300
    // entries give 512.
    const Case cases[] = { { "empty_palette", 0, 0, 2 }, { "one_entry", 1, 0, 2 },
        { "five_entries", 5, 2, 8 }, { "index_past_end", 3, 9, 16 }, { "power_of_two_kept", 16, 15, 16 },
        { "long_palette", 300, 255, 512 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Palette<unsigned int> palette = rampPalette(c.paletteSize);
        const Palette<unsigned int> map
            = gifColorMapPalette(indexedImage(2, 1, { 0, c.largestIndex }), palette);
        ASSERT_EQ(map.colors.size(), c.mapSize);
        // Entries past the palette repeat its last colour, or are opaque black when the palette is
        // empty.
        const RGBAColor<unsigned int> filler
            = c.paletteSize == 0 ? RGBAColor<unsigned int>(0, 0, 0, 65535) : palette.colors.back();
        for (std::size_t i = 0; i < map.colors.size(); ++i) {
            const RGBAColor<unsigned int>& expected = i < palette.colors.size() ? palette.colors[i] : filler;
            EXPECT_TRUE(map.colors[i] == expected) << i;
        }
    }
}

TEST(GifImageTest, SaveRoundTripsAllIndices)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("all.gif");
    std::vector<int> pixels;
    // 37 is odd, so each row of 256 values i * 37 % 256 holds every index 0..255 exactly once.
    for (int i = 0; i < 256 * 3; ++i)
        pixels.push_back((i * 37) % 256);
    const QImage image = indexedImage(256, 3, pixels);
    ASSERT_TRUE(saveGifImage(image, createGrayscalePalette(), path));
    const std::unique_ptr<QImage> back(loadGifImage(path));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->colorTable(), grays());
    EXPECT_EQ(indicesOf(*back), pixels);
    // The saver must work on its own copy of the rows, since the input is compared after the save.
    EXPECT_EQ(indicesOf(image), pixels); // the picture saved is left as it was
}

TEST(GifImageTest, SavesReadOnlyPixels)
{
    // giflib masks the lines it is given in place; pixels in read-only memory
    // would fault if it were handed the picture's own rows.
    static const uchar pixels[8] = { 0, 1, 2, 3, 3, 2, 1, 0 };
    // This constructor uses the const buffer as the picture's pixels, with 4 bytes per line.
    const QImage image(pixels, 4, 2, 4, QImage::Format_Indexed8);
    QTemporaryDir dir;
    ASSERT_TRUE(saveGifImage(image, rampPalette(4), dir.filePath("ro.gif")));
    const std::unique_ptr<QImage> back(loadGifImage(dir.filePath("ro.gif")));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(indicesOf(*back), (std::vector<int> { 0, 1, 2, 3, 3, 2, 1, 0 }));
}

TEST(GifImageTest, SaveValidatesBeforeTouchingTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.gif");
    writeFile(path, "old");
    QImage rgb(4, 4, QImage::Format_ARGB32);
    rgb.fill(0xFF000000);
    struct Case {
        const char* name;
        QImage image;
        Palette<unsigned int> palette;
    };
    // Each case must be refused before the old file is opened for replacing, so "old" stays.
    const Case cases[] = {
        { "not_indexed", rgb, rampPalette(4) },
        { "null_image", QImage(), rampPalette(4) },
        { "index_past_palette", indexedImage(3, 1, { 0, 1, 4 }), rampPalette(4) },
        { "palette_not_power_of_two", indexedImage(3, 1, { 0, 1, 2 }), rampPalette(5) },
        { "wider_than_gif_allows", QImage(65536, 1, QImage::Format_Indexed8), createGrayscalePalette() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(saveGifImage(c.image, c.palette, path));
        EXPECT_EQ(readFile(path), "old");
    }
    // A missing folder fails too; the listing after it shows that no temporary file was left
    // behind.
    EXPECT_FALSE(
        saveGifImage(indexedImage(1, 1, { 0 }), rampPalette(2), dir.filePath("missing/folder/a.gif")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "keep.gif" });
}

TEST(GifImageTest, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.gif");
    writeFile(path, "old contents");
    std::vector<int> noise;
    unsigned int state = 1;
    for (int i = 0; i < 300 * 300; ++i) {
        // A linear congruential sequence; its top byte gives indices 0..255 that compress poorly.
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<int>(state >> 24));
    }
    const QImage image = indexedImage(300, 300, noise);
    {
        // The limit of 20000 bytes is below the compressed size, so the write fails partway.
        vxtest::FileSizeLimit limit(20000); // noise compresses to about 100 kB
        EXPECT_FALSE(saveGifImage(image, createGrayscalePalette(), path));
        GifFileType* gif = GifAnimationWriter::open(createGrayscalePalette(), 2, 300, 300, path);
        ASSERT_NE(gif, nullptr);
        const bool added
            = GifAnimationWriter::addFrame(gif, image, 10) && GifAnimationWriter::addFrame(gif, image, 10);
        // close() runs even after a failed frame, so that it discards the partial animation; the
        // pair must not report success.
        EXPECT_FALSE(GifAnimationWriter::close(gif) && added);
    }
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "keep.gif" });
}

TEST(GifAnimationWriterTest, WritesLoopingGif89WithDelays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anim.gif");
    GifFileType* gif = GifAnimationWriter::open(rampPalette(4), 3, 4, 2, path);
    ASSERT_NE(gif, nullptr);
    const std::vector<std::vector<int>> frames { { 0, 1, 2, 3, 3, 2, 1, 0 }, { 1, 2, 3, 0, 0, 3, 2, 1 },
        { 2, 3, 0, 1, 1, 0, 3, 2 } };
    const int delays[] = { 300, 50, 7 };
    for (std::size_t i = 0; i < frames.size(); ++i)
        ASSERT_TRUE(GifAnimationWriter::addFrame(gif, indexedImage(4, 2, frames[i]), delays[i]));
    ASSERT_TRUE(GifAnimationWriter::close(gif));

    const QByteArray bytes = readFile(path);
    EXPECT_EQ(bytes.left(6), "GIF89a");
    // The low three bits of byte 10 hold the global table's size as a power of two minus one: 1
    // means 4 entries, matching the four colours.
    EXPECT_EQ(static_cast<uchar>(bytes[10]) & 0x07, 1); // 2-bit global colour table
    // The NETSCAPE2.0 application extension with a loop count of 0, read by gifsicle as "loop
    // forever".
    EXPECT_TRUE(bytes.contains(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19)));
    // The first frame's graphic control block: packed field 0x04, delay 0x012C = 300 hundredths of
    // a second, transparent index 0xFF.
    EXPECT_TRUE(bytes.contains(QByteArray("\x21\xF9\x04\x04\x2C\x01\xFF\x00", 8)));

    const std::string info = run("gifsicle", { "--info", path });
    // Delays are in hundredths of a second: 300, 50 and 7 print as 3.00 s, 0.50 s and 0.07 s.
    for (const char* expected : { "3 images", "logical screen 4x2", "global color table [4]", "loop forever",
             "delay 3.00s", "delay 0.50s", "delay 0.07s" })
        EXPECT_NE(info.find(expected), std::string::npos) << expected << "\n" << info;
    const std::string text = run("giftext", { path });
    EXPECT_NE(text.find("GIF file terminated normally"), std::string::npos) << text;

    EXPECT_EQ(pillowView(path).frames, joined(frames[0]) + "/" + joined(frames[1]) + "/" + joined(frames[2]));
    // Our reader takes the first frame.
    const std::unique_ptr<QImage> first(loadGifImage(path));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(indicesOf(*first), frames[0]);
}

TEST(GifAnimationWriterTest, RefusedFrameDiscardsTheAnimation)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.gif");
    writeFile(path, "old");
    // open() refuses a 3-colour palette, a width of 0 and a folder that does not exist, each
    // returning nullptr.
    EXPECT_EQ(GifAnimationWriter::open(rampPalette(3), 1, 4, 2, path), nullptr);
    EXPECT_EQ(GifAnimationWriter::open(rampPalette(4), 1, 0, 2, path), nullptr);
    EXPECT_EQ(GifAnimationWriter::open(rampPalette(4), 1, 4, 2, dir.filePath("missing/a.gif")), nullptr);
    // A null writer is refused by addFrame and close without a crash.
    EXPECT_FALSE(GifAnimationWriter::addFrame(nullptr, indexedImage(1, 1, { 0 }), 1));
    EXPECT_FALSE(GifAnimationWriter::close(nullptr));

    QImage rgb(4, 2, QImage::Format_ARGB32);
    rgb.fill(0xFF000000);
    // An RGB frame, a frame 5 pixels wide on a 4-wide screen, and a frame using index 9 with a
    // 4-colour palette.
    const QImage frames[] = { rgb, indexedImage(5, 2, std::vector<int>(10, 0)),
        indexedImage(4, 2, { 0, 0, 0, 0, 0, 0, 0, 9 }) };
    for (const QImage& frame : frames) {
        GifFileType* gif = GifAnimationWriter::open(rampPalette(4), 1, 4, 2, path);
        ASSERT_NE(gif, nullptr);
        ASSERT_TRUE(GifAnimationWriter::addFrame(gif, indexedImage(4, 2, std::vector<int>(8, 1)), 10));
        // After one good frame, a refused frame must make close() fail and leave the old file
        // untouched.
        EXPECT_FALSE(GifAnimationWriter::addFrame(gif, frame, 10));
        EXPECT_FALSE(GifAnimationWriter::close(gif));
        EXPECT_EQ(readFile(path), "old");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "keep.gif" });
}

TEST(GifImageTest, LoadsFromADevice)
{
    // The buffer is opened before loading, so this reads from a device with no file name.
    QBuffer buffer;
    buffer.setData(readFile(vxtest::dataPath("gif/local_color_map.gif")));
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const std::unique_ptr<QImage> image(loadGifImage(buffer));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(indicesOf(*image), (std::vector<int> { 7, 5, 0 }));
}

} // namespace
