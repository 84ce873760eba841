#include "formats/npzreader.h"

#include "formats/npyformat.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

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
// more is broken, and the bound keeps a tiny hostile file from making us read
// gigabytes of nothing.
constexpr std::uint64_t kMaxInflateRatio = 1032;
// A QByteArray holds at most this many bytes; the central directory is read whole.
constexpr std::uint64_t kMaxDirectoryBytes = std::numeric_limits<int>::max() - 64;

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

// Packed bytes read from the device per step while inflating.
constexpr std::size_t kInputBytes = 64 * 1024;

// The bytes of one member, inflated on the way when it is deflated, so that
// no member is ever held whole. Reads go front to back; one that starts
// before the current position starts the member over. The member's CRC (and
// for a deflated one the end of its stream) is checked when a read reaches
// its end, so whoever reads it all learns whether it was intact.
class MemberSource : public NpyByteSource
{
public:
    MemberSource(QIODevice& device, std::uint64_t dataOffset, std::uint64_t packedSize, std::uint64_t size,
        bool deflated, std::uint32_t crc)
        : m_device(device)
        , m_dataOffset(dataOffset)
        , m_packedSize(packedSize)
        , m_size(size)
        , m_deflated(deflated)
        , m_expectedCrc(crc)
    {
    }
    ~MemberSource() override
    {
        if (m_inflating)
            inflateEnd(&m_stream);
    }
    MemberSource(const MemberSource&) = delete;
    MemberSource& operator=(const MemberSource&) = delete;

    bool read(std::uint64_t offset, char* target, std::size_t length) override
    {
        if (m_failed || offset > m_size || length > m_size - offset)
            return false;
        if ((offset < m_position || !m_started) && !restart())
            return fail();
        char skipped[4096];
        while (m_position < offset) {
            if (!produce(skipped,
                    static_cast<std::size_t>(std::min<std::uint64_t>(sizeof skipped, offset - m_position))))
                return fail();
        }
        if (!produce(target, length) || (m_position == m_size && !intactAtEnd()))
            return fail();
        return true;
    }

private:
    bool fail()
    {
        m_failed = true;
        return false;
    }

    bool restart()
    {
        m_started = true;
        m_position = 0;
        m_packedRead = 0;
        m_ended = false;
        m_crc = crc32_z(0, nullptr, 0);
        if (!m_deflated)
            return true;
        m_input.resize(kInputBytes);
        m_stream.next_in = nullptr;
        m_stream.avail_in = 0;
        if (m_inflating)
            return inflateReset(&m_stream) == Z_OK;
        m_inflating = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
        return m_inflating;
    }

    bool fetchInput()
    {
        if (m_packedRead == m_packedSize)
            return false;
        const std::uint64_t n = std::min<std::uint64_t>(m_input.size(), m_packedSize - m_packedRead);
        if (!readDeviceAt(m_device, m_dataOffset + m_packedRead, reinterpret_cast<char*>(m_input.data()), n))
            return false;
        m_packedRead += n;
        m_stream.next_in = m_input.data();
        m_stream.avail_in = static_cast<uInt>(n);
        return true;
    }

    // The next length bytes of the member.
    bool produce(char* target, std::size_t length)
    {
        if (!m_deflated) {
            if (!readDeviceAt(m_device, m_dataOffset + m_position, target, length))
                return false;
        } else {
            std::size_t done = 0;
            while (done < length) {
                if (m_ended || (m_stream.avail_in == 0 && !fetchInput()))
                    return false;
                const auto room = static_cast<uInt>(std::min<std::size_t>(length - done, 1u << 30));
                m_stream.next_out = reinterpret_cast<Bytef*>(target + done);
                m_stream.avail_out = room;
                const int result = inflate(&m_stream, Z_NO_FLUSH);
                if (result != Z_OK && result != Z_STREAM_END)
                    return false;
                m_ended = result == Z_STREAM_END;
                done += room - m_stream.avail_out;
            }
        }
        m_crc = crc32_z(m_crc, reinterpret_cast<const Bytef*>(target), length);
        m_position += length;
        return true;
    }

    // At the member's end: its deflate stream ends here too, and the CRC matches.
    bool intactAtEnd()
    {
        while (m_deflated && !m_ended) {
            if (m_stream.avail_in == 0 && !fetchInput())
                return false;
            Bytef extra = 0;
            m_stream.next_out = &extra;
            m_stream.avail_out = 1;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if ((result != Z_OK && result != Z_STREAM_END) || m_stream.avail_out == 0)
                return false;
            m_ended = result == Z_STREAM_END;
        }
        return m_crc == m_expectedCrc;
    }

    QIODevice& m_device; ///< the archive, lent by the reader's caller
    const std::uint64_t m_dataOffset; ///< archive offset of the member's packed bytes
    const std::uint64_t m_packedSize; ///< packed bytes in the archive
    const std::uint64_t m_size; ///< bytes of the member once inflated
    const bool m_deflated; ///< method 8; otherwise stored
    const std::uint32_t m_expectedCrc; ///< CRC-32 the directory gives
    z_stream m_stream {}; ///< the inflater, valid while m_inflating
    bool m_inflating = false; ///< m_stream is initialised
    std::vector<unsigned char> m_input; ///< packed bytes being inflated
    std::uint64_t m_packedRead = 0; ///< packed bytes taken from the device so far
    std::uint64_t m_position = 0; ///< member bytes produced so far
    uLong m_crc = 0; ///< CRC-32 of the bytes produced so far
    bool m_started = false; ///< restart has run once
    bool m_ended = false; ///< the deflate stream reported its end
    bool m_failed = false; ///< a read failed: the member is damaged or unreadable
};

} // namespace

bool NpzReader::readAt(std::uint64_t offset, char* target, std::uint64_t length) const
{
    return offset <= m_size && length <= m_size - offset && readDeviceAt(*m_device, offset, target, length);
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
    if (length > kMaxDirectoryBytes)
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
    if (member.method == 0 && member.packedSize != member.size)
        return false;
    if (member.method == 8 && member.size > member.packedSize * kMaxInflateRatio + 64)
        return false;

    char local[kLocalLength];
    if (!readAt(member.headerOffset, local, sizeof local) || le32(local) != kLocalSignature)
        return false;
    const std::uint64_t dataOffset = member.headerOffset + kLocalLength + le16(local + 26) + le16(local + 28);
    if (dataOffset > m_size || member.packedSize > m_size - dataOffset)
        return false;
    return npy_open(std::make_shared<MemberSource>(*m_device, dataOffset, member.packedSize, member.size,
                        member.method == 8, member.crc),
        member.size, array);
}
