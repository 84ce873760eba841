/*
 * Reads and writes NumPy .npy arrays and writes single-member .npz archives. npy_open checks the
 * magic, version and header length through an NpyByteSource, parses the header dictionary with a
 * small parser for the Python literals it contains, and accepts the array only when its elements
 * exactly fill the rest of the stream. npy_read then converts any range of those elements to
 * doubles when the caller asks. npy_save writes a C-ordered little-endian float64 array from
 * floats, and npz_save wraps that output, built in memory, as one stored ZIP member.
 */
#include "formats/npyformat.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace
{

constexpr char kMagic[] = "\x93NUMPY";
// The array holds the six magic bytes plus a terminating zero; only the six are compared and
// written.
constexpr int kMagicLength = 6;
// numpy.load refuses longer headers by default for the same reason: a header
// is parsed before anything else is checked.
constexpr std::uint32_t kMaxHeaderLength = 10000;
// NumPy's own limit on the number of dimensions.
constexpr std::size_t kMaxDimensions = 64;
// Values converted per block on the way to the file.
constexpr std::size_t kBlockValues = 1 << 16;
// Lets npy_read skip conversion when a float64 array is stored in the host's own byte order.
constexpr bool kHostBigEndian = Q_BYTE_ORDER == Q_BIG_ENDIAN;

bool writeFully(QIODevice& device, const char* source, std::uint64_t length)
{
    while (length > 0) {
        // QIODevice::write may take less than it is asked, so the loop writes at most 1 GiB at a
        // time and advances by what was taken; a result of zero or less ends it with false.
        const qint64 chunk = static_cast<qint64>(std::min<std::uint64_t>(length, 1u << 30));
        const qint64 put = device.write(source, chunk);
        if (put <= 0)
            return false;
        source += put;
        length -= static_cast<std::uint64_t>(put);
    }
    return true;
}

// --- header parsing: the subset of Python literals a .npy header uses ---

void skipBlanks(std::string_view& text)
{
    while (!text.empty()
        && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
}

bool take(std::string_view& text, char c)
{
    skipBlanks(text);
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// Matches word as a prefix only: "Trueish" leaves "ish", which the following ',' or '}' check in
// parseHeader then rejects.
bool takeWord(std::string_view& text, std::string_view word)
{
    skipBlanks(text);
    if (text.substr(0, word.size()) != word)
        return false;
    text.remove_prefix(word.size());
    return true;
}

// A quoted string without escapes; numpy never writes escapes in the keys or
// in the type strings we accept.
bool parseString(std::string_view& text, std::string& out)
{
    skipBlanks(text);
    if (text.empty() || (text.front() != '\'' && text.front() != '"'))
        return false;
    const char quote = text.front();
    // The string ends at the next matching quote, and a backslash anywhere inside it is refused,
    // since an escaped quote would already have ended the string early.
    const std::size_t end = text.find(quote, 1);
    if (end == std::string_view::npos)
        return false;
    out.assign(text.substr(1, end - 1));
    if (out.find('\\') != std::string::npos)
        return false;
    text.remove_prefix(end + 1);
    return true;
}

bool parseBool(std::string_view& text, bool& out)
{
    if (takeWord(text, "True")) {
        out = true;
        return true;
    }
    if (takeWord(text, "False")) {
        out = false;
        return true;
    }
    return false;
}

bool parseDimension(std::string_view& text, std::size_t& out)
{
    skipBlanks(text);
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    std::size_t value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        const std::size_t digit = static_cast<std::size_t>(text.front() - '0');
        // Refuses a value that would overflow size_t before it is multiplied: with 64 bits,
        // 18446744073709551616 fails on its last digit, while 18446744073709551615 passes.
        if (value > (std::numeric_limits<std::size_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
        text.remove_prefix(1);
    }
    // Headers written by Python 2 mark long integers with an L.
    if (!text.empty() && text.front() == 'L')
        text.remove_prefix(1);
    out = value;
    return true;
}

// "()", "(3,)", "(3, 4)" and "(3, 4,)".
bool parseShape(std::string_view& text, std::vector<std::size_t>& shape)
{
    shape.clear();
    if (!take(text, '('))
        return false;
    if (take(text, ')'))
        return true;
    for (;;) {
        std::size_t dimension = 0;
        if (!parseDimension(text, dimension) || shape.size() == kMaxDimensions)
            return false;
        shape.push_back(dimension);
        // A comma may follow the last dimension, but a dimension with no comma after it must close
        // the tuple, so "(3 4)" is refused.
        const bool comma = take(text, ',');
        if (take(text, ')'))
            return shape.size() > 1 || comma; // "(3)" is no tuple
        if (!comma)
            return false;
    }
}

bool parseDescr(const std::string& descr, NpyElementType& type)
{
    if (descr.size() < 3)
        return false;
    const char order = descr[0];
    type.kind = descr[1];
    // The descr is a byte-order mark, a kind letter and a size: "<f4" is a little-endian 4-byte
    // float and "|u1" a single byte with no order.
    const std::string sizeText = descr.substr(2);
    if (sizeText == "1")
        type.size = 1;
    else if (sizeText == "2")
        type.size = 2;
    else if (sizeText == "4")
        type.size = 4;
    else if (sizeText == "8")
        type.size = 8;
    else
        return false;
    if (type.kind == 'f') {
        if (type.size == 1)
            return false;
    } else if (type.kind != 'i' && type.kind != 'u') {
        return false;
    }
    // '|' is accepted only for one-byte elements, while '<' and '>' are accepted for any size, one
    // byte included.
    if (order == '|')
        return type.size == 1;
    if (order != '<' && order != '>')
        return false;
    type.bigEndian = order == '>';
    return true;
}

// The header dictionary must hold exactly the three keys numpy requires.
bool parseHeader(std::string_view text, NpyArray& array)
{
    bool haveDescr = false, haveOrder = false, haveShape = false;
    if (!take(text, '{'))
        return false;
    // Keys may come in any order but each only once, since a repeated or unknown key falls to the
    // final else and refuses the header. A ',' or the closing '}' must follow each value, so a
    // trailing comma before '}' is accepted.
    while (!take(text, '}')) {
        std::string key;
        if (!parseString(text, key) || !take(text, ':'))
            return false;
        if (key == "descr" && !haveDescr) {
            std::string descr;
            if (!parseString(text, descr) || !parseDescr(descr, array.type))
                return false;
            haveDescr = true;
        } else if (key == "fortran_order" && !haveOrder) {
            if (!parseBool(text, array.fortranOrder))
                return false;
            haveOrder = true;
        } else if (key == "shape" && !haveShape) {
            if (!parseShape(text, array.shape))
                return false;
            haveShape = true;
        } else {
            return false;
        }
        if (!take(text, ',')) {
            if (!take(text, '}'))
                return false;
            break;
        }
    }
    // Only blanks and newlines, such as the header's padding, may follow the dictionary.
    skipBlanks(text);
    return text.empty() && haveDescr && haveOrder && haveShape;
}

// --- element conversion ---

template <typename Bits> Bits loadBits(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? qFromBigEndian<Bits>(p) : qFromLittleEndian<Bits>(p);
}

double halfToDouble(std::uint16_t bits)
{
    // A half-precision value has 1 sign bit, 5 exponent bits with bias 15 and 10 mantissa bits.
    // For 0x3C00 the exponent is 15 and the mantissa 0, giving (0 + 1024) * 2^(15 - 25) = 1.0.
    // Exponent 0 gives subnormals as mantissa * 2^-24, and exponent 31 gives infinity or NaN.
    const int exponent = (bits >> 10) & 0x1F;
    const int mantissa = bits & 0x3FF;
    double value;
    if (exponent == 0)
        value = std::ldexp(mantissa, -24);
    else if (exponent == 31)
        value = mantissa ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    else
        value = std::ldexp(mantissa + 1024, exponent - 25);
    return (bits & 0x8000) ? -value : value;
}

// source advances by the element size, so it must hold count * type.size bytes. Integers pass
// through the matching signed or unsigned type first, so byte 0xFF gives -1 as 'i1' and 255 as
// 'u1'. 64-bit integers beyond 2^53 are rounded as doubles.
void convert(const unsigned char* source, double* target, std::size_t count, const NpyElementType& type)
{
    const bool be = type.bigEndian;
    for (std::size_t i = 0; i < count; ++i, source += type.size) {
        double v = 0;
        switch (type.kind) {
        case 'f':
            if (type.size == 2) {
                v = halfToDouble(loadBits<quint16>(source, be));
            } else if (type.size == 4) {
                const quint32 bits = loadBits<quint32>(source, be);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                v = f;
            } else {
                const quint64 bits = loadBits<quint64>(source, be);
                std::memcpy(&v, &bits, sizeof v);
            }
            break;
        case 'i':
            switch (type.size) {
            case 1:
                v = static_cast<qint8>(source[0]);
                break;
            case 2:
                v = static_cast<qint16>(loadBits<quint16>(source, be));
                break;
            case 4:
                v = static_cast<qint32>(loadBits<quint32>(source, be));
                break;
            default:
                v = static_cast<double>(static_cast<qint64>(loadBits<quint64>(source, be)));
                break;
            }
            break;
        default:
            switch (type.size) {
            case 1:
                v = source[0];
                break;
            case 2:
                v = loadBits<quint16>(source, be);
                break;
            case 4:
                v = loadBits<quint32>(source, be);
                break;
            default:
                v = static_cast<double>(loadBits<quint64>(source, be));
                break;
            }
            break;
        }
        target[i] = v;
    }
}

std::string shapeRepr(const std::vector<std::size_t>& shape)
{
    std::string text = "(";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(shape[i]);
    }
    // A one-element tuple needs a trailing comma in Python, as in (5,).
    if (shape.size() == 1)
        text += ",";
    return text + ")";
}

// Byte for byte what numpy.save writes for a C-ordered '<f8' array: the
// dictionary with sorted keys, room for the first axis to grow to 21 digits,
// then blanks and a newline up to a multiple of 64 bytes. When the length is
// already a multiple of 64 numpy still adds a full 64 blanks; so do we.
std::string npyHeader(const std::vector<std::size_t>& shape)
{
    std::string dict = "{'descr': '<f8', 'fortran_order': False, 'shape': " + shapeRepr(shape) + ", }";
    if (!shape.empty()) {
        const std::size_t digits = std::to_string(shape[0]).size();
        dict.append(digits < 21 ? 21 - digits : 0, ' ');
    }
    const std::size_t lineLength = dict.size() + 1;
    const std::size_t padding = 64 - (kMagicLength + 2 + 2 + lineLength) % 64;
    const std::size_t headerLength = lineLength + padding;
    std::string header(kMagic, kMagicLength);
    header += '\x01';
    header += '\x00';
    header += static_cast<char>(headerLength & 0xFF);
    header += static_cast<char>(headerLength >> 8);
    header += dict;
    header.append(padding, ' ');
    header += '\n';
    return header;
}

bool shapeProduct(const std::vector<std::size_t>& shape, std::size_t& product)
{
    product = 1;
    for (std::size_t d : shape) {
        // A zero dimension makes the product 0 and skips the overflow test, which would otherwise
        // divide by it; an empty shape, a scalar, gives 1.
        if (d != 0 && product > std::numeric_limits<std::size_t>::max() / d)
            return false;
        product *= d;
    }
    return true;
}

void putLE16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void putLE32(std::string& out, std::uint32_t v)
{
    putLE16(out, v & 0xFFFF);
    putLE16(out, v >> 16);
}

} // namespace

bool npy_open(std::shared_ptr<NpyByteSource> source, std::uint64_t streamLength, NpyArray& array)
{
    // array is reset first, so after any false return it holds no source.
    array = NpyArray();
    if (!source)
        return false;
    char prefix[kMagicLength + 2];
    if (streamLength < sizeof prefix || !source->read(0, prefix, sizeof prefix)
        || std::memcmp(prefix, kMagic, kMagicLength) != 0)
        return false;
    const int major = static_cast<unsigned char>(prefix[kMagicLength]);
    const int minor = static_cast<unsigned char>(prefix[kMagicLength + 1]);
    if (minor != 0 || major < 1 || major > 3)
        return false;
    // Version 1 stores the header length in two bytes and versions 2 and 3 in four; because the
    // field starts zeroed, both read correctly as one little-endian 32-bit value.
    const std::size_t lengthBytes = major == 1 ? 2 : 4;
    unsigned char lengthField[4] = { 0, 0, 0, 0 };
    if (streamLength < sizeof prefix + lengthBytes
        || !source->read(sizeof prefix, reinterpret_cast<char*>(lengthField), lengthBytes))
        return false;
    const std::uint32_t headerLength = qFromLittleEndian<quint32>(lengthField);
    const std::uint64_t dataOffset = sizeof prefix + lengthBytes + std::uint64_t(headerLength);
    // This is checked before any allocation; keeping dataOffset within the stream also stops the
    // subtraction below from wrapping.
    if (headerLength > kMaxHeaderLength || dataOffset > streamLength)
        return false;
    std::string header(headerLength, '\0');
    if (!source->read(sizeof prefix + lengthBytes, header.data(), headerLength))
        return false;

    // The elements must fill the rest of the stream exactly, which also bounds
    // what a hostile header can make a reader allocate.
    NpyArray read;
    std::size_t count = 0;
    // For '<f4' and shape (10, 20) the stream must hold exactly 800 bytes after the header; the
    // division test keeps count * size from overflowing.
    if (!parseHeader(header, read) || !shapeProduct(read.shape, count)
        || count > std::numeric_limits<std::uint64_t>::max() / read.type.size
        || streamLength - dataOffset != count * read.type.size)
        return false;
    read.count = count;
    read.dataOffset = dataOffset;
    read.source = std::move(source);
    array = std::move(read);
    return true;
}

bool npy_read(const NpyArray& array, std::size_t first, std::size_t count, double* target,
    std::vector<unsigned char>& scratch)
{
    const NpyElementType& type = array.type;
    // The test is written so that first + count cannot overflow; first may equal array.count only
    // when count is 0.
    if (!array.source || first > array.count || count > array.count - first)
        return false;
    const std::uint64_t offset = array.dataOffset + std::uint64_t(first) * type.size;
    // A float64 in the host's byte order needs no conversion and is read straight into target.
    // Other types go through scratch, which the caller keeps between calls, so it only grows to
    // its largest block.
    if (type.kind == 'f' && type.size == 8 && type.bigEndian == kHostBigEndian)
        return array.source->read(offset, reinterpret_cast<char*>(target), count * sizeof(double));
    scratch.resize(count * type.size);
    if (!array.source->read(offset, reinterpret_cast<char*>(scratch.data()), scratch.size()))
        return false;
    convert(scratch.data(), target, count, type);
    return true;
}

bool readDeviceAt(QIODevice& device, std::uint64_t offset, char* target, std::uint64_t length)
{
    // An offset beyond qint64 cannot be passed to seek and is refused. Reads are capped at 1 GiB
    // each and repeated until length bytes arrive; a result of zero or less gives false.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
        || !device.seek(static_cast<qint64>(offset)))
        return false;
    while (length > 0) {
        const qint64 got
            = device.read(target, static_cast<qint64>(std::min<std::uint64_t>(length, 1u << 30)));
        if (got <= 0)
            return false;
        target += got;
        length -= static_cast<std::uint64_t>(got);
    }
    return true;
}

bool npy_save(QIODevice& device, const float* values, const std::vector<std::size_t>& shape)
{
    std::size_t count = 0;
    if (!shapeProduct(shape, count))
        return false;
    const std::string header = npyHeader(shape);
    if (!writeFully(device, header.data(), header.size()))
        return false;
    // The values are widened to double and written little-endian in blocks of at most 65536, so
    // memory use stays bounded for any array size. A count of 0 skips the loop, leaving only the
    // header.
    std::vector<unsigned char> block(std::min(count, kBlockValues) * sizeof(double));
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(count - done, kBlockValues);
        for (std::size_t i = 0; i < n; ++i) {
            const double v = values[done + i];
            quint64 bits;
            std::memcpy(&bits, &v, sizeof bits);
            qToLittleEndian<quint64>(bits, block.data() + i * sizeof(double));
        }
        if (!writeFully(device, reinterpret_cast<const char*>(block.data()), n * sizeof(double)))
            return false;
        done += n;
    }
    return true;
}

bool npz_save(
    QIODevice& device, const std::string& name, const float* values, const std::vector<std::size_t>& shape)
{
    // The whole .npy is built in memory first, because the ZIP header written before it needs its
    // size and CRC-32.
    QByteArray member;
    {
        QBuffer buffer(&member);
        if (!buffer.open(QIODevice::WriteOnly) || !npy_save(buffer, values, shape))
            return false;
    }
    const std::string fileName = name + ".npy";
    const std::uint64_t size = static_cast<std::uint64_t>(member.size());
    // Without ZIP64, sizes and offsets are 32-bit fields and the name length a 16-bit one, so
    // larger archives are refused.
    if (size >= 0xFFFFFFFFu || fileName.size() > 0xFFFF)
        return false;
    const auto crc = static_cast<std::uint32_t>(
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(member.constData()), member.size()));

    // One stored member: version 2.0 needed, no flags, 1980-01-01 00:00 so
    // that saving the same image twice gives the same bytes.
    std::string common;
    // These fields are shared by the local and central headers: version needed, flags, method 0
    // (stored), time, date, CRC, compressed and uncompressed size (equal when stored), name length
    // and extra length.
    putLE16(common, 20);
    putLE16(common, 0);
    putLE16(common, 0);
    putLE16(common, 0);
    putLE16(common, 0x21);
    putLE32(common, crc);
    putLE32(common, static_cast<std::uint32_t>(size));
    putLE32(common, static_cast<std::uint32_t>(size));
    putLE16(common, static_cast<std::uint32_t>(fileName.size()));
    putLE16(common, 0);

    std::string local = "PK\x03\x04";
    local += common;
    local += fileName;

    std::string central = "PK\x01\x02";
    // The central header begins with the version made by, before the fields it shares with the
    // local header.
    putLE16(central, 20);
    central += common;
    putLE16(central, 0); // comment length
    putLE16(central, 0); // disk
    putLE16(central, 0); // internal attributes
    putLE32(central, 0); // external attributes
    putLE32(central, 0); // local header offset
    central += fileName;

    // The member's local header sits at offset 0, so the central directory starts right after that
    // header and the data.
    const std::uint64_t centralOffset = local.size() + size;
    if (centralOffset + central.size() >= 0xFFFFFFFFu)
        return false;
    std::string end = "PK\x05\x06";
    // The end record gives both disk numbers as 0, one entry on this disk and in total, the
    // directory's size and offset, and no comment.
    putLE16(end, 0);
    putLE16(end, 0);
    putLE16(end, 1);
    putLE16(end, 1);
    putLE32(end, static_cast<std::uint32_t>(central.size()));
    putLE32(end, static_cast<std::uint32_t>(centralOffset));
    putLE16(end, 0);

    return writeFully(device, local.data(), local.size()) && writeFully(device, member.constData(), size)
        && writeFully(device, central.data(), central.size()) && writeFully(device, end.data(), end.size());
}
