/*
 * Writes an AVI movie of uncompressed frames by building RIFF chunks in memory with Bytes and
 * putting them into m_file. setUp writes the whole header list once, with zeroed frame counts and
 * an empty super index, and remembers the offsets of those fields. write appends one 00db chunk
 * for each frame and records where its data lies. When the current RIFF list would pass
 * m_riffLimit, endRiff closes it with its ix00 index (plus idx1 for the first list) and beginRiff
 * opens an AVIX list. finish ends the last list, patches the remembered fields and commits the
 * file.
 */
#include "app/avimoviewriter.h"

#include "app/screenmetrics.h"

#include <QSize>

#include <algorithm>
#include <limits>

namespace
{

// Texts of the steps, in the order they can fail.
const char* const kCreateFileText = "Unable to Create the Movie File";
const char* const kCreateStreamText = "Unable to Create Video Stream in the Movie File";
const char* const kCompressedStreamText = "Unable to Create Compressed Stream: Check your CODEC options";
const char* const kFormatText = "Unable to Set Video Stream Format";
const char* const kWriteText = "Unable to Write Video Stream to the output Movie File";

constexpr std::uint32_t kHasIndex = 0x10; // avih flag: an idx1 index follows the movi list
constexpr std::uint32_t kKeyFrame = 0x10; // idx1 flag
constexpr std::uint8_t kIndexOfIndexes = 0x00;
constexpr std::uint8_t kIndexOfChunks = 0x01;
// Room for this many RIFF lists in the super index (256 GiB of movie).
constexpr int kSuperIndexEntries = 256;
// The ix00 chunk header (8) plus its fixed fields (24) before the entries: the longs/subtype/type
// group (4), the entry count (4), the chunk id (4), the 8-byte base offset and 4 reserved bytes.
constexpr std::uint64_t kIx00HeaderBytes = 8 + 24;
constexpr std::uint64_t kUint32Max = std::numeric_limits<std::uint32_t>::max();

// Caps a derived header value at 2^32 - 1 rather than letting the cast wrap; for example
// 5,000,000,000 becomes 4,294,967,295.
std::uint32_t clamped32(std::uint64_t value)
{
    return static_cast<std::uint32_t>(std::min(value, kUint32Max));
}

// Little-endian bytes of RIFF chunks built in memory.
class Bytes
{
public:
    void u8(std::uint8_t v) { m_data.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    void tag(const char* fourCC) { m_data.insert(m_data.end(), fourCC, fourCC + 4); }
    void zeros(std::size_t count) { m_data.insert(m_data.end(), count, 0); }
    /// Starts a chunk (or, with a list type, a LIST); answers where its size goes.
    std::size_t begin(const char* fourCC, const char* listType = nullptr)
    {
        tag(fourCC);
        const std::size_t sizeAt = m_data.size();
        u32(0);
        if (listType != nullptr)
            tag(listType);
        return sizeAt;
    }
    /// Ends the chunk begun at sizeAt: its size, then a pad byte to an even length.
    void end(std::size_t sizeAt)
    {
        // The size counts everything after the size field, a list type included, but not the pad
        // byte; strn's 13 bytes of name give size 13 and then one pad byte.
        patch32(sizeAt, static_cast<std::uint32_t>(m_data.size() - sizeAt - 4));
        if (m_data.size() % 2 != 0)
            u8(0);
    }
    void patch32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_data[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::size_t size() const { return m_data.size(); }
    const std::uint8_t* data() const { return m_data.data(); }
    std::vector<std::uint8_t>& vector() { return m_data; }

private:
    std::vector<std::uint8_t> m_data;
};

// Packs a four-character tag the way tag() lays it out in the file, first character in the low
// byte, so it can be compared with a codec value held as a little-endian number.
std::uint32_t fourCC(const char* tag)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0]))
        | static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 8
        | static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3])) << 24;
}

} // namespace

AviMovieWriter::AviMovieWriter(
    const char* fileName, std::uint32_t codecFourCC, int frameRate, std::uint64_t riffLimit)
    : MovieWriter(frameRate)
    , m_file(QByteArray(fileName != nullptr ? fileName : ""))
    , m_codec(codecFourCC)
    , m_riffLimit(riffLimit)
{
}

AviMovieWriter::~AviMovieWriter()
{
    release();
}

const char* AviMovieWriter::writeFailureText() const
{
    return kWriteText;
}

std::string AviMovieWriter::systemReason() const
{
    return m_file.failureReason().toStdString();
}

const char* AviMovieWriter::setUp(int width, int height, int bitsPerPixel)
{
    // The file is opened only when the first frame arrives, so a writer that never gets a frame
    // creates nothing.
    if (!m_file.open(QIODevice::WriteOnly))
        return kCreateFileText;
    if (m_frameRate < 1)
        return kCreateStreamText;
    // Frames arrive as DIB bits and are stored as they are: only no codec fits.
    if (m_codec != 0 && m_codec != fourCC("DIB "))
        return kCompressedStreamText;
    // Computed from sizes clamped at zero so that negative input cannot wrap before the check
    // below refuses it; 640 x 480 gives 1,228,800 bytes.
    const std::uint64_t frameBytes
        = std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0)) * 4;
    // The 65535 bound keeps width and height within strh's 16-bit frame rectangle, and half the
    // default RIFF limit keeps a single frame well below one list's size.
    if (width < 1 || height < 1 || bitsPerPixel != 32 || width > 65535 || height > 65535
        || frameBytes > kRiffLimit / 2)
        return kFormatText;

    // The suggested buffer takes the larger of screen and frame in each direction; with no screen
    // it is the frame's own size.
    const QSize screen = ScreenMetrics::primaryScreenSize();
    const std::uint64_t suggestedBuffer = std::uint64_t(std::max(screen.width(), width))
        * std::uint64_t(std::max(screen.height(), height)) * 4;
    const auto rate = static_cast<std::uint64_t>(m_frameRate);

    Bytes b;
    b.begin("RIFF", "AVI ");
    const std::size_t hdrlAt = b.begin("LIST", "hdrl");

    const std::size_t avihAt = b.begin("avih");
    // Rounded to the nearest microsecond: at 30 frames a second, (1000000 + 15) / 30 gives 33333.
    b.u32(static_cast<std::uint32_t>((1000000 + rate / 2) / rate)); // microseconds a frame
    // Each frame costs its data plus an 8-byte chunk header: 640 x 480 at 30 frames a second gives
    // (1228800 + 8) * 30 = 36864240.
    b.u32(clamped32((frameBytes + 8) * rate)); // bytes a second
    b.u32(0); // padding granularity
    b.u32(kHasIndex);
    m_totalFramesAt = b.size();
    b.u32(0); // total frames, set on closing
    b.u32(0); // initial frames
    b.u32(1); // streams
    b.u32(clamped32(suggestedBuffer));
    b.u32(static_cast<std::uint32_t>(width));
    b.u32(static_cast<std::uint32_t>(height));
    b.zeros(16);
    b.end(avihAt);

    const std::size_t strlAt = b.begin("LIST", "strl");
    const std::size_t strhAt = b.begin("strh");
    b.tag("vids");
    b.u32(m_codec);
    b.u32(0); // flags
    b.u16(0); // priority
    b.u16(0); // language
    b.u32(0); // initial frames
    b.u32(1); // scale: rate / scale frames a second
    b.u32(static_cast<std::uint32_t>(m_frameRate));
    b.u32(0); // start
    m_lengthAt = b.size();
    b.u32(0); // length in frames, set on closing
    b.u32(clamped32(suggestedBuffer));
    b.u32(0xFFFFFFFFu); // quality: the default
    b.u32(0); // sample size: varies
    b.u16(0); // frame rectangle left, top, right, bottom
    b.u16(0);
    b.u16(static_cast<std::uint16_t>(width));
    b.u16(static_cast<std::uint16_t>(height));
    b.end(strhAt);

    const std::size_t strfAt = b.begin("strf");
    b.u32(40);
    b.u32(static_cast<std::uint32_t>(width));
    b.u32(static_cast<std::uint32_t>(height)); // positive: rows bottom first
    b.u16(1); // planes
    b.u16(static_cast<std::uint16_t>(bitsPerPixel));
    b.u32(0); // BI_RGB
    b.u32(static_cast<std::uint32_t>(frameBytes));
    b.zeros(16); // resolution and colour counts
    b.end(strfAt);

    const std::size_t indxAt = b.begin("indx");
    // Points at the longs-per-entry field; finish() writes the entry count and the entries 4 bytes
    // further on, past the longs, subtype and type fields.
    m_superIndexAt = b.size();
    b.u16(4); // longs an entry
    b.u8(0);
    b.u8(kIndexOfIndexes);
    b.u32(0); // entries in use, set on closing
    b.tag("00db");
    b.zeros(12);
    // Room for every super index entry is reserved now, because the header cannot grow once frames
    // follow it.
    b.zeros(16 * kSuperIndexEntries);
    b.end(indxAt);

    const std::size_t strnAt = b.begin("strn");
    static const char name[] = "Video Stream";
    // sizeof includes the terminating zero, so the stream name is stored zero-terminated.
    b.vector().insert(b.vector().end(), name, name + sizeof name);
    b.end(strnAt);
    b.end(strlAt);

    const std::size_t odmlAt = b.begin("LIST", "odml");
    const std::size_t dmlhAt = b.begin("dmlh");
    m_odmlFramesAt = b.size();
    b.u32(0); // total frames of all RIFF lists, set on closing
    b.zeros(244);
    b.end(dmlhAt);
    b.end(odmlAt);
    b.end(hdrlAt);

    // The first movi list starts right after hdrl; its size and the RIFF size stay zero until
    // endRiff() patches them.
    m_moviStart = b.size();
    b.begin("LIST", "movi"); // sizes are set when the RIFF list ends
    if (!m_file.writeAt(0, b.data(), b.size()))
        return kFormatText;
    // A RIFF start of 0 marks the first list throughout: only that list gets idx1 entries and the
    // extra idx1 room in riffBytesWith().
    m_riffStart = 0;
    return nullptr;
}

// Adds to the bytes written since the RIFF start the new frame with its 8-byte chunk header, the
// ix00 header and one 8-byte ix00 entry per frame; the first list also adds the idx1 header and 16
// bytes per frame. With 2 frames already in the first list, the new one counts as 3: 32 + 24 bytes
// of ix00 plus 8 + 48 bytes of idx1.
std::uint64_t AviMovieWriter::riffBytesWith(std::size_t frameBytes) const
{
    const std::uint64_t frames = m_riffFrames.size() + 1;
    std::uint64_t bytes = m_file.size() - m_riffStart + 8 + frameBytes + kIx00HeaderBytes + 8 * frames;
    if (m_riffStart == 0)
        bytes += 8 + 16 * frames;
    return bytes;
}

const char* AviMovieWriter::write(const void* bits, std::size_t frameBytes)
{
    // Frame counts are stored in 32-bit header fields, so the count stops at their maximum.
    if (m_frameIndex >= kUint32Max)
        return kWriteText;
    // A list is split only once it holds a frame, so every RIFF list holds at least one frame,
    // even when that frame alone would pass the limit.
    if (!m_riffFrames.empty() && riffBytesWith(frameBytes) > m_riffLimit) {
        // The last RIFF list needs a super index entry of its own too.
        if (m_indexChunks.size() + 2 > static_cast<std::size_t>(kSuperIndexEntries))
            return kWriteText;
        if (!endRiff() || !beginRiff())
            return kWriteText;
    }
    Bytes header;
    header.tag("00db");
    header.u32(static_cast<std::uint32_t>(frameBytes));
    // The chunk starts at the current end of the file, so its offset is taken before appending.
    const std::uint64_t chunkAt = m_file.size();
    if (!m_file.append(header.data(), header.size()) || !m_file.append(bits, frameBytes))
        return kWriteText;
    // The recorded offset is that of the frame data, past the tag and size, which is what ix00
    // entries hold.
    m_riffFrames.push_back({ chunkAt + 8, static_cast<std::uint32_t>(frameBytes) });
    if (m_riffStart == 0) {
        // idx1 offsets count from the movi list's type.
        Bytes entry;
        entry.tag("00db");
        entry.u32(kKeyFrame);
        // With the movi list at offset H, the first frame's chunk sits at H + 12, which gives
        // offset 4 from the movi type.
        entry.u32(static_cast<std::uint32_t>(chunkAt - (m_moviStart + 8)));
        entry.u32(static_cast<std::uint32_t>(frameBytes));
        m_idx1.insert(m_idx1.end(), entry.data(), entry.data() + entry.size());
    }
    ++m_frameIndex;
    return nullptr;
}

bool AviMovieWriter::beginRiff()
{
    // The new list starts where the file ends, which after endRiff() is just past the finished
    // list.
    m_riffStart = m_file.size();
    Bytes b;
    b.begin("RIFF", "AVIX");
    // movi begins after the 12 bytes of RIFF tag, size and type.
    m_moviStart = m_riffStart + b.size();
    b.begin("LIST", "movi");
    return m_file.append(b.data(), b.size());
}

bool AviMovieWriter::endRiff()
{
    Bytes ix;
    const std::size_t ixAt = ix.begin("ix00");
    ix.u16(2); // longs an entry
    ix.u8(0);
    ix.u8(kIndexOfChunks);
    ix.u32(static_cast<std::uint32_t>(m_riffFrames.size()));
    ix.tag("00db");
    // The base offset is the movi list's; each entry holds the distance from it to a frame's data.
    ix.u64(m_moviStart);
    ix.u32(0);
    for (const FrameChunk& frame : m_riffFrames) {
        ix.u32(static_cast<std::uint32_t>(frame.offset - m_moviStart));
        ix.u32(frame.size); // high bit clear: a key frame
    }
    ix.end(ixAt);
    const std::uint64_t ixOffset = m_file.size();
    // Appended inside the movi list, before the movi size is patched, so the index counts as part
    // of movi.
    if (!m_file.append(ix.data(), ix.size()))
        return false;
    m_indexChunks.push_back(
        { ixOffset, static_cast<std::uint32_t>(ix.size()), static_cast<std::uint32_t>(m_riffFrames.size()) });

    Bytes size;
    // Measured from the movi list's type to the end of the file, which includes the ix00 chunk.
    size.u32(static_cast<std::uint32_t>(m_file.size() - (m_moviStart + 8)));
    if (!m_file.writeAt(m_moviStart + 4, size.data(), size.size()))
        return false;
    // idx1 follows the movi list, inside the RIFF list but outside movi, so it is appended only
    // after the movi size has been fixed.
    if (m_riffStart == 0) {
        m_firstRiffFrames = m_riffFrames.size();
        Bytes idx1;
        idx1.tag("idx1");
        idx1.u32(static_cast<std::uint32_t>(m_idx1.size()));
        if (!m_file.append(idx1.data(), idx1.size()) || !m_file.append(m_idx1.data(), m_idx1.size()))
            return false;
        // The idx1 entries are not needed once written; shrink_to_fit gives their memory back.
        m_idx1.clear();
        m_idx1.shrink_to_fit();
    }
    Bytes riffSize;
    // The RIFF size covers the list type, movi and, for the first list, idx1.
    riffSize.u32(static_cast<std::uint32_t>(m_file.size() - (m_riffStart + 8)));
    m_riffFrames.clear();
    return m_file.writeAt(m_riffStart + 4, riffSize.data(), riffSize.size());
}

const char* AviMovieWriter::finish()
{
    // Ends the last list the same way write() ends the others, which adds it to m_indexChunks
    // before the super index is built.
    if (!endRiff())
        return kWriteText;
    Bytes count;
    // avih counts only the first RIFF list's frames; strh and dmlh get the total across all lists.
    count.u32(static_cast<std::uint32_t>(m_firstRiffFrames));
    Bytes total;
    total.u32(static_cast<std::uint32_t>(m_frameIndex));
    Bytes super;
    // Starts at the entry count, the field at m_superIndexAt + 4, followed by the chunk id, 12
    // reserved bytes and one 16-byte entry per list.
    super.u32(static_cast<std::uint32_t>(m_indexChunks.size()));
    super.tag("00db");
    super.zeros(12);
    for (const IndexChunk& chunk : m_indexChunks) {
        super.u64(chunk.offset);
        super.u32(chunk.size);
        super.u32(chunk.frames);
    }
    // The header fields are patched in place, and commit comes last, only after every patch has
    // succeeded.
    if (!m_file.writeAt(m_totalFramesAt, count.data(), count.size())
        || !m_file.writeAt(m_lengthAt, total.data(), total.size())
        || !m_file.writeAt(m_odmlFramesAt, total.data(), total.size())
        || !m_file.writeAt(m_superIndexAt + 4, super.data(), super.size()) || !m_file.commit())
        return kWriteText;
    return nullptr;
}

void AviMovieWriter::release()
{
    m_file.cancelWriting();
    m_riffFrames.clear();
    m_indexChunks.clear();
    m_idx1.clear();
}
