#include "model/imagetoolargeexception.h"

ImageTooLargeException::ImageTooLargeException(std::uint64_t width, std::uint64_t height)
    : m_width(width)
    , m_height(height)
{
}

// Out of line so the class has one home for its vtable.
ImageTooLargeException::~ImageTooLargeException() = default;

std::uint64_t ImageTooLargeException::width() const
{
    return m_width;
}

std::uint64_t ImageTooLargeException::height() const
{
    return m_height;
}

const char* ImageTooLargeException::what() const noexcept
{
    return "image too large";
}
