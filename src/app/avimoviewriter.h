#pragma once
// AVI movies of uncompressed 32-bit frames, written as RIFF by our own code.
// Files past 1 GiB continue in further RIFF lists with the OpenDML index
// (AVI 2.0), which current players read; the first list also carries the
// classic idx1 index for older ones.

#include "app/moviewriter.h"
#include "utils/replacingfile.h"

#include <cstdint>
#include <vector>

/// Writes frames into an AVI file.
class AviMovieWriter : public MovieWriter
{
public:
    /// Largest number of bytes one RIFF list takes before the movie continues in the next.
    static constexpr std::uint64_t kRiffLimit = std::uint64_t(1) << 30;

    /// Keeps the file name (used as it is), the codec (0: uncompressed, the only one known) and
    /// the rate; nothing is created before the first frame. riffLimit (bytes) is for tests.
    AviMovieWriter(
        const char* fileName, std::uint32_t codecFourCC, int frameRate, std::uint64_t riffLimit = kRiffLimit);
    /// Releases; a movie that was not closed is dropped.
    ~AviMovieWriter() override;

protected:
    const char* setUp(int width, int height, int bitsPerPixel) override;
    const char* write(const void* bits, std::size_t frameBytes) override;
    const char* finish() override;
    void release() override;
    const char* writeFailureText() const override;
    std::string systemReason() const override;

private:
    /// Where a frame's data lies: absolute offset of its data and its length.
    struct FrameChunk {
        std::uint64_t offset;
        std::uint32_t size;
    };
    /// One finished RIFF list's standard index, as the super index lists it.
    struct IndexChunk {
        std::uint64_t offset; ///< of the ix00 chunk
        std::uint32_t size; ///< of the ix00 chunk with its header
        std::uint32_t frames;
    };

    /// Starts a RIFF list ("AVI " for the first, then "AVIX") and its movi list.
    bool beginRiff();
    /// Ends the current RIFF list: its ix00 index, the movi list size, idx1 for the first one and
    /// the RIFF size.
    bool endRiff();
    /// Bytes the current RIFF list would take with one more frame and its index entries.
    std::uint64_t riffBytesWith(std::size_t frameBytes) const;

    ReplacingFile m_file; ///< the movie
    std::uint32_t m_codec; ///< FourCC of the codec, 0 for none
    std::uint64_t m_riffLimit; ///< bytes, see kRiffLimit
    std::uint64_t m_frameIndex = 0; ///< frames written so far
    std::uint64_t m_riffStart = 0; ///< offset of the current RIFF list
    std::uint64_t m_moviStart = 0; ///< offset of the current movi list
    std::vector<FrameChunk> m_riffFrames; ///< frames of the current RIFF list
    std::vector<IndexChunk> m_indexChunks; ///< standard indices of the finished RIFF lists
    std::vector<std::uint8_t> m_idx1; ///< idx1 entries of the first RIFF list
    std::uint64_t m_firstRiffFrames = 0; ///< frames in the first RIFF list, once it is finished
    std::uint64_t m_totalFramesAt = 0; ///< offset of avih's total-frames field
    std::uint64_t m_lengthAt = 0; ///< offset of strh's length field
    std::uint64_t m_superIndexAt = 0; ///< offset of the indx chunk's data
    std::uint64_t m_odmlFramesAt = 0; ///< offset of dmlh's total-frames field
};
