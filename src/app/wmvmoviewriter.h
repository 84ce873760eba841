#pragma once
// WMV movies: Windows Media Video 8 (wmv2) in an ASF file, encoded and muxed
// by FFmpeg's libraries behind the writer interface the animation export uses.

#include "app/moviewriter.h"
#include "utils/replacingfile.h"

#include <QUuid>

#include <cstdint>
#include <vector>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVOutputFormat;
struct AVPacket;
struct SwsContext;

/// Writes frames into a WMV file.
class WmvMovieWriter : public MovieWriter
{
public:
    /// The system profile the animation export asks for: wmv2 video in ASF.
    static const QUuid kVideoProfile;

    /// Prepares the muxer and encoder for the profile; pending on success, released with the
    /// failing step's text otherwise. The file name is used as it is; nothing is created before
    /// the first frame.
    WmvMovieWriter(const char* fileName, const QUuid& profile, int frameRate);
    /// Releases; a movie that was not closed is dropped.
    ~WmvMovieWriter() override;

protected:
    const char* setUp(int width, int height, int bitsPerPixel) override;
    const char* write(const void* bits, std::size_t frameBytes) override;
    const char* finish() override;
    void release() override;
    const char* writeFailureText() const override;
    std::string systemReason() const override;

private:
    /// Hands frame (null: the end of the stream) to the encoder and muxes every packet it gives
    /// back; false on any failure.
    bool encode(const AVFrame* frame);
    /// Whether an FFmpeg call answered code without error; a failing code is kept for systemReason.
    bool succeeded(int code);
    static int writeBytes(void* writer, std::uint8_t* bytes, int length);
    static std::int64_t seekBytes(void* writer, std::int64_t offset, int whence);

    ReplacingFile m_file; ///< the movie
    const AVOutputFormat* m_asf = nullptr; ///< FFmpeg's ASF muxer, static
    const AVCodec* m_wmv2 = nullptr; ///< FFmpeg's wmv2 encoder, static
    AVFormatContext* m_muxer = nullptr; ///< owned
    AVCodecContext* m_encoder = nullptr; ///< owned; null before the first frame
    AVIOContext* m_io = nullptr; ///< owned, writes into m_file
    SwsContext* m_converter = nullptr; ///< owned; frame pixels to the encoder's YUV
    AVFrame* m_picture = nullptr; ///< owned; the frame being encoded
    AVPacket* m_packet = nullptr; ///< owned
    std::vector<std::uint8_t> m_padded; ///< frame grown to even sides (wmv2 needs them), top row first
    int m_width = 0; ///< of the frames, pixels
    int m_height = 0; ///< of the frames, pixels
    int m_bytesPerPixel = 0; ///< of the frames
    int m_frameCount = 0; ///< frames handed to the encoder
    std::uint64_t m_position = 0; ///< where the muxer writes next in m_file
    int m_libraryError = 0; ///< AVERROR code of the FFmpeg call that failed; 0 when none did
};
