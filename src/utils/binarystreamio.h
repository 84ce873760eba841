#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

/// Numbers and length-prefixed strings on standard streams in either byte order.
/// A read that runs past the end of the stream returns 0 for the missing bytes and leaves
/// the stream failed; callers test the stream once after a group of reads.
namespace BinaryStreamIO
{

/// One byte.
unsigned char readByte(std::istream& in);
/// Writes one byte.
void writeByte(std::ostream& out, unsigned char value);
/// An unsigned 16-bit number, big-endian when bigEndian is true.
unsigned short readUInt16(std::istream& in, bool bigEndian);
/// Writes an unsigned 16-bit number.
void writeUInt16(std::ostream& out, unsigned short value, bool bigEndian);
/// An unsigned 32-bit number.
std::uint32_t readUInt32(std::istream& in, bool bigEndian);
/// Writes an unsigned 32-bit number.
void writeUInt32(std::ostream& out, std::uint32_t value, bool bigEndian);
/// A signed 32-bit number (two's complement, the same bytes as readUInt32).
std::int32_t readInt32(std::istream& in, bool bigEndian);
/// Writes a signed 32-bit number.
void writeInt32(std::ostream& out, std::int32_t value, bool bigEndian);
/// An IEEE single-precision number.
float readFloat(std::istream& in, bool bigEndian);
/// Writes an IEEE single-precision number.
void writeFloat(std::ostream& out, float value, bool bigEndian);
/// A 32-bit length n, then n bytes of text (fewer when the stream ends first).
std::string readString(std::istream& in, bool bigEndian);
/// Writes the 32-bit length, then the bytes of text.
void writeString(std::ostream& out, const std::string& text, bool bigEndian);

} // namespace BinaryStreamIO
