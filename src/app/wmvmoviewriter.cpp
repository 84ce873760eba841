/*
 * Encodes a movie as wmv2 video in an ASF file through FFmpeg. The constructor only finds the
 * muxer and encoder and checks the profile and the file name. setUp takes the first frame's size
 * and depth, opens the encoder, the stream, the pixel converter and the byte output, then writes
 * the header. Each write converts one bottom-up frame to YUV and passes it to encode, which muxes
 * the packets with millisecond timestamps; finish drains the encoder, writes the trailer and
 * commits the file. All bytes reach m_file through writeBytes and seekBytes, which track
 * m_position.
 */
#include "app/wmvmoviewriter.h"

#include "app/screenmetrics.h"

#include <QSize>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{

// Texts of the steps, in the order they can fail.
const char* const kMuxerText = "Unable to Create WindowsMedia Profile Manager";
const char* const kProfileText = "Unable to Load System Profile";
const char* const kWriterText = "Unable to Create Media Writer Object";
const char* const kEncoderText = "Unable to Set System Profile";
const char* const kNoVideoText = "Profile Does not Accept Video input";
const char* const kFileNameText = "Unable to Convert Output Filename";
const char* const kMediaTypeText = "Unable to Set Media Type";
const char* const kInputText = "Unable to Set Input Properties for Media Writer";
const char* const kBeginText = "Unable to Initialize Writing";
// Returned by setUp for each allocation that fails, from the encoder context to the byte buffer.
const char* const kAllocateText = "Unable to Allocate Memory";
// Returned when the frame's buffer cannot be made writable.
const char* const kLockText = "Unable to Lock Buffer";
const char* const kWriteText = "Unable to Write Frame";

// Size of the byte buffer the muxer fills before handing it to writeBytes.
constexpr int kIoBufferBytes = 1 << 16;
// Presentation times are kept in milliseconds, so more frames a second
// would share one.
constexpr int kMaxFrameRate = 1000;
// The system's error numbers stay below this; FFmpeg's own errors are tags far beyond it.
constexpr int kMaxSystemError = 4095;

// The frame pixels' layout for a depth, as the DIB subtypes lay them out.
AVPixelFormat pixelFormatOf(int bitsPerPixel)
{
    // 32, 24 and 16 bits map to BGR with a padding byte, packed BGR and little-endian 5-5-5; any
    // other depth gives AV_PIX_FMT_NONE, which setUp refuses.
    switch (bitsPerPixel) {
    case 32:
        return AV_PIX_FMT_BGR0;
    case 24:
        return AV_PIX_FMT_BGR24;
    case 16:
        return AV_PIX_FMT_RGB555LE;
    default:
        return AV_PIX_FMT_NONE;
    }
}

} // namespace

const QUuid WmvMovieWriter::kVideoProfile = QUuid(QStringLiteral("{29B00C2B-09A9-48BD-AD09-CDAE117D1DA7}"));

// Stops at the first failing check, and the later pointers stay null, which release handles. A
// null or empty file name is checked last, after the muxer and encoder were found.
WmvMovieWriter::WmvMovieWriter(const char* fileName, const QUuid& profile, int frameRate)
    : MovieWriter(frameRate)
    , m_file(QByteArray(fileName != nullptr ? fileName : ""))
{
    m_asf = av_guess_format("asf", nullptr, nullptr);
    if (m_asf == nullptr) {
        fail(kMuxerText);
        return;
    }
    // Only kVideoProfile is accepted; any other profile fails before a muxer context is allocated.
    if (profile != kVideoProfile) {
        fail(kProfileText);
        return;
    }
    // The muxer is given the format found above and no file name; its output goes through m_io
    // instead.
    if (!succeeded(avformat_alloc_output_context2(&m_muxer, m_asf, nullptr, nullptr)) || m_muxer == nullptr) {
        fail(kWriterText);
        return;
    }
    m_wmv2 = avcodec_find_encoder(AV_CODEC_ID_WMV2);
    if (m_wmv2 == nullptr) {
        fail(kEncoderText);
        return;
    }
    // avformat_query_codec answers 1 only when the format can hold the codec; 0 and negative
    // errors both fail.
    if (avformat_query_codec(m_asf, AV_CODEC_ID_WMV2, FF_COMPLIANCE_NORMAL) != 1) {
        fail(kNoVideoText);
        return;
    }
    if (fileName == nullptr || *fileName == '\0')
        fail(kFileNameText);
}

WmvMovieWriter::~WmvMovieWriter()
{
    release();
}

const char* WmvMovieWriter::writeFailureText() const
{
    return kWriteText;
}

// Prefers the reason the file reports. Otherwise a kept FFmpeg error that wraps a system error
// number is turned into that number's system text, for example AVERROR(ENOSPC) gives the text of
// ENOSPC. Otherwise it is empty.
std::string WmvMovieWriter::systemReason() const
{
    // A write into the file reaches FFmpeg as EIO; the file knows the real reason.
    const QString fileReason = m_file.failureReason();
    if (!fileReason.isEmpty())
        return fileReason.toStdString();
    if (m_libraryError < 0 && AVUNERROR(m_libraryError) <= kMaxSystemError)
        return QString::fromLocal8Bit(std::strerror(AVUNERROR(m_libraryError))).toStdString();
    return std::string();
}

// Keeps only the latest failing code, so systemReason reports the last FFmpeg error seen.
bool WmvMovieWriter::succeeded(int code)
{
    if (code >= 0)
        return true;
    m_libraryError = code;
    return false;
}

// Called with the first frame's geometry and returns null on success or the text of the failing
// step. A depth other than 32, 24 or 16, a side below 1, or a rate outside 1..1000 is refused
// before anything is allocated.
const char* WmvMovieWriter::setUp(int width, int height, int bitsPerPixel)
{
    const AVPixelFormat format = pixelFormatOf(bitsPerPixel);
    if (format == AV_PIX_FMT_NONE || width < 1 || height < 1 || m_frameRate < 1
        || m_frameRate > kMaxFrameRate)
        return kMediaTypeText;
    // wmv2 takes even sides only: an odd side gains a copy of its last column or row.
    const int codedWidth = width + (width & 1);
    // For example 101 x 75 is coded as 102 x 76, while even sides stay as they are.
    const int codedHeight = height + (height & 1);
    if (av_image_check_size(
            static_cast<unsigned int>(codedWidth), static_cast<unsigned int>(codedHeight), 0, nullptr)
        < 0)
        return kMediaTypeText;

    // Each object allocated from here on is kept in a member even when a later step fails, so
    // release frees it.
    m_encoder = avcodec_alloc_context3(m_wmv2);
    if (m_encoder == nullptr)
        return kAllocateText;
    const QSize screen = ScreenMetrics::primaryScreenSize();
    m_encoder->width = codedWidth;
    m_encoder->height = codedHeight;
    m_encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    m_encoder->time_base = AVRational { 1, m_frameRate };
    m_encoder->framerate = AVRational { m_frameRate, 1 };
    // The rate uses the larger of the frame and the primary screen on each side. At 32 bits and 10
    // fps, a 100 x 100 frame on a 1920 x 1080 screen gives 32 * 10 * 1080 * 1920 = 663552000 bits
    // a second. The tolerance is then 5 * 663552000 / 10 = 331776000, below INT_MAX.
    m_encoder->bit_rate = std::int64_t(bitsPerPixel) * m_frameRate * std::max(height, screen.height())
        * std::max(width, screen.width());
    // As much as the encoder would grant itself for such a rate, without its warning.
    m_encoder->bit_rate_tolerance
        = static_cast<int>(std::min<std::int64_t>(5 * m_encoder->bit_rate / m_frameRate, INT_MAX));
    // The flag must be set before avcodec_open2 for the header to be global.
    if (m_muxer->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (!succeeded(avcodec_open2(m_encoder, m_wmv2, nullptr)))
        return kInputText;

    AVStream* stream = avformat_new_stream(m_muxer, nullptr);
    // Copies the opened encoder's parameters into the stream, which needs avcodec_open2 to have
    // run first.
    if (stream == nullptr || !succeeded(avcodec_parameters_from_context(stream->codecpar, m_encoder)))
        return kInputText;
    // Milliseconds, matching the pts that encode writes into the packets.
    stream->time_base = AVRational { 1, 1000 };

    // Converts only the pixel format at the coded size, so a frame with an odd side must first be
    // padded to that size.
    m_converter = sws_getContext(codedWidth, codedHeight, format, codedWidth, codedHeight, AV_PIX_FMT_YUV420P,
        SWS_BICUBIC, nullptr, nullptr, nullptr);
    m_picture = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (m_converter == nullptr || m_picture == nullptr || m_packet == nullptr)
        return kAllocateText;
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = codedWidth;
    m_picture->height = codedHeight;
    // Allocates the YUV planes the converter writes into.
    if (!succeeded(av_frame_get_buffer(m_picture, 0)))
        return kAllocateText;

    if (!m_file.open(QIODevice::WriteOnly))
        return kBeginText;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
    if (buffer == nullptr)
        return kAllocateText;
    // With write flag 1 and this as opaque, the muxer's bytes reach writeBytes and its seeks reach
    // seekBytes; there is no read callback.
    m_io = avio_alloc_context(
        buffer, kIoBufferBytes, 1, this, nullptr, &WmvMovieWriter::writeBytes, &WmvMovieWriter::seekBytes);
    // m_io does not own the buffer until it exists, so the buffer is freed here by hand.
    if (m_io == nullptr) {
        av_free(buffer);
        return kAllocateText;
    }
    m_muxer->pb = m_io;
    if (!succeeded(avformat_write_header(m_muxer, nullptr)))
        return kBeginText;

    m_width = width;
    m_height = height;
    m_bytesPerPixel = bitsPerPixel / 8;
    // m_padded stays empty for even sides, and write relies on that emptiness to skip padding.
    if (codedWidth != width || codedHeight != height)
        m_padded.resize(static_cast<std::size_t>(codedWidth) * static_cast<std::size_t>(codedHeight)
            * static_cast<std::size_t>(m_bytesPerPixel));
    return nullptr;
}

// Frames arrive bottom row first, each row width * bytes-per-pixel long; returns null, kLockText
// or kWriteText.
const char* WmvMovieWriter::write(const void* bits, std::size_t)
{
    // The encoder may still hold a reference to the last frame's buffer; this gives m_picture a
    // buffer of its own before sws_scale overwrites it.
    if (!succeeded(av_frame_make_writable(m_picture)))
        return kLockText;
    const std::size_t rowBytes
        = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_bytesPerPixel);
    const auto* rows = static_cast<const std::uint8_t*>(bits);
    // top is the last row in memory, which is the picture's top row; the negative stride below
    // walks up through memory so the converter reads the top row first.
    const std::uint8_t* top = rows + rowBytes * static_cast<std::size_t>(m_height - 1);
    const std::uint8_t* planes[4] = { top, nullptr, nullptr, nullptr };
    int strides[4] = { -static_cast<int>(rowBytes), 0, 0, 0 };
    if (!m_padded.empty()) {
        const std::size_t paddedRowBytes = static_cast<std::size_t>(m_picture->width) * m_bytesPerPixel;
        // Copies rows top first. Rows past m_height repeat the bottom row, because the source is
        // clamped to m_height - 1, and one extra pixel repeats the last pixel of each row for an
        // odd width. For a 3 x 3 frame at 4 bytes, coded 4 x 4, each padded row is 16 bytes, its
        // last 4 are a copy of bytes 8..11, and row 3 repeats row 2.
        for (int y = 0; y < m_picture->height; ++y) {
            const std::uint8_t* source = top - rowBytes * static_cast<std::size_t>(std::min(y, m_height - 1));
            std::uint8_t* target = m_padded.data() + paddedRowBytes * static_cast<std::size_t>(y);
            std::memcpy(target, source, rowBytes);
            if (paddedRowBytes > rowBytes)
                std::memcpy(target + rowBytes, source + rowBytes - m_bytesPerPixel, m_bytesPerPixel);
        }
        planes[0] = m_padded.data();
        strides[0] = static_cast<int>(paddedRowBytes);
    }
    sws_scale(m_converter, planes, strides, 0, m_picture->height, m_picture->data, m_picture->linesize);
    // pts counts frames in the encoder's 1/rate time base; encode rescales it to milliseconds.
    m_picture->pts = m_frameCount;
    if (!encode(m_picture))
        return kWriteText;
    // Counted only after a successful encode, so a failed frame takes no number.
    ++m_frameCount;
    return nullptr;
}

// A null frame switches the encoder to draining, after which receive ends with AVERROR_EOF instead
// of EAGAIN.
bool WmvMovieWriter::encode(const AVFrame* frame)
{
    if (!succeeded(avcodec_send_frame(m_encoder, frame)))
        return false;
    for (;;) {
        const int received = avcodec_receive_packet(m_encoder, m_packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (!succeeded(received))
            return false;
        // Frame k is shown k * 1000 / rate milliseconds in, rounded down.
        const std::int64_t frameNumber = m_packet->pts;
        // At 30 fps, frame 1 gets pts 33 and duration 66 - 33 = 33, and frame 2 gets pts 66 and
        // duration 100 - 66 = 34. The durations therefore fill the gaps without drift.
        m_packet->pts = frameNumber * 1000 / m_frameRate;
        m_packet->dts = m_packet->pts;
        m_packet->duration = (frameNumber + 1) * 1000 / m_frameRate - m_packet->pts;
        // The single stream created in setUp is index 0.
        m_packet->stream_index = 0;
        // The packet is unreferenced on both paths, so m_packet can be reused.
        if (!succeeded(av_write_frame(m_muxer, m_packet))) {
            av_packet_unref(m_packet);
            return false;
        }
        av_packet_unref(m_packet);
    }
}

// Drains the encoder, writes the trailer and flushes the buffered tail, then checks the byte
// output's error and commits the file. Any failure returns kWriteText.
const char* WmvMovieWriter::finish()
{
    if (!encode(nullptr) || !succeeded(av_write_trailer(m_muxer)))
        return kWriteText;
    // The flush pushes the buffer's tail through writeBytes, and a failed write shows only in
    // m_io->error, which is checked next.
    avio_flush(m_io);
    if (!succeeded(m_io->error) || !m_file.commit())
        return kWriteText;
    return nullptr;
}

// Writes at m_position and advances it. A failed write returns AVERROR(EIO), whose real reason
// systemReason reads from m_file.
int WmvMovieWriter::writeBytes(void* writer, std::uint8_t* bytes, int length)
{
    auto* self = static_cast<WmvMovieWriter*>(writer);
    if (!self->m_file.writeAt(static_cast<qint64>(self->m_position), bytes, length))
        return AVERROR(EIO);
    self->m_position += static_cast<std::uint64_t>(length);
    return length;
}

// AVSEEK_FORCE is masked off, and AVSEEK_SIZE reports the file's size without moving. Other seeks
// are from the start, the current position or the end, and a result below 0 is refused with
// EINVAL; a position past the end is accepted.
std::int64_t WmvMovieWriter::seekBytes(void* writer, std::int64_t offset, int whence)
{
    auto* self = static_cast<WmvMovieWriter*>(writer);
    const auto size = static_cast<std::int64_t>(self->m_file.size());
    std::int64_t position = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        position = offset;
        break;
    case SEEK_CUR:
        position = static_cast<std::int64_t>(self->m_position) + offset;
        break;
    case SEEK_END:
        position = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (position < 0)
        return AVERROR(EINVAL);
    self->m_position = static_cast<std::uint64_t>(position);
    return position;
}

// Can run after any partial setup, since each FFmpeg free call here accepts a null object and the
// pointers are left null.
void WmvMovieWriter::release()
{
    sws_freeContext(m_converter);
    m_converter = nullptr;
    av_frame_free(&m_picture);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_encoder);
    if (m_muxer != nullptr) {
        m_muxer->pb = nullptr; // ours, freed below
        avformat_free_context(m_muxer);
        m_muxer = nullptr;
    }
    if (m_io != nullptr) {
        // The buffer is freed through m_io because FFmpeg may have replaced the one setUp
        // allocated, and avio_context_free does not free it.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    m_padded.clear();
    m_file.cancelWriting();
}
