/*
 * Checks the bytes BinaryStreamIO writes in each byte order, that reading gives back what was
 * written, and what reads past the end of the data yield. Each writer runs against an in-memory
 * string stream.
 */
#include "utils/binarystreamio.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// Runs one writer on a fresh string stream and returns exactly the bytes it produced, embedded
// zeros included, so a table row can compare them.
std::string bytesOf(const std::function<void(std::ostream&)>& write)
{
    std::ostringstream out;
    write(out);
    return out.str();
}

} // namespace

TEST(BinaryStreamIOTest, WritesInBothByteOrders)
{
    // Each row pairs a writer with its expected bytes. std::string with an explicit length keeps
    // zero bytes that a plain literal would cut off. For example, 0x0300 little-endian is 00 03,
    // and 1.0f is the IEEE 754 pattern 3F 80 00 00 in big-endian order.
    const struct {
        const char* name;
        std::function<void(std::ostream&)> write;
        std::string bytes;
    } rows[] = {
        { "byte", [](std::ostream& o) { BinaryStreamIO::writeByte(o, 0xAB); }, "\xAB" },
        { "uint16 little", [](std::ostream& o) { BinaryStreamIO::writeUInt16(o, 0x0300, false); },
            std::string("\x00\x03", 2) },
        { "uint16 big", [](std::ostream& o) { BinaryStreamIO::writeUInt16(o, 0x0300, true); },
            std::string("\x03\x00", 2) },
        { "uint32 big", [](std::ostream& o) { BinaryStreamIO::writeUInt32(o, 256, true); },
            std::string("\x00\x00\x01\x00", 4) },
        { "uint32 little", [](std::ostream& o) { BinaryStreamIO::writeUInt32(o, 0x01020304, false); },
            "\x04\x03\x02\x01" },
        { "int32 -2 big", [](std::ostream& o) { BinaryStreamIO::writeInt32(o, -2, true); },
            "\xFF\xFF\xFF\xFE" },
        { "float 1 big", [](std::ostream& o) { BinaryStreamIO::writeFloat(o, 1.0f, true); },
            std::string("\x3F\x80\x00\x00", 4) },
        { "float 1 little", [](std::ostream& o) { BinaryStreamIO::writeFloat(o, 1.0f, false); },
            std::string("\x00\x00\x80\x3F", 4) },
        { "string little", [](std::ostream& o) { BinaryStreamIO::writeString(o, "ab", false); },
            std::string("\x02\x00\x00\x00"
                        "ab",
                6) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bytesOf(row.write), row.bytes);
    }
}

TEST(BinaryStreamIOTest, ReadsWhatWasWritten)
{
    // Both orders are written into one stream and read back in the same sequence. io.good() at the
    // end shows that no read ran short, so the string's length prefix matched its nine bytes.
    for (const bool bigEndian : { true, false }) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::stringstream io;
        BinaryStreamIO::writeByte(io, 200);
        BinaryStreamIO::writeUInt16(io, 0xBEEF, bigEndian);
        BinaryStreamIO::writeUInt32(io, 0xDEADBEEF, bigEndian);
        BinaryStreamIO::writeInt32(io, -123456, bigEndian);
        BinaryStreamIO::writeFloat(io, -2.5f, bigEndian);
        BinaryStreamIO::writeString(io, "Vexillora", bigEndian);
        EXPECT_EQ(BinaryStreamIO::readByte(io), 200);
        EXPECT_EQ(BinaryStreamIO::readUInt16(io, bigEndian), 0xBEEF);
        EXPECT_EQ(BinaryStreamIO::readUInt32(io, bigEndian), 0xDEADBEEFu);
        EXPECT_EQ(BinaryStreamIO::readInt32(io, bigEndian), -123456);
        EXPECT_EQ(BinaryStreamIO::readFloat(io, bigEndian), -2.5f);
        EXPECT_EQ(BinaryStreamIO::readString(io, bigEndian), "Vexillora");
        EXPECT_TRUE(io.good());
    }
}

TEST(BinaryStreamIOTest, ReadingPastTheEndGivesZeroAndFailsTheStream)
{
    std::istringstream oneByte(std::string("\x01", 1));
    // Only one of two bytes exists. Read big-endian, the present 0x01 lands in the high byte and
    // the missing byte counts as zero, giving 0x0100, and the stream is left failed.
    EXPECT_EQ(BinaryStreamIO::readUInt16(oneByte, true), 0x0100);
    EXPECT_TRUE(oneByte.fail());

    std::istringstream empty;
    EXPECT_EQ(BinaryStreamIO::readUInt32(empty, false), 0u);
    EXPECT_TRUE(empty.fail());

    // A string length far beyond the data yields only the bytes that exist.
    std::istringstream hostile(std::string("\xFF\xFF\xFF\x7F"
                                           "abc",
        7));
    // Only the three bytes that exist come back, and the stream still reports failure.
    EXPECT_EQ(BinaryStreamIO::readString(hostile, false), "abc");
    EXPECT_TRUE(hostile.fail());
}
