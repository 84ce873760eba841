// The project file's bytes: exact layout of the writer, round trips of every
// image mode, hostile input and failing saves.
#include "formats/filesizelimit.h"
#include "testsupport.h"

#include "formats/gzstreambuf.h"
#include "formats/projectfile.h"
#include "model/imagetoolargeexception.h"
#include "model/vximage.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// Collection size handed to every read and load. The clamping test shows that indices 0 to 9 are
// kept and that any other index reads back as -1.
constexpr int kCollectionSize = 10;

// Each int becomes one char, so values 0 to 255 spell one byte each. The tests use this to write
// big-endian words byte by byte, high byte first.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Strings in the format end with a NUL, so an empty string is a single zero byte.
std::string withNul(const std::string& text)
{
    return text + std::string(1, '\0');
}

// Channels are 16-bit, with 65535 as full. The three attributes give the palette strings that are
// written besides the colours.
Palette<unsigned int> threeEntries()
{
    Palette<unsigned int> palette;
    palette.addColor(0, 0, 0, 65535);
    palette.addColor(65535, 32768, 0, 65535);
    palette.addColor(1, 2, 3, 4);
    palette.setAttribute(ATTRIBUTE_NAME, "Sample");
    palette.setAttribute(ATTRIBUTE_FILE, "sample");
    palette.setAttribute(ATTRIBUTE_COMMENT, "three entries");
    return palette;
}

// A failed write is recorded by EXPECT_TRUE, but the bytes written so far are still returned, so
// the caller's byte comparison fails as well.
std::string written(const ProjectContents& contents, const VXImage* image)
{
    std::ostringstream out;
    EXPECT_TRUE(ProjectFile::write(out, contents, image));
    return out.str();
}

// Reads from memory with a collection size of 10. The truncation test shows that contents and
// image are left as they were when the read fails.
ProjectFile::Failure parse(
    const std::string& bytes, ProjectContents& contents, std::unique_ptr<VXImage>& image)
{
    std::istringstream in(bytes);
    return ProjectFile::read(in, kCollectionSize, contents, image);
}

// An image of each mode with a few distinct pixels.
std::unique_ptr<VXImage> sampleImage(VXImage::ImageMode mode, int width, int height)
{
    auto image = std::make_unique<VXImage>(width, height, mode, nullptr, threeEntries());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // i is the pixel's index in row-major order, so every pixel gets a value different
            // from its neighbours.
            const int i = y * width + x;
            switch (mode) {
            case VXImage::MODE_RGB:
                // Alpha 0x80 and a colour stepping by 0x010203, so pixel 2 is 0x80020406.
                reinterpret_cast<quint32*>(image->image->scanLine(y))[x] = 0x80000000u + 0x010203u * i;
                break;
            case VXImage::MODE_INDEXED_8BIT:
                // The indexed modes cycle through the three palette entries: 0, 1, 2, 0 and so on.
                image->image->scanLine(y)[x] = static_cast<uchar>(i % 3);
                break;
            case VXImage::MODE_INDEXED_32BIT:
                // The 32-bit indexed and continuous modes are written into the flat data array of
                // width * height values, not into the QImage's scan lines.
                static_cast<quint32*>(image->data)[i] = i % 3;
                break;
            case VXImage::MODE_CONTINUOUS:
                // Steps of 1000.25, so pixel 3 is 3000.75.
                static_cast<float*>(image->data)[i] = 1000.25f * i;
                break;
            }
        }
    }
    // Called once all pixels are set, so that getQImage, which the round trip compares, shows
    // them.
    image->rebuildQImage();
    return image;
}

TEST(ProjectFileTest, WriterLaysOutEveryField)
{
    ProjectContents contents;
    contents.collectionIndex = -1;
    contents.palette.addColor(0x1234, 0xABCD, 0x00FF, 0xFFFF);
    contents.palette.setAttribute(ATTRIBUTE_COMMENT, "c");
    contents.paletteFileName = QStringLiteral("/p/\u00e9.gpl");
    contents.paletteModified = true;
    contents.fixPaletteSize = false;
    contents.defaultColor = 0x12AB00;
    contents.selection = { 7, 2, 5 };
    // Traced field by field: the magic, version and "settings" strings; a zero word, then
    // collection index -1 as FF FF FF FF; "palette", a count of 1 and one 32-bit big-endian word
    // per channel; the name, file and comment attributes ("", "", "c"); the palette file name in
    // UTF-8, with é as C3 A9; one byte each for paletteModified and fixPaletteSize; the default
    // colour as a word; "image" with a single 0 byte when there is no image; then "selection" with
    // a count of 3 and the indices in ascending order, 2, 5, 7, whatever order they were given in.
    const std::string expected = withNul("Vexillora") + withNul("2.0.0") + withNul("settings")
        + bytesOf({ 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF }) + withNul("palette") + bytesOf({ 0, 0, 0, 1 })
        + bytesOf({ 0, 0, 0x12, 0x34, 0, 0, 0xAB, 0xCD, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF }) + withNul("")
        + withNul("") + withNul("c") + withNul("/p/\xc3\xa9.gpl") + bytesOf({ 1, 0 })
        + bytesOf({ 0, 0x12, 0xAB, 0 }) + withNul("image") + bytesOf({ 0 }) + withNul("selection")
        + bytesOf({ 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 7 });
    EXPECT_EQ(written(contents, nullptr), expected);
}

TEST(ProjectFileTest, EightBitRowsAreWrittenWithoutPadding)
{
    const auto image = sampleImage(VXImage::MODE_INDEXED_8BIT, 5, 2);
    ProjectContents contents;
    const std::string bytes = written(contents, image.get());
    // Mode byte 2, then width 5 and height 2 as words, then one zero byte before the pixels.
    const std::string header = withNul("image") + bytesOf({ 2, 0, 0, 0, 5, 0, 0, 0, 2, 0 });
    const std::size_t at = bytes.find(header);
    ASSERT_NE(at, std::string::npos);
    // Two rows of five pixels, back to back, so the second row starts at pixel 5 with value 2. If
    // rows were padded to a 4-byte stride, byte 5 would be padding instead of 2.
    EXPECT_EQ(bytes.substr(at + header.size(), 11), bytesOf({ 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 0 }));
}

// One parameter row; name becomes the test's suffix.
struct ModeCase {
    const char* name;
    VXImage::ImageMode mode;
    int width;
    int height;
};

class ProjectRoundTripTest : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(ProjectRoundTripTest, WriteReadWriteGivesTheSameBytes)
{
    const ModeCase& c = GetParam();
    const auto image = sampleImage(c.mode, c.width, c.height);
    // Set on every mode, but only continuous images are expected to keep it after the read.
    image->setInterpolate(true);
    ProjectContents contents;
    contents.collectionIndex = 3;
    contents.palette = threeEntries();
    // The long strings and the non-ASCII image name must all come back unchanged.
    contents.palette.setAttribute(ATTRIBUTE_COMMENT, std::string(300, 'c'));
    contents.paletteFileName = QString(5000, QLatin1Char('p'));
    contents.fixPaletteSize = true;
    contents.defaultColor = 0xABCDEF;
    contents.imageFileName = QStringLiteral("/images/\u00fc.png");
    contents.imageModified = true;
    contents.selection = { 0, 2 };
    const std::string bytes = written(contents, image.get());

    ProjectContents read;
    std::unique_ptr<VXImage> readImage;
    ASSERT_EQ(parse(bytes, read, readImage), ProjectFile::NoFailure);
    ASSERT_NE(readImage, nullptr);
    EXPECT_EQ(readImage->mode, c.mode);
    EXPECT_EQ(readImage->width, c.width);
    EXPECT_EQ(readImage->height, c.height);
    EXPECT_EQ(readImage->interpolate, c.mode == VXImage::MODE_CONTINUOUS);
    EXPECT_EQ(*readImage->getQImage(), *image->getQImage());
    EXPECT_EQ(readImage->palette, contents.palette);
    EXPECT_EQ(read.palette, contents.palette);
    EXPECT_EQ(read.paletteFileName, contents.paletteFileName);
    EXPECT_EQ(read.imageFileName, contents.imageFileName);
    EXPECT_EQ(read.collectionIndex, 3);
    EXPECT_EQ(read.selection, contents.selection);
    // The strictest check: writing what was read must reproduce every byte, including fields that
    // are not compared above.
    EXPECT_EQ(written(read, readImage.get()), bytes);
}

// Width 5 gives 8-bit rows that are not a multiple of four bytes, and width 8 gives rows that are.
INSTANTIATE_TEST_SUITE_P(Modes, ProjectRoundTripTest,
    ::testing::Values(ModeCase { "rgb", VXImage::MODE_RGB, 3, 2 },
        ModeCase { "indexed8_width5", VXImage::MODE_INDEXED_8BIT, 5, 3 },
        ModeCase { "indexed8_width8", VXImage::MODE_INDEXED_8BIT, 8, 2 },
        ModeCase { "indexed32", VXImage::MODE_INDEXED_32BIT, 4, 3 },
        ModeCase { "continuous", VXImage::MODE_CONTINUOUS, 7, 1 }),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(ProjectFileTest, EveryTruncationFailsAndChangesNothing)
{
    const auto image = sampleImage(VXImage::MODE_INDEXED_8BIT, 5, 2);
    ProjectContents contents;
    contents.palette = threeEntries();
    contents.selection = { 1 };
    const std::string bytes = written(contents, image.get());
    // Every proper prefix is tried, from the empty string up to one byte short of the whole file.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ProjectContents read;
        read.collectionIndex = 7;
        // A non-null image placed beforehand. A failing read must neither replace the pointer nor
        // reset it.
        auto untouched = std::make_unique<VXImage>(1, 1, VXImage::MODE_RGB, nullptr, Palette<unsigned int>());
        const VXImage* before = untouched.get();
        // Up to the magic's end the file is no project; after it, one cut off.
        const bool magicWhole = length >= withNul("Vexillora").size();
        EXPECT_EQ(parse(bytes.substr(0, length), read, untouched),
            magicWhole ? ProjectFile::TruncatedFailure : ProjectFile::MagicFailure);
        EXPECT_EQ(untouched.get(), before);
        EXPECT_EQ(read.collectionIndex, 7);
        EXPECT_TRUE(read.palette.colors.empty());
    }
}

TEST(ProjectFileTest, OutsideValuesAreClampedOrDropped)
{
    // The collection index and selection as raw words; one entry above 16 bits.
    const auto project = [](quint32 collection, std::initializer_list<quint32> selection) {
        std::string bytes
            = withNul("Vexillora") + withNul("x") + withNul("settings") + bytesOf({ 0, 0, 0, 0 });
        const auto word = [](quint32 v) {
            return bytesOf({ int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF) });
        };
        // Two colours. The first has channels 70000 and 0xFFFFFFFF, above 16 bits, which read back
        // as 65535; the second colour is 3, 4, 5, 6.
        bytes += word(collection) + withNul("palette") + word(2) + word(70000) + word(0xFFFFFFFF) + word(1)
            + word(2) + word(3) + word(4) + word(5) + word(6);
        // Four empty strings (name, file, comment, palette file name), then the flag bytes 2 and
        // 7, which both read as true. Last comes a default colour whose top byte 0xFF is dropped,
        // giving 0x010203.
        bytes += withNul("") + withNul("") + withNul("") + withNul("") + bytesOf({ 2, 7 }) + word(0xFF010203);
        // Mode 4 at 3 by 1, then the byte 2, which reads back as interpolation off.
        bytes += withNul("image") + bytesOf({ 4 }) + word(3) + word(1) + bytesOf({ 2 });
        // NaN and -1 read as 0, and 1e30 reads as 65535. These floats are copied in the machine's
        // own byte order, not spelled out big-endian like the words.
        for (float value : { std::nanf(""), -1.0f, 1e30f }) {
            char raw[4];
            std::memcpy(raw, &value, 4);
            bytes += std::string(raw, 4);
        }
        // An empty image file name, then 2 for the image-modified flag, which reads as false.
        bytes += withNul("") + bytesOf({ 2 }) + withNul("selection") + word(quint32(selection.size()));
        for (quint32 index : selection)
            bytes += word(index);
        return bytes;
    };
    // Only 0 to kCollectionSize - 1 survive. The value 10, and the words 0xFFFFFFFE and
    // 0x7FFFFFFF, fall back to -1, just as 0xFFFFFFFF does.
    const struct {
        const char* name;
        quint32 collection;
        int expectedCollection;
    } collections[] = { { "minus one", 0xFFFFFFFF, -1 }, { "first", 0, 0 },
        { "last", kCollectionSize - 1, kCollectionSize - 1 }, { "past the end", kCollectionSize, -1 },
        { "minus two", 0xFFFFFFFE, -1 }, { "int max", 0x7FFFFFFF, -1 } };
    for (const auto& row : collections) {
        SCOPED_TRACE(row.name);
        ProjectContents read;
        std::unique_ptr<VXImage> image;
        // The selection {0xFFFFFFFF, 0x80000000, 2, 1, 0, 1} reads as {0, 1}. The two huge words
        // and index 2, which is past the two colours, are dropped, and the duplicate 1 is merged.
        ASSERT_EQ(parse(project(row.collection, { 0xFFFFFFFF, 0x80000000, 2, 1, 0, 1 }), read, image),
            ProjectFile::NoFailure);
        EXPECT_EQ(read.collectionIndex, row.expectedCollection);
        EXPECT_EQ(read.selection, (std::set<int> { 0, 1 }));
        EXPECT_EQ(read.palette.colors[0], RGBAColor<unsigned int>(65535, 65535, 1, 2));
        EXPECT_EQ(read.defaultColor, 0x010203u);
        EXPECT_TRUE(read.paletteModified);
        EXPECT_TRUE(read.fixPaletteSize);
        EXPECT_FALSE(image->interpolate);
        EXPECT_FALSE(read.imageModified);
        const auto* values = static_cast<const float*>(image->data);
        EXPECT_EQ(values[0], 0.0f);
        EXPECT_EQ(values[1], 0.0f);
        EXPECT_EQ(values[2], 65535.0f);
    }
}

TEST(ProjectFileTest, HostileSizesFailInTheirSection)
{
    ProjectContents contents;
    contents.palette = threeEntries();
    const std::string valid = written(contents, nullptr);
    // The seven letters and the NUL of "palette" lead to the colour count word.
    const std::size_t countAt = valid.find(withNul("palette")) + 8;
    // The five letters and the NUL of "image" lead to the mode byte, which is 0 here because no
    // image was written.
    const std::size_t imageAt = valid.find(withNul("image")) + 6;
    const auto replaced = [&](std::size_t at, std::size_t length, const std::string& with) {
        std::string bytes = valid;
        return bytes.replace(at, length, with);
    };
    // Swaps that lone 0 byte for a mode, eight size bytes (width, then height) and a zero byte.
    const auto imageHeader = [&](int mode, std::initializer_list<int> size) {
        return replaced(imageAt, 1, bytesOf({ mode }) + bytesOf(size) + bytesOf({ 0 }));
    };
    // The rows are: the magic with one letter missing; colour counts of 0xFFFFFFFF and of 65537;
    // an attribute string of 2^20 + 1 bytes in place of "Sample"; modes 5 and 255; a zero width or
    // height; and a selection count of 0x7FFFFFFF in the last four bytes, where the empty
    // selection's count stood.
    const struct {
        const char* name;
        std::string bytes;
        ProjectFile::Failure failure;
    } rows[] = {
        { "magic", "Vexilora" + valid.substr(9), ProjectFile::MagicFailure },
        { "colour count", replaced(countAt, 4, bytesOf({ 0xFF, 0xFF, 0xFF, 0xFF })),
            ProjectFile::PaletteFailure },
        { "string past the cap", replaced(valid.find("Sample"), 6, std::string((1 << 20) + 1, 'n')),
            ProjectFile::PaletteFailure },
        { "65537 colours claimed", replaced(countAt, 4, bytesOf({ 0, 1, 0, 1 })),
            ProjectFile::PaletteFailure },
        { "mode 5", imageHeader(5, { 0, 0, 0, 1, 0, 0, 0, 1 }), ProjectFile::ImageModeFailure },
        { "mode 255", replaced(imageAt, 1, bytesOf({ 255 })), ProjectFile::ImageModeFailure },
        { "width 0", imageHeader(3, { 0, 0, 0, 0, 0, 0, 0, 1 }), ProjectFile::ImageFailure },
        { "height 0", imageHeader(3, { 0, 0, 0, 1, 0, 0, 0, 0 }), ProjectFile::ImageFailure },
        // Within the limit, but the pixels are not there: the buffer only grows as they arrive.
        { "16384 x 16384 claimed without pixels", imageHeader(4, { 0, 0, 0x40, 0, 0, 0, 0x40, 0 }),
            ProjectFile::TruncatedFailure },
        { "selection count", valid.substr(0, valid.size() - 4) + bytesOf({ 0x7F, 0xFF, 0xFF, 0xFF }),
            ProjectFile::SelectionFailure },
    };
    // Each row must fail with the code of its own section and leave no image.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ProjectContents read;
        std::unique_ptr<VXImage> image;
        EXPECT_EQ(parse(row.bytes, read, image), row.failure);
        EXPECT_EQ(image, nullptr);
    }
}

TEST(ProjectFileTest, ImagesBeyondTheSizeLimitAreRefusedBeforeTheirPixels)
{
    ProjectContents contents;
    contents.palette = threeEntries();
    const std::string valid = written(contents, nullptr);
    const std::size_t imageAt = valid.find(withNul("image")) + 6;
    // Every size here is beyond the 16384 x 16384 that the hostile test still accepted. The rows
    // are one column more, 2^16 square, a width above INT_MAX, 0x800000 x 0x1000 = 2^35 pixels,
    // and both words at their maximum.
    const struct {
        const char* name;
        int mode;
        std::string size; // width and height, big-endian
        std::uint64_t width, height;
    } rows[] = {
        { "16385 x 16384", 4, bytesOf({ 0, 0, 0x40, 1, 0, 0, 0x40, 0 }), 16385, 16384 },
        { "65536 x 65536", 3, bytesOf({ 0, 1, 0, 0, 0, 1, 0, 0 }), 65536, 65536 },
        { "width above int", 2, bytesOf({ 0x80, 0, 0, 0, 0, 0, 0, 1 }), 0x80000000u, 1 },
        { "32 gigapixels", 2, bytesOf({ 0, 0x80, 0, 0, 0, 0, 0x10, 0 }), 0x800000, 0x1000 },
        { "largest words", 1, bytesOf({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }), 0xFFFFFFFFu,
            0xFFFFFFFFu },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string bytes = valid;
        bytes.replace(imageAt, 1, bytesOf({ row.mode }) + row.size + bytesOf({ 0 }));
        ProjectContents read;
        std::unique_ptr<VXImage> image;
        // A normal return is itself a failure. The exception must carry the size as read, in 64
        // bits, and no pixels follow the header.
        try {
            parse(bytes, read, image);
            ADD_FAILURE() << "read";
        } catch (const ImageTooLargeException& error) {
            EXPECT_EQ(error.width(), row.width);
            EXPECT_EQ(error.height(), row.height);
        }
        EXPECT_EQ(image, nullptr);
    }
}

// The palette and selection bound is the largest maximum palette size: what
// the window can hold is written and read back, one entry more is neither.
TEST(ProjectFileTest, PalettesUpToTheLargestMaximumPaletteSizeRoundTrip)
{
    ProjectContents contents;
    // Every index is also selected, so the selection reaches its bound at the same size as the
    // palette.
    for (unsigned int i = 0; i < LARGEST_MAXIMUM_PALETTE_SIZE; ++i) {
        contents.palette.addColor(i, 65535 - i, i / 2, 65535);
        contents.selection.insert(static_cast<int>(i));
    }
    const std::string bytes = written(contents, nullptr);
    ProjectContents read;
    std::unique_ptr<VXImage> image;
    ASSERT_EQ(parse(bytes, read, image), ProjectFile::NoFailure);
    EXPECT_EQ(read.palette.colors, contents.palette.colors);
    EXPECT_EQ(read.selection, contents.selection);

    // The selection stays at the bound; only the palette passes it.
    contents.palette.addColor(1, 2, 3, 4);
    std::ostringstream out;
    EXPECT_FALSE(ProjectFile::write(out, contents, nullptr));
}

// Each test gets a fresh temporary folder, which is removed along with the fixture. path names a
// file inside that folder.
class ProjectFileDiskTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(ProjectFileDiskTest, SavedFilesAreGzipAndUncompressedFilesLoad)
{
    const auto image = sampleImage(VXImage::MODE_CONTINUOUS, 9, 4);
    ProjectContents contents;
    contents.palette = threeEntries();
    ASSERT_TRUE(ProjectFile::save(path("a.vxp"), contents, image.get()));
    // gzip -t exits with 0 only for an intact gzip stream, which confirms that the saved file is
    // compressed.
    const vxtest::ProcessResult test
        = vxtest::runProcess(QStringLiteral("gzip"), { QStringLiteral("-t"), path("a.vxp") });
    EXPECT_EQ(test.exitCode, 0) << test.err.toStdString();

    // The same project uncompressed, as written to memory; load must accept this too.
    const std::string bytes = written(contents, image.get());
    QFile plain(path("plain.vxp"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(bytes.data(), qint64(bytes.size()));
    plain.close();
    // Both files must load to contents that serialise to the very bytes written above.
    for (const char* name : { "a.vxp", "plain.vxp" }) {
        SCOPED_TRACE(name);
        ProjectContents read;
        std::unique_ptr<VXImage> readImage;
        ASSERT_EQ(ProjectFile::load(path(QString::fromLatin1(name)), kCollectionSize, read, readImage),
            ProjectFile::NoFailure);
        EXPECT_EQ(written(read, readImage.get()), bytes);
    }
    ProjectContents read;
    std::unique_ptr<VXImage> readImage;
    // A file that cannot be opened is reported as MagicFailure, the same as a file that is not a
    // project.
    EXPECT_EQ(
        ProjectFile::load(path("missing.vxp"), kCollectionSize, read, readImage), ProjectFile::MagicFailure);
}

// Damage the gzip layer checks: its checksum and length in the trailer,
// which zlib reads only after the data, and the end of the stream.
TEST_F(ProjectFileDiskTest, DamagedFilesNameTheirCause)
{
    // Values up to 63016: within the continuous range, so they read back as written.
    const auto image = sampleImage(VXImage::MODE_CONTINUOUS, 9, 7);
    ProjectContents contents;
    contents.palette = threeEntries();
    ASSERT_TRUE(ProjectFile::save(path("whole.vxp"), contents, image.get()));
    const QByteArray whole = vxtest::readFile(path("whole.vxp"));
    const std::string plain = written(contents, image.get());
    // Large enough that the middle of the file lies inside the compressed data, away from the
    // 10-byte header and the 8-byte trailer.
    ASSERT_GT(whole.size(), 100);
    // XOR flips bits of one byte while keeping the file's length.
    const auto patched = [&](int at, char with) {
        QByteArray bytes = whole;
        bytes[at] = static_cast<char>(bytes[at] ^ with);
        return bytes;
    };
    const int trailer = whole.size() - 8; // CRC-32, then the length, little-endian
    // A changed byte anywhere in the stream gives DamagedFailure. A stream that stops early, at
    // any point and even when uncompressed, gives TruncatedFailure. An empty file is not a
    // project.
    const struct {
        const char* name;
        QByteArray bytes;
        ProjectFile::Failure failure;
    } rows[] = {
        { "whole", whole, ProjectFile::NoFailure },
        { "checksum changed", patched(trailer, 0x01), ProjectFile::DamagedFailure },
        { "length changed", patched(trailer + 4, 0x01), ProjectFile::DamagedFailure },
        { "compressed data changed", patched(whole.size() / 2, 0x5A), ProjectFile::DamagedFailure },
        { "trailer missing", whole.left(trailer), ProjectFile::TruncatedFailure },
        { "half the trailer", whole.left(trailer + 4), ProjectFile::TruncatedFailure },
        { "cut in the middle", whole.left(whole.size() / 2), ProjectFile::TruncatedFailure },
        { "gzip header only", whole.left(10), ProjectFile::TruncatedFailure },
        { "uncompressed, cut", QByteArray::fromStdString(plain.substr(0, plain.size() / 2)),
            ProjectFile::TruncatedFailure },
        // zlib skips what follows a gzip stream that is not another one.
        { "bytes after the gzip stream", whole + "not gzip", ProjectFile::NoFailure },
        { "empty file", QByteArray(), ProjectFile::MagicFailure },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vxtest::writeFile(path("case.vxp"), row.bytes);
        ProjectContents read;
        // A sentinel that a failed load must leave in place.
        read.collectionIndex = 7;
        std::unique_ptr<VXImage> readImage;
        EXPECT_EQ(ProjectFile::load(path("case.vxp"), kCollectionSize, read, readImage), row.failure);
        if (row.failure == ProjectFile::NoFailure) {
            EXPECT_TRUE(written(read, readImage.get()) == plain);
        } else {
            EXPECT_EQ(read.collectionIndex, 7);
            EXPECT_EQ(readImage, nullptr);
        }
    }
}

TEST_F(ProjectFileDiskTest, FailedSaveLeavesTheOldFile)
{
    QFile old(path("old.vxp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous project");
    old.close();
    // Noise does not compress, so the gzip stream passes the limit.
    const auto image
        = std::make_unique<VXImage>(256, 256, VXImage::MODE_INDEXED_32BIT, nullptr, threeEntries());
    // A linear congruential sequence gives reproducible noise over all 65536 pixels, 256 KiB of
    // raw data against the 20000-byte limit.
    quint32 state = 12345;
    for (int i = 0; i < 256 * 256; ++i) {
        state = state * 1103515245u + 12345u;
        static_cast<quint32*>(image->data)[i] = state;
    }
    ProjectContents contents;
    {
        // Scoped, so the limit ends before the old file is read back.
        vxtest::FileSizeLimit limit(20000);
        EXPECT_FALSE(ProjectFile::save(path("old.vxp"), contents, image.get()));
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old bytes are untouched, and the next check also shows that no other file, such as a
    // partly written one, is left in the folder.
    EXPECT_EQ(old.readAll(), QByteArray("previous project"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("old.vxp") });
    // A folder that does not exist makes the save fail as well.
    EXPECT_FALSE(ProjectFile::save(path("no/such/folder/a.vxp"), contents, nullptr));
}

TEST(GzStreamBufTest, CloseReportsAFullDisk)
{
    // /dev/full accepts the open but fails every write with no space left.
    GzStreamBuf buffer(::open("/dev/full", O_WRONLY), "wb");
    ASSERT_TRUE(buffer.isOpen());
    std::ostream out(&buffer);
    out << "a few bytes that deflate holds until the stream is closed";
    // No error shows yet, because the buffer still holds the bytes.
    EXPECT_TRUE(out.good());
    // close flushes, meets the full disk and returns false; a second close returns false as well.
    EXPECT_FALSE(buffer.close());
    EXPECT_FALSE(buffer.close());
}

} // namespace
