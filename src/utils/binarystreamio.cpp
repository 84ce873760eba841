/*
 * Encodes and decodes fixed-width numbers and length-prefixed strings on standard streams, with
 * the byte order chosen per call. Every number goes through readUnsigned or writeUnsigned, which
 * assemble or split 1, 2 or 4 bytes by shifting. Narrower and signed types are casts of that
 * 32-bit value, and floats reuse the 32-bit path on their bit pattern. Nothing checks the stream
 * between bytes, so a short read yields zeros for the missing bytes and the caller tests the
 * stream afterwards.
 */
#include "utils/binarystreamio.h"

#include <algorithm>
#include <cstring>

namespace BinaryStreamIO
{

namespace
{

std::uint32_t readUnsigned(std::istream& in, int bytes, bool bigEndian)
{
    // Zeroed first so bytes a short read leaves unfilled add nothing: reading 2 bytes big-endian
    // from a stream holding only 0x12 gives 0x1200.
    unsigned char buffer[4] = { 0, 0, 0, 0 };
    in.read(reinterpret_cast<char*>(buffer), bytes);
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Big-endian puts the first byte highest: bytes 12 34 give 0x1234 big-endian and 0x3412
        // little-endian; writeUnsigned uses the same shifts in reverse.
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        value |= static_cast<std::uint32_t>(buffer[i]) << shift;
    }
    return value;
}

void writeUnsigned(std::ostream& out, std::uint32_t value, int bytes, bool bigEndian)
{
    char buffer[4];
    for (int i = 0; i < bytes; ++i) {
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        buffer[i] = static_cast<char>((value >> shift) & 0xFF);
    }
    out.write(buffer, bytes);
}

} // namespace

unsigned char readByte(std::istream& in)
{
    return static_cast<unsigned char>(readUnsigned(in, 1, false));
}

void writeByte(std::ostream& out, unsigned char value)
{
    writeUnsigned(out, value, 1, false);
}

unsigned short readUInt16(std::istream& in, bool bigEndian)
{
    return static_cast<unsigned short>(readUnsigned(in, 2, bigEndian));
}

void writeUInt16(std::ostream& out, unsigned short value, bool bigEndian)
{
    writeUnsigned(out, value, 2, bigEndian);
}

std::uint32_t readUInt32(std::istream& in, bool bigEndian)
{
    return readUnsigned(in, 4, bigEndian);
}

void writeUInt32(std::ostream& out, std::uint32_t value, bool bigEndian)
{
    writeUnsigned(out, value, 4, bigEndian);
}

std::int32_t readInt32(std::istream& in, bool bigEndian)
{
    return static_cast<std::int32_t>(readUnsigned(in, 4, bigEndian));
}

void writeInt32(std::ostream& out, std::int32_t value, bool bigEndian)
{
    writeUnsigned(out, static_cast<std::uint32_t>(value), 4, bigEndian);
}

float readFloat(std::istream& in, bool bigEndian)
{
    // The byte order is applied to the integer, then memcpy copies its bits into the float, so the
    // float takes the host's layout of that integer.
    const std::uint32_t bits = readUnsigned(in, 4, bigEndian);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void writeFloat(std::ostream& out, float value, bool bigEndian)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeUnsigned(out, bits, 4, bigEndian);
}

std::string readString(std::istream& in, bool bigEndian)
{
    std::uint32_t remaining = readUnsigned(in, 4, bigEndian);
    // Read in blocks so a hostile length cannot allocate more than the stream holds.
    std::string text;
    char block[4096];
    // gcount counts the bytes actually read; after a short read the stream fails and the loop
    // stops, so a length of 10000 with only 5000 bytes left returns those 5000 bytes.
    while (remaining > 0 && in) {
        const std::uint32_t wanted = std::min<std::uint32_t>(remaining, sizeof block);
        in.read(block, wanted);
        text.append(block, static_cast<std::size_t>(in.gcount()));
        remaining -= wanted;
    }
    return text;
}

void writeString(std::ostream& out, const std::string& text, bool bigEndian)
{
    writeUnsigned(out, static_cast<std::uint32_t>(text.size()), 4, bigEndian);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace BinaryStreamIO
