// Palette-rotation animations written through the animation writer: GIF
// frames, delays and looping as gifsicle and Pillow read them, movie frames
// as FFmpeg decodes them, and the failures that must leave no good-looking file.
#include "formats/filesizelimit.h"
#include "movieprobe.h"
#include "testsupport.h"

#include "app/animationexport.h"
#include "app/animationwriter.h"
#include "model/vximage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace apptest
{
namespace
{

using Pal = Palette<unsigned int>;

// n distinct opaque colours; high bytes (r, g, b) = (i, 7i, 40 (i / 256) + 3) mod 256.
Pal testPalette(int n)
{
    Pal palette;
    // Channels are 16-bit, so each byte goes into the high byte, and alpha 65535 is opaque. For i
    // = 300: r = 44, g = 2100 mod 256 = 52, b = 40 + 3 = 43.
    for (int i = 0; i < n; ++i)
        palette.addColor((i & 0xFF) << 8, ((i * 7) & 0xFF) << 8, ((i / 256 * 40 + 3) & 0xFF) << 8, 65535);
    return palette;
}

// The 0xRRGGBB a palette entry shows.
unsigned int rgbOf(const Pal& palette, int index)
{
    const RGBAColor<unsigned int>& c = palette.colors[static_cast<std::size_t>(index)];
    // Takes the high byte of each 16-bit channel. Entry 1 of testPalette gives 0x010703.
    return (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8);
}

struct TestImage {
    int width;
    int height;
    std::vector<int> indices; ///< row after row
};

std::unique_ptr<VXImage> indexed8(const TestImage& picture, const Pal& palette)
{
    // Rows are padded to a multiple of 4 bytes: width 7 gives 8, width 9 gives 12.
    const int rowBytes = (picture.width + 3) & ~3;
    auto* bytes
        = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(rowBytes * picture.height), 1));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            bytes[y * rowBytes + x] = static_cast<unsigned char>(
                picture.indices[static_cast<std::size_t>(y * picture.width + x)]);
    return std::make_unique<VXImage>(
        picture.width, picture.height, VXImage::MODE_INDEXED_8BIT, bytes, palette);
}

std::unique_ptr<VXImage> indexed32(const TestImage& picture, const Pal& palette)
{
    // One 32-bit word per pixel and no row padding, so indices above 255 fit, as in the 300-colour
    // rows.
    auto* words = static_cast<unsigned int*>(std::malloc(picture.indices.size() * 4));
    for (std::size_t i = 0; i < picture.indices.size(); ++i)
        words[i] = static_cast<unsigned int>(picture.indices[i]);
    return std::make_unique<VXImage>(
        picture.width, picture.height, VXImage::MODE_INDEXED_32BIT, words, palette);
}

TestImage pattern(int width, int height, int modulus)
{
    TestImage picture { width, height, {} };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.indices.push_back((x * 7 + y * 3) % modulus);
    return picture;
}

// Index v in GIF frame i of a rotation over start..end.
int gifIndex(int v, int start, int end, int i)
{
    // Frame 0 leaves the picture as it is. For start 10, end 40, v = 39 and i = 3, the result is
    // 10 + (29 + 3) mod 31 = 11. Indices outside the range never move.
    return v >= start && v <= end ? start + (v - start + i) % (end - start + 1) : v;
}

// Colour of index v in movie frame i: the palette rotated i + 1 places, bytes
// past its end reading its last entry.
unsigned int movieColour(const Pal& palette, int v, int start, int end, int i)
{
    // For a 4-entry palette, byte 200 first reads entry 3. Over range 0..3 in frame 0, that
    // becomes entry (3 + 1) mod 4 = 0.
    const int j = std::min(v, static_cast<int>(palette.colors.size()) - 1);
    return rgbOf(palette, j >= start && j <= end ? start + (j - start + i + 1) % (end - start + 1) : j);
}

bool always(int)
{
    // The default question for exportTo: it never cancels.
    return true;
}

// A GIF as Pillow reads it: frames as index bytes, the colour table, delays and loop count.
struct ReadGif {
    // Fields left at -1 mark values the Python script did not deliver.
    int frames = -1;
    std::vector<QByteArray> indices;
    QByteArray table; ///< r, g, b per entry
    std::vector<int> durations; ///< milliseconds
    int loop = -1;
};

ReadGif readGif(const QString& path)
{
    // Pillow's loading strategy plus the assert keep every frame in P mode, so tobytes gives
    // palette indices rather than colours. Bytes travel as hex inside JSON on stdout, with the
    // file path as argv[1].
    const vxtest::ProcessResult read = vxtest::runPython(QStringLiteral(R"PY(
import json, sys
from PIL import GifImagePlugin, Image
GifImagePlugin.LOADING_STRATEGY = GifImagePlugin.LoadingStrategy.RGB_AFTER_DIFFERENT_PALETTE_ONLY
im = Image.open(sys.argv[1])
out = {"frames": im.n_frames, "indices": [], "durations": [], "loop": im.info.get("loop", -1),
       "table": im.global_palette.palette.hex() if hasattr(im, "global_palette") else ""}
for i in range(im.n_frames):
    im.seek(i)
    assert im.mode == "P", im.mode
    out["indices"].append(im.tobytes().hex())
    out["durations"].append(im.info["duration"])
print(json.dumps(out))
)PY"),
        { path });
    ReadGif gif;
    // EXPECT rather than ASSERT, because this helper returns a value. After a failed run, frames
    // stays -1 and the callers' frame-count ASSERT stops the test.
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(read.out).object();
    gif.frames = json.value(QStringLiteral("frames")).toInt(-1);
    for (const QJsonValue& frame : json.value(QStringLiteral("indices")).toArray())
        gif.indices.push_back(QByteArray::fromHex(frame.toString().toLatin1()));
    for (const QJsonValue& duration : json.value(QStringLiteral("durations")).toArray())
        gif.durations.push_back(duration.toInt());
    gif.table = QByteArray::fromHex(json.value(QStringLiteral("table")).toString().toLatin1());
    gif.loop = json.value(QStringLiteral("loop")).toInt(-1);
    return gif;
}

class AnimationExportTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder, so entries() sees only the files that test left.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Hidden files are listed too, so a leftover file whose name starts with a dot still counts.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    /// Opens fileName for image and exports start..end at rate.
    static AnimationExportResult exportTo(const QString& fileName, const VXImage& image, int start, int end,
        int rate, QString* error = nullptr, const std::function<bool(int)>& proceed = always)
    {
        AnimationWriter writer;
        // A failed open returns Failed without calling exportAnimation, and still copies the
        // writer's error.
        if (!writer.open(fileName, rate, end - start, &image)) {
            if (error != nullptr)
                *error = writer.getError();
            return AnimationExportResult::Failed;
        }
        // The writer's error is copied whatever the result, so a caller can print it even after
        // Finished.
        const AnimationExportResult result = exportAnimation(writer, image, start, end, proceed);
        if (error != nullptr)
            *error = writer.getError();
        return result;
    }

    QTemporaryDir m_dir;
};

TEST_F(AnimationExportTest, GifFramesDelaysAndLoop)
{
    struct Row {
        const char* name;
        TestImage picture;
        int paletteSize;
        int start;
        int end; ///< as asked
        int rate;
        int lastIndex; ///< the end the rotation uses
        int tableSize; ///< entries of the GIF's colour table
    };
    // Seven bytes, two of which (200 and 255) lie past the end of the 4-entry palette.
    TestImage shortened { 7, 1, { 0, 1, 2, 3, 4, 200, 255 } };
    TestImage sixteen = pattern(4, 4, 16);
    for (int i = 0; i < 16; ++i)
        sixteen.indices[static_cast<std::size_t>(i)] = (i * 5) % 16; // each index once
    // For a GIF, the rotation end is clamped to 255, so 200..765 gives 56 frames. The expected
    // table is 16 for 16 colours, 128 for 100 and 256 for 766. The 4-colour palette whose bytes
    // reach 255 also expects 256.
    const Row rows[] = {
        { "16 colours, whole range", sixteen, 16, 0, 15, 10, 15, 16 },
        { "inner range", pattern(9, 7, 64), 64, 10, 40, 3, 40, 64 },
        { "100 colours, padded", pattern(11, 3, 100), 100, 5, 99, 60, 99, 128 },
        { "766 colours, ends at 255", pattern(40, 8, 256), 766, 200, 765, 25, 255, 256 },
        { "palette shorter than its bytes", shortened, 4, 0, 3, 1, 3, 256 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pal palette = testPalette(row.paletteSize);
        const std::unique_ptr<VXImage> image = indexed8(row.picture, palette);
        const QString file = path(QStringLiteral("animation.gif"));
        QString error;
        ASSERT_EQ(
            exportTo(file, *image, row.start, row.end, row.rate, &error), AnimationExportResult::Finished)
            << error.toStdString();

        // Example: lastIndex 255 and start 200 give 56 frames.
        const int frames = row.lastIndex - row.start + 1;
        const ReadGif gif = readGif(file);
        ASSERT_EQ(gif.frames, frames);
        EXPECT_EQ(gif.loop, 0); // endless
        // Integer division sets each delay: rate 3 gives 33 * 10 = 330 ms, and rate 60 gives 1 *
        // 10 = 10 ms.
        EXPECT_EQ(gif.durations, std::vector<int>(static_cast<std::size_t>(frames), 100 / row.rate * 10));
        // The table repeats the last colour past the palette's end.
        ASSERT_EQ(gif.table.size(), row.tableSize * 3);
        for (int i = 0; i < row.tableSize; ++i) {
            // Table entries past the palette's end must repeat its last colour.
            const unsigned int rgb = rgbOf(palette, std::min(i, row.paletteSize - 1));
            const auto* entry = reinterpret_cast<const unsigned char*>(gif.table.constData()) + i * 3;
            // Rebuilds 0xRRGGBB from the table's three bytes so it can be compared with rgbOf.
            EXPECT_EQ(static_cast<unsigned int>(entry[0] << 16 | entry[1] << 8 | entry[2]), rgb) << i;
        }
        for (int i = 0; i < frames; ++i) {
            QByteArray expected;
            for (int v : row.picture.indices)
                expected.append(static_cast<char>(gifIndex(v, row.start, row.lastIndex, i)));
            EXPECT_EQ(gif.indices[static_cast<std::size_t>(i)], expected) << "frame " << i;
        }

        // gifsicle checks the same file a second way: frame count, endless looping and table size.
        const vxtest::ProcessResult info
            = vxtest::runProcess(QStringLiteral("gifsicle"), { QStringLiteral("--info"), file });
        const std::string text = info.out.toStdString();
        for (const std::string& expected : { std::to_string(frames) + " images", std::string("loop forever"),
                 "global color table [" + std::to_string(row.tableSize) + "]" })
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST_F(AnimationExportTest, EveryGifFrameIsAPermutationOfTheRange)
{
    // Each of the 16 indices once: every frame must show each of them once again.
    TestImage picture { 16, 1, {} };
    for (int i = 0; i < 16; ++i)
        picture.indices.push_back((i * 11) % 16);
    const std::unique_ptr<VXImage> image = indexed8(picture, testPalette(16));
    const QString file = path(QStringLiteral("permutation.gif"));
    ASSERT_EQ(exportTo(file, *image, 0, 15, 10), AnimationExportResult::Finished);
    const ReadGif gif = readGif(file);
    ASSERT_EQ(gif.frames, 16);
    for (const QByteArray& frame : gif.indices) {
        QByteArray sorted = frame;
        std::sort(sorted.begin(), sorted.end());
        // Sorting must give exactly 0..15, so each frame maps the range onto itself without losing
        // or doubling an index.
        EXPECT_EQ(sorted, QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"));
    }
}

TEST_F(AnimationExportTest, MovieFramesShowTheRotatedPalette)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<VXImage>(const TestImage&, const Pal&)> make;
        TestImage picture;
        int paletteSize;
        int start;
        int end;
        int rate;
    };
    // The 32-bit row uses indices up to 299, which no 8-bit image holds. Movies are not clamped to
    // 255 the way a GIF is.
    const Row rows[] = {
        { "8-bit, 16 colours", indexed8, pattern(5, 3, 16), 16, 0, 15, 10 },
        { "8-bit, inner range", indexed8, pattern(9, 7, 64), 64, 20, 27, 1 },
        { "32-bit, 300 colours", indexed32, pattern(6, 4, 300), 300, 250, 299, 25 },
        { "8-bit, palette shorter than its bytes", indexed8, TestImage { 7, 1, { 0, 1, 2, 3, 4, 200, 255 } },
            4, 0, 3, 60 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pal palette = testPalette(row.paletteSize);
        const std::unique_ptr<VXImage> image = row.make(row.picture, palette);
        const QString file = path(QStringLiteral("animation.avi"));
        QString error;
        ASSERT_EQ(
            exportTo(file, *image, row.start, row.end, row.rate, &error), AnimationExportResult::Finished)
            << error.toStdString();
        // Movies give one frame per index of the whole range, end - start + 1.
        const int frames = row.end - row.start + 1;
        const ProbedVideo video = probeVideo(file);
        EXPECT_EQ(video.frames, frames);
        // ffprobe-style rates are fractions, so rate 25 must read "25/1".
        EXPECT_EQ(video.rate, QStringLiteral("%1/1").arg(row.rate));
        EXPECT_EQ(video.width, row.picture.width);
        EXPECT_EQ(video.height, row.picture.height);
        QByteArray expected;
        for (int i = 0; i < frames; ++i) {
            for (int v : row.picture.indices) {
                const unsigned int rgb = movieColour(palette, v, row.start, row.end, i);
                // Bytes go blue, green, red, the order in which decodedFrames is compared here and
                // read in shownEntries.
                expected.append(static_cast<char>(rgb & 0xFF));
                expected.append(static_cast<char>((rgb >> 8) & 0xFF));
                expected.append(static_cast<char>(rgb >> 16));
            }
        }
        // Compared byte for byte, so these AVI files must decode to exactly the rotated colours.
        EXPECT_EQ(decodedFrames(file), expected);
        // The image itself is left as it was.
        EXPECT_EQ(image->palette, palette);
    }
}

// n colours at least 40 apart in some channel, so that a lossy movie still
// shows which entry each block has.
Pal distantPalette(int n)
{
    Pal palette;
    for (int i = 0; i < n; ++i)
        palette.addColor((i % 7) * 40 << 8, (i / 7 % 7) * 40 << 8, (i / 49) * 40 << 8, 65535);
    return palette;
}

constexpr int kBlock = 8;

// The palette's indices in 8 x 8 blocks, 16 blocks a row, each index once.
TestImage blocks(int n)
{
    // n = 16 gives one row of 16 blocks, 128 x 8 pixels. n = 256 gives 16 rows, 128 x 128.
    const int columns = std::min(n, 16);
    const int rows = (n + columns - 1) / columns;
    TestImage picture { columns * kBlock, rows * kBlock, {} };
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.indices.push_back(std::min(y / kBlock * columns + x / kBlock, n - 1));
    return picture;
}

// Frame after frame, the palette entry each block of blocks(n) shows: for a
// movie, the entry nearest to the colour decoded at the block's centre.
std::vector<std::vector<int>> shownEntries(const QString& file, const Pal& palette)
{
    const int n = static_cast<int>(palette.colors.size());
    const TestImage layout = blocks(n);
    const auto centre = [&layout](int v) {
        const int columns = layout.width / kBlock;
        // Centre pixel of block v. With 16 columns and a width of 128, v = 17 sits at row 12,
        // column 12, offset 12 * 128 + 12.
        return (v / columns * kBlock + kBlock / 2) * layout.width + v % columns * kBlock + kBlock / 2;
    };
    std::vector<std::vector<int>> frames;
    // A GIF keeps indices, so the centre byte is the entry itself and no colour matching is
    // needed.
    if (file.endsWith(QLatin1String(".gif"))) {
        for (const QByteArray& indices : readGif(file).indices) {
            std::vector<int> shown;
            for (int v = 0; v < n; ++v)
                shown.push_back(static_cast<unsigned char>(indices[centre(v)]));
            frames.push_back(shown);
        }
        return frames;
    }
    const QByteArray pixels = decodedFrames(file);
    const int frameBytes = layout.width * layout.height * 3;
    // decodedFrames gives all frames back to back. Each is width * height * 3 bytes, and a partial
    // tail is ignored.
    for (int offset = 0; offset + frameBytes <= pixels.size(); offset += frameBytes) {
        std::vector<int> shown;
        for (int v = 0; v < n; ++v) {
            const auto* bgr
                = reinterpret_cast<const unsigned char*>(pixels.constData()) + offset + centre(v) * 3;
            int nearest = -1;
            int best = INT_MAX;
            for (int j = 0; j < n; ++j) {
                const unsigned int rgb = rgbOf(palette, j);
                // Sum of the channel differences. Entries at least 40 apart keep the nearest entry
                // unambiguous under lossy coding.
                const int distance = std::abs(static_cast<int>(rgb >> 16) - bgr[2])
                    + std::abs(static_cast<int>((rgb >> 8) & 0xFF) - bgr[1])
                    + std::abs(static_cast<int>(rgb & 0xFF) - bgr[0]);
                // A strict comparison keeps the lowest index on a tie.
                if (distance < best) {
                    best = distance;
                    nearest = j;
                }
            }
            shown.push_back(nearest);
        }
        frames.push_back(shown);
    }
    return frames;
}

// Each position of the rotation is one frame, each frame one step on from the
// one before, and the last one step before the first, so that the loop never
// jumps; entries outside the range never move.
TEST_F(AnimationExportTest, EveryRotationOnceAndTheLoopWithoutAJump)
{
    struct Range {
        const char* name;
        int colours;
        int start;
        int end;
    };
    const Range ranges[] = {
        { "16 colours over 0..15", 16, 0, 15 },
        { "256 colours over 10..20", 256, 10, 20 },
        { "256 colours over 0..255", 256, 0, 255 },
    };
    // The same checks run for each writer: GIF, AVI and WMV.
    for (const char* suffix : { "gif", "avi", "wmv" }) {
        for (const Range& range : ranges) {
            SCOPED_TRACE(std::string(suffix) + ", " + range.name);
            const Pal palette = distantPalette(range.colours);
            const std::unique_ptr<VXImage> image = indexed8(blocks(range.colours), palette);
            const QString file = path(QStringLiteral("loop.") + QString::fromLatin1(suffix));
            QString error;
            ASSERT_EQ(
                exportTo(file, *image, range.start, range.end, 10, &error), AnimationExportResult::Finished)
                << error.toStdString();
            const int length = range.end - range.start + 1;
            const std::vector<std::vector<int>> frames = shownEntries(file, palette);
            // One frame per position of the range: 11 for 10..20, 256 for 0..255.
            ASSERT_EQ(static_cast<int>(frames.size()), length);
            // The rotation each frame shows: block v shows entry start + (v - start + step) mod length.
            std::vector<int> steps;
            for (const std::vector<int>& shown : frames) {
                int found = -1;
                // Tries each step until one rotation matches every block, including those outside
                // the range, which must show themselves.
                for (int step = 0; step < length && found < 0; ++step) {
                    bool matches = true;
                    for (int v = 0; v < range.colours && matches; ++v) {
                        const bool inside = v >= range.start && v <= range.end;
                        matches = shown[static_cast<std::size_t>(v)]
                            == (inside ? range.start + (v - range.start + step) % length : v);
                    }
                    if (matches)
                        found = step;
                }
                // A frame matching no step means the writer showed something other than a
                // rotation.
                ASSERT_GE(found, 0) << "frame " << steps.size() << " is no rotation of the range";
                steps.push_back(found);
            }
            for (std::size_t i = 0; i < steps.size(); ++i)
                EXPECT_EQ(steps[(i + 1) % steps.size()], (steps[i] + 1) % length) << "after frame " << i;
            std::vector<int> sorted = steps;
            std::sort(sorted.begin(), sorted.end());
            // No step may repeat. Together with the one-step rule, this shows each rotation once.
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
            // Removed so the next format and range start with no file of that name.
            QFile::remove(file);
        }
    }
}

TEST_F(AnimationExportTest, WmvFramesAndTimes)
{
    const std::unique_ptr<VXImage> image = indexed32(pattern(24, 10, 40), testPalette(40));
    const QString file = path(QStringLiteral("animation.wmv"));
    QString error;
    ASSERT_EQ(exportTo(file, *image, 3, 30, 7, &error), AnimationExportResult::Finished)
        << error.toStdString();
    const ProbedVideo video = probeVideo(file);
    EXPECT_EQ(video.codec, QStringLiteral("wmv2"));
    // Range 3..30 gives 28 frames.
    EXPECT_EQ(video.frames, 28);
    std::vector<std::int64_t> times;
    for (int k = 0; k < 28; ++k)
        times.push_back(std::int64_t(k) * 1000 / 7);
    EXPECT_EQ(packetTimes(file), times);
}

TEST_F(AnimationExportTest, RefusedBeforeAnythingIsOpened)
{
    const Pal palette = testPalette(16);
    const std::unique_ptr<VXImage> indexed = indexed8(pattern(4, 4, 16), palette);
    const std::unique_ptr<VXImage> words = indexed32(pattern(4, 4, 16), palette);
    // A continuous image of floats, one of the two kinds a GIF must refuse.
    auto* values = static_cast<float*>(std::calloc(16, sizeof(float)));
    const VXImage continuous(4, 4, VXImage::MODE_CONTINUOUS, values, palette);
    struct Row {
        const char* name;
        const VXImage* image;
        QString file;
        int rate;
        QString error;
    };
    // Errors are compared verbatim. The suffix is reported as written, capitals kept, and a name
    // with no suffix reports an empty one.
    const Row rows[] = {
        { "GIF of a 32-bit image", words.get(), QStringLiteral("a.gif"), 10,
            QStringLiteral("A GIF animation needs an 8-bit indexed image.") },
        { "GIF of a continuous image", &continuous, QStringLiteral("a.gif"), 10,
            QStringLiteral("A GIF animation needs an 8-bit indexed image.") },
        { "unknown suffix in capitals", indexed.get(), QStringLiteral("a.PNG"), 10,
            QStringLiteral("Unkown export format 'PNG'.") },
        { "no suffix", indexed.get(), QStringLiteral("animation"), 10,
            QStringLiteral("Unkown export format ''.") },
        { "GIF at 0 frames a second", indexed.get(), QStringLiteral("a.gif"), 0,
            QStringLiteral("Could not open destination file '%1'.").arg(path(QStringLiteral("a.gif"))) },
        { "GIF in a missing folder", indexed.get(), QStringLiteral("missing/a.gif"), 10,
            QStringLiteral("Could not open destination file '%1'.")
                .arg(path(QStringLiteral("missing/a.gif"))) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimationWriter writer;
        // After a refused open, writeFrame and close must fail too and leave no file in the
        // folder.
        EXPECT_FALSE(writer.open(path(row.file), row.rate, 15, row.image));
        EXPECT_EQ(writer.getError(), row.error);
        EXPECT_FALSE(writer.writeFrame(row.image));
        EXPECT_FALSE(writer.close());
        EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
    }
}

TEST_F(AnimationExportTest, MovieWritersRefuseARateBelowOne)
{
    const std::unique_ptr<VXImage> image = indexed8(pattern(4, 4, 16), testPalette(16));
    struct Row {
        const char* file;
        int rate;
        QString error;
    };
    // These refusals come through exportTo, so they may arise at open or at the first frame. In
    // either case no file may remain.
    const Row rows[] = {
        { "a.avi", 0, QStringLiteral("Unable to Create Video Stream in the Movie File") },
        { "a.avi", -1, QStringLiteral("Unable to Create Video Stream in the Movie File") },
        { "a.wmv", 0, QStringLiteral("Unable to Set Media Type") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " at " + std::to_string(row.rate));
        QString error;
        EXPECT_EQ(exportTo(path(QString::fromLatin1(row.file)), *image, 0, 15, row.rate, &error),
            AnimationExportResult::Failed);
        EXPECT_EQ(error, row.error);
        EXPECT_TRUE(entries().isEmpty());
    }
}

// A range of one index has one position, so it gives one frame: the picture
// as it is. An empty range, which the window refuses, writes no frame.
TEST_F(AnimationExportTest, ARangeOfOneIndexIsOneStillFrame)
{
    const TestImage picture = pattern(4, 4, 16);
    const Pal palette = testPalette(16);
    const std::unique_ptr<VXImage> image = indexed8(picture, palette);
    // The expected still frame shows the unrotated palette. With a one-index range, a rotation by
    // any number of steps leaves every index where it is.
    QByteArray still;
    for (int v : picture.indices) {
        const unsigned int rgb = rgbOf(palette, v);
        still.append(static_cast<char>(rgb & 0xFF));
        still.append(static_cast<char>((rgb >> 8) & 0xFF));
        still.append(static_cast<char>(rgb >> 16));
    }
    for (const char* suffix : { "gif", "avi", "wmv" }) {
        // (5, 5) is a range of one index, and (9, 2) ends before it starts.
        for (const auto& [start, end] : { std::pair(5, 5), std::pair(9, 2) }) {
            SCOPED_TRACE(std::string(suffix) + " " + std::to_string(start) + ".." + std::to_string(end));
            const QString file = path(QStringLiteral("still.") + QString::fromLatin1(suffix));
            EXPECT_EQ(exportTo(file, *image, start, end, 10), AnimationExportResult::Finished);
            const int frames = start == end ? 1 : 0;
            // The GIF is opened with its screen and closed; the movies open their stream with a frame.
            if (QByteArray(suffix) == "gif") {
                // giftext must find a properly terminated file with no image or one image.
                const QByteArray text = vxtest::runProcess(QStringLiteral("giftext"), { file }).out;
                EXPECT_TRUE(text.contains("GIF file terminated normally")) << text.toStdString();
                EXPECT_EQ(text.count("Image #"), frames) << text.toStdString();
                if (frames == 1) {
                    const ReadGif gif = readGif(file);
                    ASSERT_EQ(gif.indices.size(), 1u);
                    QByteArray indices;
                    for (int v : picture.indices)
                        indices.append(static_cast<char>(v));
                    EXPECT_EQ(gif.indices[0], indices);
                }
            } else if (frames == 1) {
                EXPECT_EQ(probeVideo(file).frames, 1);
                // Only AVI is compared byte for byte. WMV is checked just for its frame count.
                if (QByteArray(suffix) == "avi") {
                    EXPECT_EQ(decodedFrames(file), still);
                }
            }
            QFile::remove(file);
            EXPECT_TRUE(entries().isEmpty());
        }
    }
}

TEST_F(AnimationExportTest, CancellingDropsTheUnfinishedFile)
{
    const std::unique_ptr<VXImage> image = indexed8(pattern(8, 8, 16), testPalette(16));
    struct Row {
        const char* file;
        // The question for frame cancelAt is the first to answer no. With 16, all 16 frames pass
        // and the question asked after them cancels.
        int cancelAt; ///< the frame whose question answers no
        bool oldFile; ///< whether a file is there before
    };
    const Row rows[] = {
        { "old.gif", 4, true },
        { "old.avi", 4, true },
        { "old.wmv", 4, true },
        { "new.gif", 4, false },
        { "new.avi", 4, false },
        { "new.wmv", 4, false },
        { "first.avi", 0, true },
        { "first.gif", 0, false },
        // After the last of the 16 frames, before the file is finished.
        { "last.gif", 16, true },
        { "last.avi", 16, true },
        { "last.wmv", 16, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " cancelled at " + std::to_string(row.cancelAt));
        const QString file = path(QString::fromLatin1(row.file));
        if (row.oldFile)
            vxtest::writeFile(file, "old contents");
        std::vector<int> asked;
        const auto proceed = [&asked, &row](int frame) {
            asked.push_back(frame);
            return frame < row.cancelAt;
        };
        EXPECT_EQ(exportTo(file, *image, 0, 15, 10, nullptr, proceed), AnimationExportResult::Cancelled);
        std::vector<int> expectedAsked;
        // Every question up to and including the refused one must be asked once, in order.
        for (int frame = 0; frame <= row.cancelAt; ++frame)
            expectedAsked.push_back(frame);
        EXPECT_EQ(asked, expectedAsked);
        // An existing file must keep its old contents, and a new file must leave nothing behind.
        if (row.oldFile) {
            EXPECT_EQ(vxtest::readFile(file), "old contents");
            EXPECT_EQ(entries(), QStringList { QString::fromLatin1(row.file) });
        } else {
            EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
        }
        QFile::remove(file);
    }
}

TEST_F(AnimationExportTest, AForcedWriteFailureLeavesNoFileReportedAsGood)
{
    // Noise, so that a GIF frame does not shrink much either.
    TestImage noise { 96, 96, {} };
    // A linear congruential sequence. The top byte of each state gives indices spread over 0..255.
    unsigned int state = 12345;
    for (int i = 0; i < 96 * 96; ++i) {
        state = state * 1103515245u + 12345u;
        noise.indices.push_back(static_cast<int>(state >> 24));
    }
    const std::unique_ptr<VXImage> image = indexed8(noise, testPalette(256));
    struct Row {
        const char* file;
        rlim_t limit;
        QString error;
    };
    const Row rows[] = {
        { "noise.gif", 64 * 1024, QStringLiteral("Could not write destination file '%1'.") },
        { "noise.avi", 200 * 1024, QStringLiteral("Unable to Write Video Stream to the output Movie File") },
        { "noise.wmv", 100 * 1024, QStringLiteral("Unable to Write Frame") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QString file = path(QString::fromLatin1(row.file));
        vxtest::writeFile(file, "old contents");
        QString error;
        AnimationExportResult result = AnimationExportResult::Finished;
        {
            // The braces end cap's lifetime before the file is read back and removed.
            vxtest::FileSizeLimit cap(row.limit);
            result = exportTo(file, *image, 0, 255, 10, &error);
        }
        EXPECT_EQ(result, AnimationExportResult::Failed);
        // Only the GIF error names the file.
        EXPECT_EQ(error, row.error.contains(QStringLiteral("%1")) ? row.error.arg(file) : row.error);
        // The failed export must leave the old file untouched and add no file beside it.
        EXPECT_EQ(vxtest::readFile(file), "old contents");
        EXPECT_EQ(entries(), QStringList { QString::fromLatin1(row.file) });
        QFile::remove(file);
    }
}

} // namespace
} // namespace apptest
