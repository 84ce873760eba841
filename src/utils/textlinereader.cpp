#include "utils/textlinereader.h"

#include "utils/describedexception.h"
#include "utils/pathutils.h"

#include <algorithm>

namespace
{

// Lines from this length on are moved out of the read buffer, not copied.
constexpr std::size_t kLongLine = 64 * 1024;

} // namespace

TextLineReader::TextLineReader(const std::string& fileName)
    : m_stream(&m_file)
{
    setFile(fileName);
}

TextLineReader::TextLineReader(std::istream& stream, const std::string& name)
    : m_fileName(name)
    , m_stream(&stream)
{
    m_stream->unsetf(std::ios::skipws);
    start();
}

TextLineReader::~TextLineReader() = default;

void TextLineReader::setFile(const std::string& fileName)
{
    if (m_file.is_open())
        m_file.close();
    m_file.clear();
    m_stream = &m_file;
    m_fileName = fileName;
    // A directory opens on Linux but every read fails, and opening a named pipe waits for a
    // writer that may never come: only a regular file is opened.
    if (isRegularFile(fileName))
        m_file.open(fileName, std::ios::in | std::ios::binary);
    else
        m_file.setstate(std::ios::failbit);
    m_file.unsetf(std::ios::skipws);
    start();
}

void TextLineReader::start()
{
    m_pending.clear();
    m_pendingStart = 0;
    m_searched = 0;
    m_readPosition = 0;
    m_consumed = 0;
    m_fileSize = 0;
    m_moreLines = true;
    if (*m_stream) {
        m_stream->seekg(0, std::ios::end);
        const std::streamoff end = m_stream->tellg();
        m_stream->seekg(0, std::ios::beg);
        if (end >= 0)
            m_fileSize = static_cast<std::uint64_t>(end);
        else
            m_stream->setstate(std::ios::failbit); // a stream without an end cannot be sized
    }
    m_good = !m_stream->fail();
}

bool TextLineReader::reinit()
{
    if (m_stream == &m_file) {
        setFile(m_fileName);
    } else {
        m_stream->clear();
        start();
    }
    return m_good;
}

bool TextLineReader::good() const
{
    return m_good && !m_stream->fail();
}

bool TextLineReader::hasMore() const
{
    return good() && m_consumed < m_fileSize;
}

std::string TextLineReader::readLine()
{
    if (!m_good)
        throw 1;
    return nextLine();
}

bool TextLineReader::readLine(LineHandler& handler)
{
    if (!m_good)
        return false;
    const std::string line = nextLine();
    return handler.handle(line) && m_moreLines;
}

bool TextLineReader::readLine(const std::function<bool(const std::string&)>& handler)
{
    if (!m_good)
        return false;
    const std::string line = nextLine();
    return handler(line) && m_moreLines;
}

void TextLineReader::readAll(LineHandler& handler)
{
    while (m_good && hasMore() && readLine(handler)) { }
}

void TextLineReader::readAll(const std::function<bool(const std::string&)>& handler)
{
    while (m_good && hasMore() && readLine(handler)) { }
}

void TextLineReader::setPosition(unsigned long position)
{
    m_stream->clear();
    m_stream->seekg(static_cast<std::streamoff>(position), std::ios::beg);
    m_readPosition = position;
    m_consumed = position;
}

std::string TextLineReader::nextLine()
{
    m_moreLines = true;
    std::string line;
    for (;;) {
        if (m_stream->fail())
            return std::string();
        // Only bytes appended since the last search can hold the line feed, so a long line
        // costs linear time.
        const std::size_t feed = m_pending.find('\n', std::max(m_searched, m_pendingStart));
        if (feed != std::string::npos) {
            if (feed - m_pendingStart > MAX_LINE_BYTES)
                refuseLongLine();
            m_consumed += feed - m_pendingStart + 1;
            if (feed - m_pendingStart >= kLongLine) {
                // A long line takes the buffer over rather than being copied
                // out of it: it would otherwise be held twice.
                std::string rest(m_pending, feed + 1);
                line = std::move(m_pending);
                line.resize(feed);
                line.erase(0, m_pendingStart);
                m_pending = std::move(rest);
                m_pendingStart = 0;
                m_searched = 0;
                break;
            }
            line.assign(m_pending, m_pendingStart, feed - m_pendingStart);
            m_pendingStart = feed + 1;
            m_searched = m_pendingStart;
            if (m_pendingStart >= 4096 && m_pendingStart * 2 >= m_pending.size()) {
                m_pending.erase(0, m_pendingStart);
                m_searched -= m_pendingStart;
                m_pendingStart = 0;
            }
            break;
        }
        m_searched = m_pending.size();
        // Without a bound a file with no line break would be held whole.
        if (m_pending.size() - m_pendingStart > MAX_LINE_BYTES)
            refuseLongLine();
        if (m_readPosition < m_fileSize) {
            const std::size_t wanted = static_cast<std::size_t>(
                std::min<std::uint64_t>(sizeof m_buffer, m_fileSize - m_readPosition));
            m_stream->read(m_buffer, static_cast<std::streamsize>(wanted));
            const std::size_t got
                = static_cast<std::size_t>(std::max<std::streamsize>(m_stream->gcount(), 0));
            m_pending.append(m_buffer, got);
            m_readPosition += wanted;
            if (got < wanted) {
                // The file shrank or cannot be read: it ends where reading stopped, so
                // hasMore() turns false instead of waiting for bytes that never come.
                m_fileSize = m_readPosition - wanted + got;
                m_readPosition = m_fileSize;
                m_stream->clear();
            }
            continue;
        }
        line.assign(m_pending, m_pendingStart, std::string::npos);
        m_consumed += line.size();
        m_pending.clear();
        m_pendingStart = 0;
        m_searched = 0;
        m_moreLines = false;
        break;
    }
    std::size_t end = line.size();
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) < 32)
        --end;
    line.resize(end);
    return line;
}

void TextLineReader::refuseLongLine()
{
    m_pending.clear();
    m_pending.shrink_to_fit();
    m_pendingStart = 0;
    m_searched = 0;
    m_good = false;
    m_stream->setstate(std::ios::failbit);
    throw DescribedException("Error on reading text file",
        inFileMessage(
            "Found a line longer than " + std::to_string(MAX_LINE_BYTES >> 20) + " MiB in", m_fileName));
}
