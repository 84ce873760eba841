#pragma once
// A standard stream buffer over one zlib gzip file, so that the project file
// reads and writes through std::istream and std::ostream.

#include <zlib.h>

#include <streambuf>
#include <vector>

/// Reads or writes one gzip file through zlib's gz* calls; reading passes
/// uncompressed files through unchanged.
class GzStreamBuf : public std::streambuf
{
public:
    /// Opens the file at path (bytes as the file system takes them) with a zlib mode such as "rb" or "wb".
    GzStreamBuf(const char* path, const char* mode);
    /// Takes over the open descriptor fd with a zlib mode; fd is closed even when zlib refuses it.
    GzStreamBuf(int fd, const char* mode);
    /// Closes a file still open; close() is the call that reports errors.
    ~GzStreamBuf() override;
    GzStreamBuf(const GzStreamBuf&) = delete;
    GzStreamBuf& operator=(const GzStreamBuf&) = delete;

    /// Whether the file could be opened and is not closed yet.
    bool isOpen() const;
    /// Closes the file; false when it was not open, a write failed or gzclose reported an error.
    bool close();
    /// zlib's error code from the read that ended the data: Z_OK at a clean end (or
    /// before it), Z_DATA_ERROR for damaged data or a wrong checksum, Z_BUF_ERROR for a
    /// gzip stream cut off (its trailer included), Z_ERRNO for a failed read.
    int readError() const;
    /// The system's error number (errno) of the first write or close that failed for the
    /// system's reason; 0 when none did.
    int writeErrno() const { return m_writeErrno; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    void setUp();
    /// Marks the writing failed and keeps errno when zlib says the system failed.
    void writeFailed();

    gzFile m_file = nullptr; ///< owned; null when not open
    bool m_writeFailed = false; ///< a gzwrite or gzputc returned an error
    int m_writeErrno = 0; ///< see writeErrno()
    int m_readError = Z_OK; ///< zlib's error code once a read ended the data
    std::vector<char> m_readBuffer; ///< get area; allocated on the first read
};
