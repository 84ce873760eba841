#pragma once

#include <cstdint>
#include <exception>

/// Thrown by the image loaders for a file whose image has more pixels than
/// MAX_IMAGE_PIXELS, before anything of its size is allocated.
class ImageTooLargeException : public std::exception
{
public:
    /// Keeps the size the file declares.
    ImageTooLargeException(std::uint64_t width, std::uint64_t height);
    ~ImageTooLargeException() override;

    /// Width the file declares, in pixels.
    std::uint64_t width() const;
    /// Height the file declares, in pixels.
    std::uint64_t height() const;
    /// A fixed English text, for catchers of std::exception.
    const char* what() const noexcept override;

private:
    std::uint64_t m_width; ///< pixels per row the file declares
    std::uint64_t m_height; ///< rows the file declares
};
