#include "formats/npzreader.h"

#include "formats/npyformat.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace
{

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint64_t kEndLength = 22;
constexpr std::uint64_t kZip64LocatorLength = 20;
constexpr std::uint64_t kZip64EndLength = 56;
constexpr std::uint64_t kCentralLength = 46;
constexpr std::uint64_t kLocalLength = 30;
// Deflate cannot expand data more than about 1032 to 1; a member that claims
// more is broken, and the bound keeps a tiny hostile file from making us
// allocate gigabytes.
constexpr std::uint64_t kMaxInflateRatio = 1032;
// A QByteArray holds at most this many bytes.
constexpr std::uint64_t kMaxMemberBytes = std::numeric_limits<int>::max() - 64;

std::uint16_t le16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

std::uint32_t le32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

std::uint64_t le64(const char* p)
{
    return qFromLittleEndian<quint64>(p);
}

bool inflateRaw(const QByteArray& packed, QByteArray& out)
{
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool complete = result == Z_STREAM_END && stream.total_out == static_cast<uLong>(out.size());
    inflateEnd(&stream);
    return complete;
}

} // namespace

bool NpzReader::readAt(std::uint64_t offset, char* target, std::uint64_t length) const
{
    if (offset > m_size || length > m_size - offset || !m_device->seek(static_cast<qint64>(offset)))
        return false;
    while (length > 0) {
        const qint64 got
            = m_device->read(target, static_cast<qint64>(std::min<std::uint64_t>(length, 1u << 30)));
        if (got <= 0)
            return false;
        target += got;
        length -= static_cast<std::uint64_t>(got);
    }
    return true;
}

bool NpzReader::open(QIODevice& device)
{
    m_device = &device;
    m_members.clear();
    if (device.isSequential() || device.size() < static_cast<qint64>(kEndLength))
        return false;
    m_size = static_cast<std::uint64_t>(device.size());

    // The end record sits in the last 22 bytes plus at most 65535 bytes of
    // archive comment; the last signature whose comment fits is the one.
    const std::uint64_t tailLength = std::min<std::uint64_t>(m_size, kEndLength + 0xFFFF);
    const std::uint64_t tailStart = m_size - tailLength;
    QByteArray tail(static_cast<int>(tailLength), Qt::Uninitialized);
    if (!readAt(tailStart, tail.data(), tailLength))
        return false;
    std::uint64_t endPos = tailLength - kEndLength + 1;
    bool found = false;
    while (endPos-- > 0) {
        const char* p = tail.constData() + endPos;
        if (le32(p) == kEndSignature && endPos + kEndLength + le16(p + 20) <= tailLength) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    const char* end = tail.constData() + endPos;
    const std::uint64_t endOffset = tailStart + endPos;
    std::uint64_t disk = le16(end + 4), centralDisk = le16(end + 6);
    std::uint64_t diskEntries = le16(end + 8), entries = le16(end + 10);
    std::uint64_t centralLength = le32(end + 12), centralOffset = le32(end + 16);
    std::uint64_t centralLimit = endOffset;

    if (disk == 0xFFFF || centralDisk == 0xFFFF || diskEntries == 0xFFFF || entries == 0xFFFF
        || centralLength == 0xFFFFFFFF || centralOffset == 0xFFFFFFFF) {
        if (endOffset < kZip64LocatorLength)
            return false;
        char locator[kZip64LocatorLength];
        if (!readAt(endOffset - kZip64LocatorLength, locator, sizeof locator)
            || le32(locator) != kZip64LocatorSignature || le32(locator + 4) != 0)
            return false;
        const std::uint64_t recordOffset = le64(locator + 8);
        char record[kZip64EndLength];
        if (recordOffset > endOffset - kZip64LocatorLength || !readAt(recordOffset, record, sizeof record)
            || le32(record) != kZip64EndSignature)
            return false;
        disk = le32(record + 16);
        centralDisk = le32(record + 20);
        diskEntries = le64(record + 24);
        entries = le64(record + 32);
        centralLength = le64(record + 40);
        centralOffset = le64(record + 48);
        centralLimit = recordOffset;
    }
    // Archives split over several disks are not NumPy's.
    if (disk != 0 || centralDisk != 0 || diskEntries != entries)
        return false;
    if (centralOffset > centralLimit || centralLength > centralLimit - centralOffset
        || entries > centralLength / kCentralLength)
        return false;
    return readCentralDirectory(centralOffset, centralLength, entries);
}

bool NpzReader::readCentralDirectory(std::uint64_t offset, std::uint64_t length, std::uint64_t entries)
{
    if (length > kMaxMemberBytes)
        return false;
    QByteArray directory(static_cast<int>(length), Qt::Uninitialized);
    if (!readAt(offset, directory.data(), length))
        return false;
    const char* p = directory.constData();
    std::uint64_t left = length;
    for (std::uint64_t e = 0; e < entries; ++e) {
        if (left < kCentralLength || le32(p) != kCentralSignature)
            return false;
        Member member;
        member.flags = le16(p + 8);
        member.method = le16(p + 10);
        member.crc = le32(p + 16);
        member.packedSize = le32(p + 20);
        member.size = le32(p + 24);
        const std::uint64_t nameLength = le16(p + 28), extraLength = le16(p + 30),
                            commentLength = le16(p + 32);
        const std::uint64_t startDisk = le16(p + 34);
        member.headerOffset = le32(p + 42);
        const std::uint64_t entryLength = kCentralLength + nameLength + extraLength + commentLength;
        if (left < entryLength)
            return false;
        member.name.assign(p + kCentralLength, nameLength);

        // The zip64 extra field holds, in this order, only those of the three
        // values whose 32-bit field is saturated.
        const bool wideSize = member.size == 0xFFFFFFFF, widePacked = member.packedSize == 0xFFFFFFFF;
        const bool wideOffset = member.headerOffset == 0xFFFFFFFF;
        const char* extra = p + kCentralLength + nameLength;
        std::uint64_t extraLeft = extraLength;
        while (extraLeft >= 4) {
            const std::uint16_t id = le16(extra), dataLength = le16(extra + 2);
            if (dataLength > extraLeft - 4)
                return false;
            if (id == 0x0001) {
                const char* field = extra + 4;
                std::uint64_t fieldLeft = dataLength;
                auto take = [&](std::uint64_t& value) {
                    if (fieldLeft < 8)
                        return false;
                    value = le64(field);
                    field += 8;
                    fieldLeft -= 8;
                    return true;
                };
                if ((wideSize && !take(member.size)) || (widePacked && !take(member.packedSize))
                    || (wideOffset && !take(member.headerOffset)))
                    return false;
            }
            extra += 4 + dataLength;
            extraLeft -= 4 + dataLength;
        }
        if (startDisk != 0 && startDisk != 0xFFFF)
            return false;

        const std::string suffix = ".npy";
        if (member.name.size() >= suffix.size()
            && member.name.compare(member.name.size() - suffix.size(), suffix.size(), suffix) == 0)
            member.name.resize(member.name.size() - suffix.size());
        m_members.push_back(member);
        p += entryLength;
        left -= entryLength;
    }
    std::stable_sort(
        m_members.begin(), m_members.end(), [](const Member& a, const Member& b) { return a.name < b.name; });
    return true;
}

int NpzReader::count() const
{
    return static_cast<int>(m_members.size());
}

bool NpzReader::read(int i, NpyArray& array) const
{
    array = NpyArray();
    if (i < 0 || i >= count())
        return false;
    const Member& member = m_members[static_cast<std::size_t>(i)];
    // Encrypted members (bit 0) cannot be NumPy's.
    if ((member.flags & 1) != 0 || (member.method != 0 && member.method != 8))
        return false;
    if (member.size > kMaxMemberBytes || member.packedSize > kMaxMemberBytes)
        return false;
    if (member.method == 0 && member.packedSize != member.size)
        return false;
    if (member.method == 8 && member.size > member.packedSize * kMaxInflateRatio + 64)
        return false;

    char local[kLocalLength];
    if (!readAt(member.headerOffset, local, sizeof local) || le32(local) != kLocalSignature)
        return false;
    const std::uint64_t dataOffset = member.headerOffset + kLocalLength + le16(local + 26) + le16(local + 28);
    // Checked before allocating: a directory entry may claim any size.
    if (dataOffset > m_size || member.packedSize > m_size - dataOffset)
        return false;
    QByteArray packed(static_cast<int>(member.packedSize), Qt::Uninitialized);
    if (!readAt(dataOffset, packed.data(), member.packedSize))
        return false;
    QByteArray bytes;
    if (member.method == 0) {
        bytes = packed;
    } else {
        bytes = QByteArray(static_cast<int>(member.size), Qt::Uninitialized);
        if (!inflateRaw(packed, bytes))
            return false;
    }
    packed.clear();
    const auto crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
        static_cast<z_size_t>(bytes.size()));
    if (crc != member.crc)
        return false;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::ReadOnly) && npy_load(buffer, array);
}
