/*
 * Runs each writer through pending, writing and released. The first appendFrame calls setUp, every
 * frame goes through write, and close calls finish only while writing. Any failure records its
 * text and the system's reason, releases the writer and leaves it released for good.
 */
#include "app/moviewriter.h"

MovieWriter::MovieWriter(int frameRate)
    : m_frameRate(frameRate)
{
}

MovieWriter::~MovieWriter() = default;

HRESULT MovieWriter::appendFrame(int width, int height, void* bits, int bitsPerPixel)
{
    if (m_state == State::Released)
        return E_FAIL;
    if (m_state == State::Pending) {
        if (const char* text = setUp(width, height, bitsPerPixel))
            return failed(text);
        m_width = width;
        m_height = height;
        m_bitsPerPixel = bitsPerPixel;
        m_state = State::Writing;
    }
    // The stream's headers describe the first frame; anything else would be
    // read as garbage.
    if (width != m_width || height != m_height || bitsPerPixel != m_bitsPerPixel || bits == nullptr)
        return failed(writeFailureText());
    // Bytes per frame: 640 x 480 at 32 bits is 640 * 480 * 32 / 8 = 1228800.
    const std::size_t frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
        * static_cast<std::size_t>(bitsPerPixel) / 8;
    if (const char* text = write(bits, frameBytes))
        return failed(text);
    return S_OK;
}

HRESULT MovieWriter::close()
{
    const State state = m_state;
    if (state == State::Released)
        return E_FAIL;
    if (state == State::Writing) {
        if (const char* text = finish())
            return failed(text);
    }
    // A writer that never got a frame skips finish and is only released, so no file is made.
    release();
    m_state = State::Released;
    return S_OK;
}

void MovieWriter::fail(const char* text)
{
    m_error = text;
    // Asked while the writer still holds what failed.
    m_failureReason = systemReason();
    release();
    m_state = State::Released;
}

HRESULT MovieWriter::failed(const char* text)
{
    fail(text);
    return E_FAIL;
}
