#include "formats/gzstreambuf.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace
{

// zlib's own buffers: the default 8 KiB costs many small inflate and deflate
// calls on images of tens of megabytes.
constexpr unsigned int zlibBufferBytes = 256 * 1024;
constexpr std::size_t readBufferBytes = 64 * 1024;
// gzwrite takes an unsigned length and answers an int.
constexpr std::streamsize largestWrite = 1 << 30;

} // namespace

GzStreamBuf::GzStreamBuf(const char* path, const char* mode)
    : m_file(gzopen(path, mode))
{
    setUp();
}

GzStreamBuf::GzStreamBuf(int fd, const char* mode)
    : m_file(fd >= 0 ? gzdopen(fd, mode) : nullptr)
{
    if (m_file == nullptr && fd >= 0)
        ::close(fd);
    setUp();
}

GzStreamBuf::~GzStreamBuf()
{
    if (m_file != nullptr)
        gzclose(m_file);
}

void GzStreamBuf::setUp()
{
    if (m_file == nullptr)
        return;
    gzbuffer(m_file, zlibBufferBytes);
}

bool GzStreamBuf::isOpen() const
{
    return m_file != nullptr;
}

int GzStreamBuf::readError() const
{
    return m_readError;
}

bool GzStreamBuf::close()
{
    if (m_file == nullptr)
        return false;
    // gzclose flushes what deflate still holds, so a full disk shows up here.
    const int result = gzclose(m_file);
    if (result == Z_ERRNO && m_writeErrno == 0)
        m_writeErrno = errno;
    m_file = nullptr;
    return result == Z_OK && !m_writeFailed;
}

void GzStreamBuf::writeFailed()
{
    m_writeFailed = true;
    if (m_file == nullptr || m_writeErrno != 0)
        return;
    // errno still holds the failed write's error: gzerror only reads the state.
    const int error = errno;
    int zlibError = Z_OK;
    gzerror(m_file, &zlibError);
    if (zlibError == Z_ERRNO)
        m_writeErrno = error;
}

GzStreamBuf::int_type GzStreamBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_file == nullptr)
        return traits_type::eof();
    if (m_readBuffer.empty())
        m_readBuffer.resize(readBufferBytes);
    const int got = gzread(m_file, m_readBuffer.data(), static_cast<unsigned int>(m_readBuffer.size()));
    if (got <= 0) {
        // A stream cut off reads as a plain end; only gzerror tells them apart.
        if (m_readError == Z_OK)
            gzerror(m_file, &m_readError);
        return traits_type::eof();
    }
    setg(m_readBuffer.data(), m_readBuffer.data(), m_readBuffer.data() + got);
    return traits_type::to_int_type(*gptr());
}

GzStreamBuf::int_type GzStreamBuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (m_file == nullptr || gzputc(m_file, traits_type::to_char_type(c)) == -1) {
        writeFailed();
        return traits_type::eof();
    }
    return c;
}

std::streamsize GzStreamBuf::xsputn(const char* s, std::streamsize n)
{
    if (m_file == nullptr) {
        m_writeFailed = true;
        return 0;
    }
    std::streamsize done = 0;
    while (done < n) {
        const auto chunk = static_cast<unsigned int>(std::min(n - done, largestWrite));
        if (gzwrite(m_file, s + done, chunk) != static_cast<int>(chunk)) {
            writeFailed();
            return done;
        }
        done += chunk;
    }
    return done;
}
