#pragma once
// The one bound on the size of an image any loader accepts, checked before
// the pixels are allocated.

#include <cstdint>

/// Largest number of pixels of an image read from a file: 16384 x 16384. Its
/// display picture then takes 1 GiB, a continuous image's values another.
constexpr std::uint64_t MAX_IMAGE_PIXELS = std::uint64_t(1) << 28;

/// Whether width x height pixels stay within MAX_IMAGE_PIXELS (no overflow for any sizes).
bool isWithinImageSizeLimit(std::uint64_t width, std::uint64_t height);

/// Throws ImageTooLargeException when width x height pixels exceed MAX_IMAGE_PIXELS.
void checkImageSize(std::uint64_t width, std::uint64_t height);
