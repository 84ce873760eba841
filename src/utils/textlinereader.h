#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <string>

/// Reads a text file (or a stream) line by line in blocks of 1024 bytes; LF and CR LF line ends.
class TextLineReader
{
public:
    /// Longest line handed out, in bytes before its line feed; no real text line comes near it.
    static constexpr std::size_t MAX_LINE_BYTES = std::size_t(4) << 20;

    /// Receives the lines of readLine and readAll.
    class LineHandler
    {
    public:
        virtual ~LineHandler() = default;
        /// Takes one line; returns false to stop reading.
        virtual bool handle(const std::string& line) = 0;
    };

    /// Opens the file (see setFile).
    explicit TextLineReader(const std::string& fileName);
    /// Reads from a stream that stays owned by the caller; name is kept for messages only.
    TextLineReader(std::istream& stream, const std::string& name);
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;
    ~TextLineReader();

    /// Closes any open file and opens fileName, when it is a regular file, for binary reading from its start.
    void setFile(const std::string& fileName);
    /// Opens the stored file again from its start; returns good().
    bool reinit();
    /// Whether the file opened and the stream is free of errors.
    bool good() const;
    /// Whether bytes remain that were not handed out as lines.
    bool hasMore() const;
    /// The next line without its line end and trailing control bytes; throws the int 1 when not opened.
    /// Every read throws DescribedException at a line longer than MAX_LINE_BYTES and then stops for good.
    std::string readLine();
    /// Hands the next line to handler; its result and-ed with "more lines follow", false when not opened.
    bool readLine(LineHandler& handler);
    /// As readLine(LineHandler&) with a function.
    bool readLine(const std::function<bool(const std::string&)>& handler);
    /// Hands every remaining line to handler until it returns false.
    void readAll(LineHandler& handler);
    /// As readAll(LineHandler&) with a function.
    void readAll(const std::function<bool(const std::string&)>& handler);
    /// Continues reading at a byte offset; pending text is kept.
    void setPosition(unsigned long position);

private:
    void start();
    std::string nextLine();
    [[noreturn]] void refuseLongLine();

    std::string m_fileName; ///< file being read, or the name of a lent stream
    std::ifstream m_file; ///< the opened file, unused for a lent stream
    std::istream* m_stream; ///< m_file or the lent stream, not owned
    char m_buffer[1024]; ///< the block last read
    std::string m_pending; ///< bytes read; those from m_pendingStart are not returned yet
    std::size_t m_pendingStart = 0; ///< first byte of m_pending not yet handed out
    std::size_t m_searched = 0; ///< bytes of m_pending already searched for a line feed
    std::uint64_t m_readPosition = 0; ///< bytes requested from the stream so far
    std::uint64_t m_fileSize = 0; ///< bytes in the stream; lowered when it ends early
    std::uint64_t m_consumed = 0; ///< bytes handed out as lines, line ends included
    bool m_good = false; ///< the file opened
    bool m_moreLines = true; ///< false once the last unterminated piece was returned
};
