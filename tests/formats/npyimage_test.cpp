// NumPy images: our .npy/.npz files against numpy itself, numpy's files
// against our reader, and hostile or odd arrays.
#include "filesizelimit.h"
#include "testsupport.h"

#include "formats/npyformat.h"
#include "formats/npyimage.h"
#include "model/fixedpalettes.h"
#include "model/imagetoolargeexception.h"
#include "model/vximage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Used where the scaling tests need non-finite values in the data.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using vxtest::readFile;
using vxtest::writeFile;

// Builds a continuous-mode image with a grayscale palette from values in the image's storage
// order, width * height of them; the floats are copied into a malloc'd buffer that is passed to
// the VXImage constructor.
std::unique_ptr<VXImage> continuousImage(int width, int height, const std::vector<float>& values)
{
    auto* data = static_cast<float*>(std::malloc(values.size() * sizeof(float)));
    std::memcpy(data, values.data(), values.size() * sizeof(float));
    return std::make_unique<VXImage>(width, height, VXImage::MODE_CONTINUOUS, data, createGrayscalePalette());
}

// Reads width * height floats from the image data, so it is only meaningful for continuous images;
// the width is widened to size_t before the multiply so large images do not overflow int.
std::vector<float> pixelsOf(const VXImage& image)
{
    const auto* data = static_cast<const float*>(image.data);
    return std::vector<float>(data, data + static_cast<std::size_t>(image.width) * image.height);
}

// What the loaders make of values: value * 65536 / largest, as a float.
std::vector<float> scaled(const std::vector<double>& values)
{
    // The maximum starts at 0 and the callers pass non-negative values; for example with { 0, 100,
    // ..., 500 } the maximum is 500 and 100 becomes 100 * 65536 / 500 = 13107.2.
    double max = 0;
    for (double v : values)
        max = std::max(max, v);
    std::vector<float> out;
    for (double v : values)
        out.push_back(static_cast<float>(v * 65536.0 / max));
    return out;
}

QByteArray doubles(const std::vector<double>& values)
{
    // QByteArray takes an int size, hence the cast; the doubles are copied in host byte order.
    QByteArray bytes(static_cast<int>(values.size() * sizeof(double)), Qt::Uninitialized);
    std::memcpy(bytes.data(), values.data(), static_cast<std::size_t>(bytes.size()));
    return bytes;
}

// A .npy stream of a header dictionary and raw data, version major.0.
QByteArray npyBytes(const std::string& dict, const QByteArray& data, int major = 1)
{
    // Six magic bytes, then the major version and a zero minor version.
    QByteArray bytes("\x93NUMPY", 6);
    bytes.append(static_cast<char>(major));
    bytes.append('\0');
    const QByteArray header = QByteArray::fromStdString(dict) + '\n';
    const int length = header.size();
    // The header length is little-endian: two bytes in version 1 and four in later versions, whose
    // upper two bytes are appended as zeros. Unlike numpy's writer, this adds no padding to align
    // the data.
    bytes.append(static_cast<char>(length & 0xFF));
    bytes.append(static_cast<char>(length >> 8));
    if (major != 1)
        bytes.append(2, '\0');
    return bytes + header + data;
}

std::string dict(const std::string& descr, const std::string& shape, const std::string& fortran = "False")
{
    // fortran is spliced in as text, so a case can put a value there that is not a Python bool.
    return "{'descr': '" + descr + "', 'fortran_order': " + fortran + ", 'shape': " + shape + ", }";
}

// Wraps the bytes in a read-only QBuffer so the device overload of the loader is used rather than
// the file path one.
std::unique_ptr<VXImage> loadNpy(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<VXImage>(loadNpyImage(buffer));
}

std::unique_ptr<VXImage> loadNpz(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<VXImage>(loadNpzImage(buffer));
}

// Checks what every successfully loaded image shares: continuous mode, the given size, a 256-entry
// palette, a non-null QImage and exactly the given float pixels. The ASSERTs return only from this
// helper, so the calling test goes on.
void expectImage(const VXImage* image, int width, int height, const std::vector<float>& pixels)
{
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mode, VXImage::MODE_CONTINUOUS);
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(image->palette.colors.size(), 256u);
    ASSERT_NE(image->getQImage(), nullptr);
    EXPECT_FALSE(image->getQImage()->isNull());
    EXPECT_EQ(pixelsOf(*image), pixels);
}

// Runs a numpy snippet; argv[1] is the path.
void python(const std::string& script, const QString& path)
{
    // The import line is prepended so each snippet can use sys and np, and path is passed as
    // argv[1]; on a non-zero exit the script's stderr is shown.
    const vxtest::ProcessResult result
        = vxtest::runPython(QString::fromStdString("import sys, numpy as np\n" + script), { path });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
}

TEST(NpyImageTest, SmallImageRoundTrips)
{
    QTemporaryDir dir;
    const std::vector<float> values { 0, 100, 200, 300, 400, 500 };
    const auto image = continuousImage(2, 3, values);
    // The same image is saved and reloaded in both formats; the loaded pixels are scaled so that
    // the largest value, 500, becomes 65536.
    for (bool npz : { false, true }) {
        SCOPED_TRACE(npz ? "npz" : "npy");
        const QString path = dir.filePath(npz ? "small.npz" : "small.npy");
        ASSERT_TRUE(saveNpyImage(path.toStdString(), image.get(), npz));
        const std::unique_ptr<VXImage> loaded(npz ? loadNpzImage(path) : loadNpyImage(path));
        expectImage(loaded.get(), 2, 3, scaled({ 0, 100, 200, 300, 400, 500 }));
    }
}

// Each of our files must equal, byte for byte, the one np.save writes for an array of shape
// (width, height) holding the same values.
TEST(NpyImageTest, SavedNpyHasNumpysBytes)
{
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = { { "2x3", 2, 3 }, { "1x1", 1, 1 }, { "7x1", 7, 1 }, { "1x12", 1, 12 },
        { "1234x5", 1234, 5 }, { "3x40000", 3, 40000 } };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> values;
        for (int i = 0; i < c.width * c.height; ++i)
            values.push_back(static_cast<float>(i) * 0.5f);
        const QString ours = dir.filePath("ours.npy"), theirs = dir.filePath("numpy.npy");
        ASSERT_TRUE(
            saveNpyImage(ours.toStdString(), continuousImage(c.width, c.height, values).get(), false));
        python("np.save(sys.argv[1], (np.arange(" + std::to_string(c.width * c.height) + ") * 0.5).reshape("
                + std::to_string(c.width) + ", " + std::to_string(c.height) + "))",
            theirs);
        const QByteArray a = readFile(ours), b = readFile(theirs);
        // numpy pads the header so the data starts on a 64-byte boundary; the newline ending the
        // header therefore sits at offset 63 modulo 64, and with 8-byte elements the whole file is
        // a multiple of 8 bytes.
        EXPECT_EQ(a.size() % 8, 0);
        EXPECT_EQ(a.indexOf('\n') % 64, 63);
        EXPECT_TRUE(a == b) << a.left(128).toStdString() << "\n" << b.left(128).toStdString();
    }
}

TEST(NpyImageTest, NumpyReadsOurFiles)
{
    QTemporaryDir dir;
    // 0.25 and 65535 check that the saved values are the image's own, unscaled, written as
    // little-endian doubles of shape (3, 2).
    const auto image = continuousImage(3, 2, { 0.25f, 1, 2, 3, 65535, 7 });
    const QString npy = dir.filePath("a.npy"), npz = dir.filePath("a.npz");
    ASSERT_TRUE(saveNpyImage(npy.toStdString(), image.get(), false));
    ASSERT_TRUE(saveNpyImage(npz.toStdString(), image.get(), true));
    // The script checks the .npy dtype, shape and values, that the archive holds just the member
    // img.npy, and that every CRC in the zip checks out.
    const vxtest::ProcessResult result = vxtest::runPython(QStringLiteral(R"(
import sys, zipfile, numpy as np
expected = np.array([0.25, 1, 2, 3, 65535, 7]).reshape(3, 2)
a = np.load(sys.argv[1])
assert a.dtype == np.dtype('<f8') and a.shape == (3, 2) and (a == expected).all(), a
with np.load(sys.argv[2]) as z:
    assert z.files == ['img'], z.files
    assert z['img'].dtype == np.dtype('<f8') and (z['img'] == expected).all()
with zipfile.ZipFile(sys.argv[2]) as z:
    assert z.testzip() is None and z.namelist() == ['img.npy']
print('ok')
)"),
        { npy, npz });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.trimmed(), "ok");
}

struct NumpyFile {
    const char* name;
    const char* script; // writes sys.argv[1]
    int width, height;
    // Negative integers appear here as 0, and the float16 value 6e-8 as 2^-24, the half-precision
    // value nearest to it.
    std::vector<double> storage; // values in storage order, before scaling
};

// Each case is written by numpy itself, covering every width and byte order the loader accepts,
// Fortran order, and header versions 2 and 3, whose header length takes four bytes.
const NumpyFile kNumpyFiles[] = {
    { "float64", "np.save(sys.argv[1], np.array([[0, 1, 2], [3, 4, 5]], '<f8'))", 2, 3,
        { 0, 1, 2, 3, 4, 5 } },
    { "float64_big_endian", "np.save(sys.argv[1], np.array([[0, 1, 2], [3, 4, 5]], '>f8'))", 2, 3,
        { 0, 1, 2, 3, 4, 5 } },
    { "float32", "np.save(sys.argv[1], np.array([[0.5, 1], [2, 3]], '<f4'))", 2, 2, { 0.5, 1, 2, 3 } },
    { "float32_big_endian", "np.save(sys.argv[1], np.array([[0.5, 1], [2, 3]], '>f4'))", 2, 2,
        { 0.5, 1, 2, 3 } },
    { "float16", "np.save(sys.argv[1], np.array([[0.5, 1.5], [6e-8, 3]], '<f2'))", 2, 2,
        { 0.5, 1.5, std::ldexp(1.0, -24), 3 } },
    { "int8", "np.save(sys.argv[1], np.array([[-3, 4], [5, 127]], 'i1'))", 2, 2, { 0, 4, 5, 127 } },
    { "uint8", "np.save(sys.argv[1], np.array([[0, 255, 7]], 'u1'))", 1, 3, { 0, 255, 7 } },
    { "int16_big_endian", "np.save(sys.argv[1], np.array([[1000], [-1], [20000]], '>i2'))", 3, 1,
        { 1000, 0, 20000 } },
    { "uint16", "np.save(sys.argv[1], np.array([[65535, 1]], '<u2'))", 1, 2, { 65535, 1 } },
    { "int32", "np.save(sys.argv[1], np.array([[7, 8], [9, 10]], '<i4'))", 2, 2, { 7, 8, 9, 10 } },
    { "uint32_big_endian", "np.save(sys.argv[1], np.array([[4000000000, 2]], '>u4'))", 1, 2, { 4e9, 2 } },
    { "int64", "np.save(sys.argv[1], np.array([[1, 2], [3, 2**40]], '<i8'))", 2, 2,
        { 1, 2, 3, 1099511627776.0 } },
    { "uint64_big_endian", "np.save(sys.argv[1], np.array([[5, 6]], '>u8'))", 1, 2, { 5, 6 } },
    { "fortran_order", "np.save(sys.argv[1], np.asfortranarray(np.array([[0, 1, 2], [3, 4, 5]], '<f8')))", 2,
        3, { 0, 3, 1, 4, 2, 5 } },
    { "version_2", "np.lib.format.write_array(open(sys.argv[1], 'wb'), np.array([[1, 2]], '<f8'), (2, 0))", 1,
        2, { 1, 2 } },
    { "version_3", "np.lib.format.write_array(open(sys.argv[1], 'wb'), np.array([[1, 2]], '<f8'), (3, 0))", 1,
        2, { 1, 2 } },
};

class NumpyFileTest : public ::testing::TestWithParam<NumpyFile>
{
};

// A fresh directory per case; the loaded pixels must equal the scaled storage values, in storage
// order even for the Fortran-order case.
TEST_P(NumpyFileTest, Loads)
{
    const NumpyFile& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("numpy.npy");
    python(c.script, path);
    const std::unique_ptr<VXImage> image(loadNpyImage(path));
    expectImage(image.get(), c.width, c.height, scaled(c.storage));
}

// Test names come from each case's name field, which must therefore hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Numpy, NumpyFileTest, ::testing::ValuesIn(kNumpyFiles),
    [](const ::testing::TestParamInfo<NumpyFile>& info) { return std::string(info.param.name); });

// In every case the loaded array is a 2 x 2 one: 1-D and 3-D members are skipped, and where two
// 2-D members exist the one first by name, a, wins over z even though z was written first.
TEST(NpyImageTest, NumpyArchivesLoadTheFirst2DArrayByName)
{
    struct Case {
        const char* name;
        const char* script;
        std::vector<double> storage; // of the 2 x 2 array expected
    };
    // In the large compressed case, pad sorts before x and is a 1-D array of 100000 zeros that has
    // to be skipped; x is the 2 x 2 slice [[0, 1], [0, 1]] of a tiled row.
    const Case cases[] = {
        { "savez_1d_and_2d", "np.savez(sys.argv[1], b=np.array([[1., 2], [3, 4]]), a=np.arange(5.))",
            { 1, 2, 3, 4 } },
        { "savez_by_name",
            "np.savez(sys.argv[1], z=np.array([[9., 8], [7, 6]]), a=np.array([[1, 2], [3, 4]], 'u1'))",
            { 1, 2, 3, 4 } },
        { "savez_compressed", "np.savez_compressed(sys.argv[1], img=np.array([[1., 0], [0, 4]]))",
            { 1, 0, 0, 4 } },
        { "savez_compressed_large",
            "np.savez_compressed(sys.argv[1], x=np.tile(np.arange(2.), 20000).reshape(2, 20000)[:, "
            ":2].copy(), "
            "pad=np.zeros(100000))",
            { 0, 1, 0, 1 } },
        { "skips_3d", "np.savez(sys.argv[1], a=np.zeros((2, 2, 2)), b=np.array([[5., 6], [7, 8]]))",
            { 5, 6, 7, 8 } },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".npz");
        python(c.script, path);
        const std::unique_ptr<VXImage> image(loadNpzImage(path));
        expectImage(image.get(), 2, 2, scaled(c.storage));
    }
}

TEST(NpyImageTest, ReadsZip64CentralDirectory)
{
    // np.savez writes zip64 extra fields into local headers only; this archive
    // has them in the central directory and a zip64 end record as well.
    // Python's zipfile and numpy read it first, as the oracle.
    QTemporaryDir dir;
    const QString path = dir.filePath("zip64.npz");
    // The local header and the central directory both give 0xFFFFFFFF for the sizes, and the
    // classic end record has every count and offset set to all ones, so the real sizes and the
    // directory's position can only be found through the zip64 extra fields, the locator and the
    // zip64 end record. The member is stored uncompressed.
    python(R"(
import io, struct, zipfile, zlib
buf = io.BytesIO(); np.save(buf, np.array([[1., 2, 3], [4, 5, 6]])); data = buf.getvalue()
name = b'arr.npy'; crc = zlib.crc32(data); n = len(data)
local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 45, 0, 0, 0, 0x21, crc, 0xFFFFFFFF, 0xFFFFFFFF, len(name), 20) \
    + name + struct.pack('<HHQQ', 1, 16, n, n)
extra = struct.pack('<HHQQQ', 1, 24, n, n, 0)
central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 45, 45, 0, 0, 0, 0x21, crc, 0xFFFFFFFF, 0xFFFFFFFF,
                      len(name), len(extra), 0, 0, 0, 0, 0xFFFFFFFF) + name + extra
offset = len(local) + n
end64 = struct.pack('<IQHHIIQQQQ', 0x06064b50, 44, 45, 45, 0, 0, 1, 1, len(central), offset)
locator = struct.pack('<IIQI', 0x07064b50, 0, offset + len(central), 1)
end = struct.pack('<IHHHHIIH', 0x06054b50, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
open(sys.argv[1], 'wb').write(local + data + central + end64 + locator + end)
assert zipfile.ZipFile(sys.argv[1]).read('arr.npy') == data
assert np.load(sys.argv[1])['arr'].shape == (2, 3)
)",
        path);
    const std::unique_ptr<VXImage> image(loadNpzImage(path));
    expectImage(image.get(), 2, 3, scaled({ 1, 2, 3, 4, 5, 6 }));
}

TEST(NpyImageTest, RefusesBrokenArchives)
{
    QTemporaryDir dir;
    const QString stored = dir.filePath("stored.npz"), deflated = dir.filePath("deflated.npz");
    python("np.savez(sys.argv[1], a=np.array([[1., 2], [3, 4]]))", stored);
    python("np.savez_compressed(sys.argv[1], a=np.zeros((64, 64)))", deflated);
    const QByteArray good = readFile(stored), packed = readFile(deflated);
    // Both archives must load unchanged, so any refusal below comes from the one patched field.
    ASSERT_TRUE(loadNpz(good));
    ASSERT_TRUE(loadNpz(packed));
    // The offsets are located by searching for the zip signatures; the patches below use the fixed
    // field positions of the zip local and central headers.
    const int local = good.indexOf("PK\x03\x04"), central = good.indexOf("PK\x01\x02");
    const int dataStart = good.indexOf("\x93NUMPY");
    const int packedCentral = packed.indexOf("PK\x01\x02");

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // bytes is taken by value, so each case patches its own copy and leaves good and packed
    // intact.
    auto patched = [](QByteArray bytes, int at, const QByteArray& with) {
        return bytes.replace(at, with.size(), with);
    };
    const Case cases[] = {
        { "empty", QByteArray() },
        { "not_a_zip", QByteArray(100, 'x') },
        { "truncated", good.left(good.size() - 30) },
        { "cut_in_half", good.left(good.size() / 2) },
        { "data_changed", patched(good, dataStart + 130, "!") },
        { "crc_changed", patched(good, central + 16, "\x01\x02\x03\x04") },
        { "encrypted_flag",
            patched(patched(good, central + 8, QByteArray("\x01\x00", 2)), local + 6,
                QByteArray("\x01\x00", 2)) },
        { "unknown_method", patched(good, central + 10, QByteArray("\x0c\x00", 2)) },
        { "packed_size_past_end", patched(packed, packedCentral + 20, QByteArray("\x00\x00\x00\x55", 4)) },
        { "local_header_offset_past_end", patched(good, central + 42, "\xF0\xFF\xFF\x0F") },
        { "huge_inflated_size", patched(packed, packedCentral + 24, QByteArray("\x00\x00\x00\x7F", 4)) },
        { "inflated_size_too_small", patched(packed, packedCentral + 24, QByteArray("\x10\x00\x00\x00", 4)) },
        { "deflate_stream_broken",
            patched(packed, packed.indexOf("PK\x03\x04") + 30 + 5 + 20 + 8, "\xFF\xFF\xFF\xFF") },
        { "central_directory_past_end", patched(good, good.size() - 6, "\xFF\xFF\xFF\x00") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadNpz(c.bytes), nullptr);
    }
}

TEST(NpyImageTest, RefusesUnsuitableNpy)
{
    // Six little-endian doubles, the data a (2, 3) array of '<f8' needs; most cases below break a
    // single aspect of an otherwise valid file.
    const QByteArray six = doubles({ 1, 2, 3, 4, 5, 6 });
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "empty", QByteArray() },
        { "bad_magic", QByteArray("\x93NUMPX\x01\x00\x02\x00{}") },
        { "version_4", npyBytes(dict("<f8", "(2, 3)"), six, 4) },
        { "version_1_1", npyBytes(dict("<f8", "(2, 3)"), six).replace(7, 1, "\x01") },
        { "header_past_end", npyBytes(dict("<f8", "(2, 3)"), QByteArray()).left(40) },
        { "one_dimension", npyBytes(dict("<f8", "(6,)"), six) },
        { "three_dimensions", npyBytes(dict("<f8", "(1, 2, 3)"), six) },
        { "scalar", npyBytes(dict("<f8", "()"), doubles({ 1 })) },
        { "zero_width", npyBytes(dict("<f8", "(0, 3)"), QByteArray()) },
        { "data_short", npyBytes(dict("<f8", "(2, 3)"), six.left(47)) },
        { "data_long", npyBytes(dict("<f8", "(2, 3)"), six + QByteArray(8, '\0')) },
        { "complex", npyBytes(dict("<c16", "(1, 3)"), six) },
        { "bool", npyBytes(dict("|b1", "(2, 3)"), QByteArray(6, '\1')) },
        { "unicode", npyBytes(dict("<U2", "(1, 1)"), QByteArray(8, 'a')) },
        { "object", npyBytes(dict("|O", "(1, 1)"), QByteArray(8, 'a')) },
        { "datetime", npyBytes(dict("<M8[s]", "(2, 3)"), six) },
        { "long_double", npyBytes(dict("<f16", "(1, 3)"), six) },
        { "odd_size", npyBytes(dict("<f3", "(2, 1)"), QByteArray(6, '\0')) },
        { "native_order", npyBytes(dict("=f8", "(2, 3)"), six) },
        { "byte_order_on_wide_type", npyBytes(dict("|f8", "(2, 3)"), six) },
        { "structured",
            npyBytes("{'descr': [('a', '<f8')], 'fortran_order': False, 'shape': (2, 3), }", six) },
        { "fortran_order_not_bool", npyBytes(dict("<f8", "(2, 3)", "1"), six) },
        { "missing_key", npyBytes("{'descr': '<f8', 'shape': (2, 3), }", six) },
        { "extra_key", npyBytes("{'descr': '<f8', 'fortran_order': False, 'shape': (2, 3), 'x': 1, }", six) },
        { "repeated_key",
            npyBytes("{'descr': '<f8', 'descr': '<f8', 'fortran_order': False, 'shape': (2, 3), }", six) },
        { "negative_dimension", npyBytes(dict("<f8", "(-2, 3)"), six) },
        { "shape_not_tuple", npyBytes(dict("<f8", "(6)"), six) },
        { "shape_overflow", npyBytes(dict("<f8", "(4294967296, 4294967296)"), six) },
        { "dimension_overflow", npyBytes(dict("<f8", "(99999999999999999999999, 1)"), six) },
        { "unterminated_string",
            npyBytes("{'descr: '<f8', 'fortran_order': False, 'shape': (2, 3), }", six) },
        { "trailing_text", npyBytes(dict("<f8", "(2, 3)") + " x", six) },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("unsuitable.npy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadNpy(c.bytes), nullptr);
        // Files of host-order doubles take a path of their own.
        writeFile(path, c.bytes);
        EXPECT_EQ(std::unique_ptr<VXImage>(loadNpyImage(path)), nullptr);
    }
    // The same header as above, but well formed, does load.
    expectImage(loadNpy(npyBytes(dict("<f8", "(2, 3)"), six)).get(), 2, 3, scaled({ 1, 2, 3, 4, 5, 6 }));
}

// Arrays beyond the size limit, in files of hundreds of megabytes that are
// holes on disk: refused by their header, before any element is read or the
// image allocated.
TEST(NpyImageTest, RefusesArraysBeyondTheSizeLimitBeforeReadingThem)
{
    QTemporaryDir dir;
    // Each file's size is set just past 2^28 = 268435456 pixels: 16385 x 16384 and 16384 x 16385
    // by one column or row, and 1 x 268435457 by one pixel.
    const vxtest::ProcessResult made = vxtest::runProcess(QStringLiteral(VX_SYSTEM_PYTHON),
        { vxtest::dataPath(QStringLiteral("../formats/make_oversized_images.py")), dir.path() });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    struct Case {
        const char* name;
        std::uint64_t width, height;
    };
    const Case cases[]
        = { { "wide.npy", 16385, 16384 }, { "tall.npy", 1, 268435457 }, { "wide.npz", 16384, 16385 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // Loading without an exception fails the case, including a plain null return; the
        // exception must carry the header's width and height.
        try {
            const std::unique_ptr<VXImage> image(
                path.endsWith(QLatin1String(".npz")) ? loadNpzImage(path) : loadNpyImage(path));
            ADD_FAILURE() << "loaded";
        } catch (const ImageTooLargeException& error) {
            EXPECT_EQ(error.width(), c.width);
            EXPECT_EQ(error.height(), c.height);
        }
    }
}

// Archive members are read and converted a block at a time, stored or
// deflated alike; the pixels must be those of the same array in a .npy file.
TEST(NpyImageTest, ArchivesGiveThePixelsOfPlainFiles)
{
    QTemporaryDir dir;
    // 300 x 517 values with a NaN and a peak of 5e4 are saved as little-endian doubles, as
    // big-endian int16 offset by -500 and as floats, each in a .npy, a stored .npz and a deflated
    // .npz.
    python(R"(
out = sys.argv[1]
rows = np.arange(300 * 517, dtype=np.float64).reshape(300, 517)
values = np.sin(rows * 0.001) * 1000 + rows % 97
values[7, 11] = np.nan
values[150, 3] = 5e4
arrays = {'f8': values, 'i2': (np.nan_to_num(values) - 500).astype('>i2'), 'f4': values.astype('<f4')}
for kind, array in arrays.items():
    np.save(out + '/' + kind + '.npy', array)
    np.savez(out + '/' + kind + '_stored.npz', img=array)
    np.savez_compressed(out + '/' + kind + '_deflated.npz', img=array)
)",
        dir.path());
    for (const char* kind : { "f8", "i2", "f4" }) {
        const QString base = dir.filePath(QString::fromLatin1(kind));
        const std::unique_ptr<VXImage> plain(loadNpyImage(base + ".npy"));
        ASSERT_NE(plain, nullptr) << kind;
        for (const char* archive : { "_stored.npz", "_deflated.npz" }) {
            SCOPED_TRACE(std::string(kind) + archive);
            const std::unique_ptr<VXImage> image(loadNpzImage(base + QLatin1String(archive)));
            // The plain .npy load is the reference, so archive members must give identical pixels
            // whether stored or deflated.
            expectImage(image.get(), 300, 517, pixelsOf(*plain));
        }
    }
}

// A file is read in bands and blocks of its own; the pixels must be those of
// the same bytes read through an in-memory device.
TEST(NpyImageTest, FileAndDeviceGiveTheSamePixels)
{
    struct Case {
        const char* name;
        std::string descr;
        int width, height;
    };
    // 300 x 517 is large enough to need several blocks, and 1 x 70001 is a single very long row of
    // the array.
    const Case cases[] = {
        { "host_doubles_many_blocks", "<f8", 300, 517 },
        { "big_endian_doubles", ">f8", 300, 517 },
        { "one_row", "<f8", 1, 70001 },
        { "floats", "<f4", 64, 64 },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t count = static_cast<std::size_t>(c.width) * c.height;
        QByteArray data;
        std::vector<double> values;
        for (std::size_t i = 0; i < count; ++i) {
            // Values of every kind the scaling treats apart, max 1e6 + 0.5 in the middle.
            double v = std::fmod(i * 7919.0, 1e6) + 0.25;
            if (i % 1001 == 3)
                v = -v;
            if (i % 997 == 5)
                v = i % 2 ? kInf : kNaN;
            if (i == count / 2)
                v = 1e6 + 0.5;
            // For floats the reference keeps the float-rounded value, so its maximum and scaling
            // match what the file holds.
            values.push_back(c.descr[2] == '4' ? static_cast<float>(v) : v);
            if (c.descr[2] == '4') {
                const float f = static_cast<float>(v);
                data.append(reinterpret_cast<const char*>(&f), sizeof f);
            } else {
                quint64 bits;
                std::memcpy(&bits, &v, sizeof bits);
                // Only the big-endian case swaps; '<f8' data stays in host order, which the file
                // loader reads on a path of its own.
                if (c.descr[0] == '>')
                    bits = qToBigEndian(bits);
                data.append(reinterpret_cast<const char*>(&bits), sizeof bits);
            }
        }
        const QByteArray bytes = npyBytes(
            dict(c.descr, "(" + std::to_string(c.width) + ", " + std::to_string(c.height) + ")"), data);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".npy");
        writeFile(path, bytes);
        const std::unique_ptr<VXImage> fromDevice = loadNpy(bytes);
        ASSERT_NE(fromDevice, nullptr);
        const std::unique_ptr<VXImage> fromFile(loadNpyImage(path));
        // The file loader must agree with the in-memory device loader on both pixels and the
        // rendered QImage.
        expectImage(fromFile.get(), c.width, c.height, pixelsOf(*fromDevice));
        // Both against the scaling done one value at a time here.
        double max = 0;
        for (double v : values)
            max = std::isfinite(v) ? std::max(max, v) : max;
        std::vector<float> pixels;
        for (double v : values) {
            const double scaled = v * 65536.0 / max;
            // For example 1e6 + 0.5 gives 65536, +inf gives infinity and clamps to 65536, and
            // negatives, -inf and NaN all fail scaled > 0 and become 0.
            pixels.push_back(scaled > 0 ? static_cast<float>(std::min(scaled, 65536.0)) : 0.0f);
        }
        EXPECT_EQ(pixelsOf(*fromFile), pixels);
        EXPECT_EQ(*fromFile->getQImage(), *fromDevice->getQImage());
    }
}

TEST(NpyImageTest, ScalesWithoutDividingByZero)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<float> pixels;
    };
    // A maximum of 8 maps 1 to 8192; when no finite value is above 0, as in all_zero, all_negative
    // and only_not_finite, every pixel is 0 rather than the result of dividing by zero, while in
    // not_finite the maximum is 1 and +inf clamps to 65536.
    const Case cases[] = {
        { "positive", { 1, 2, 4, 8 }, { 8192, 16384, 32768, 65536 } },
        { "all_zero", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "all_negative", { -1, -2, -3, -4 }, { 0, 0, 0, 0 } },
        { "negative_clamped", { -2, 0, 1, 2 }, { 0, 0, 32768, 65536 } },
        { "not_finite", { kNaN, 1, kInf, -kInf }, { 0, 65536, 65536, 0 } },
        { "only_not_finite", { kNaN, kInf, -kInf, kNaN }, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectImage(loadNpy(npyBytes(dict("<f8", "(2, 2)"), doubles(c.values))).get(), 2, 2, c.pixels);
    }
}

TEST(NpyImageTest, SaveRefusesImagesThatAreNotContinuous)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.npy");
    writeFile(path, "old");
    auto* rgb = new QImage(2, 2, QImage::Format_ARGB32);
    rgb->fill(0xFF102030);
    auto* indexed = new QImage(2, 2, QImage::Format_Indexed8);
    indexed->setColorTable({ 0xFF000000, 0xFFFFFFFF });
    indexed->fill(1);
    // An RGB picture, an 8-bit indexed picture and a 32-bit indexed image with no data, plus a
    // null pointer: every one must be refused in both formats.
    const VXImage rgbImage(rgb), indexedImage(indexed);
    const VXImage indexed32(2, 2, VXImage::MODE_INDEXED_32BIT, nullptr, createGrayscalePalette());
    const VXImage* images[] = { nullptr, &rgbImage, &indexedImage, &indexed32 };
    for (const VXImage* image : images) {
        for (bool npz : { false, true }) {
            EXPECT_FALSE(saveNpyImage(path.toStdString(), image, npz));
            // A refused save must leave the existing file's contents as they were.
            EXPECT_EQ(readFile(path), "old");
        }
    }
}

TEST(NpyImageTest, SaveReportsOpenAndWriteErrors)
{
    QTemporaryDir dir;
    // 60000 pixels as doubles need 480000 bytes, well past the 100000-byte limit set below.
    const auto image = continuousImage(300, 200, std::vector<float>(60000, 5.0f));
    EXPECT_FALSE(saveNpyImage(dir.filePath("missing/folder/a.npy").toStdString(), image.get(), false));
    EXPECT_FALSE(saveNpyImage(dir.filePath("missing/folder/a.npz").toStdString(), image.get(), true));

    const QString path = dir.filePath("keep.npy");
    writeFile(path, "old contents");
    for (bool npz : { false, true }) {
        SCOPED_TRACE(npz ? "npz" : "npy");
        {
            // The limit is scoped to the failing save only, so the checks below and the final save
            // run without it.
            vxtest::FileSizeLimit limit(100000); // the image needs 480 kB
            EXPECT_FALSE(saveNpyImage(path.toStdString(), image.get(), npz));
        }
        EXPECT_EQ(readFile(path), "old contents");
        // After a failed write the old contents remain and no other file is left in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "keep.npy" });
    }
    ASSERT_TRUE(saveNpyImage(path.toStdString(), image.get(), false));
    // Every pixel is 5.0, the largest value, so each scales to 65536.
    expectImage(
        std::unique_ptr<VXImage>(loadNpyImage(path)).get(), 300, 200, std::vector<float>(60000, 65536.0f));
}

// The replaced file's permissions stay, a link keeps pointing at the file
// that gets the new contents, and no temporary file is left behind.
TEST(NpyImageTest, SaveReplacesTheFileBehindALink)
{
    QTemporaryDir dir;
    const auto image = continuousImage(2, 1, { 1.0f, 2.0f });
    const QString target = dir.filePath("target.npy"), link = dir.filePath("link.npy");
    writeFile(target, "old");
    // Owner read/write plus group read, a combination a newly created file would not normally get,
    // so keeping it shows the mode was carried over.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(target, link));
    for (bool npz : { false, true }) {
        SCOPED_TRACE(npz ? "npz" : "npy");
        ASSERT_TRUE(saveNpyImage(link.toStdString(), image.get(), npz));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        const QFileDevice::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
            | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther;
        EXPECT_EQ(
            QFile::permissions(target) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // QDir::System is included so the symbolic link is listed; only the link and its target
        // may exist afterwards.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System),
            (QStringList { "link.npy", "target.npy" }));
        const std::unique_ptr<VXImage> loaded(npz ? loadNpzImage(target) : loadNpyImage(target));
        // Reading the target itself shows the new contents went there; 1 and 2 scale to 32768 and
        // 65536.
        expectImage(loaded.get(), 2, 1, { 32768.0f, 65536.0f });
    }
}

} // namespace
