#pragma once
// Operations that make a new image from an image: mirror, rotate, index remap
// and the conversions between the four modes. None changes its argument; each
// returns a new image owned by the caller, or null when it does not apply.

#include "model/vximage.h"

#include <vector>

// The four turns keep the mode, the palette (every entry, at full precision)
// and the interpolation; only the pixels move.

/// Rows in reverse order (top and bottom swapped).
VXImage* mirrorHorizontally(const VXImage* image);
/// Each row reversed (left and right swapped).
VXImage* mirrorVertically(const VXImage* image);
/// 90 degrees clockwise: pixel (x, y) goes to (height - 1 - y, x).
VXImage* rotateCW(const VXImage* image);
/// 90 degrees counter-clockwise: pixel (x, y) goes to (y, width - 1 - x).
VXImage* rotateCCW(const VXImage* image);

/// Copy carrying newPalette in which index i becomes newIndexOfOld[i]; indices
/// beyond the table (or mapped below 0) stay. An 8-bit image whose used
/// indices would pass 255 becomes indexed 32-bit; a continuous image keeps each
/// value's cell and position in it. Null for RGB images.
VXImage* remapIndices(
    const VXImage* image, const std::vector<int>& newIndexOfOld, const Palette<unsigned int>& newPalette);

/// Indexed image to continuous with the same palette: index k becomes k * 65536 / n.
VXImage* toContinuous(const VXImage* image);
/// Continuous image of the brightness (r8 + g8 + b8) * 257 / 3 of the shown colours.
VXImage* toContinuousWithPalette(const VXImage* image, const Palette<unsigned int>& palette);
/// Indexed 32-bit image of r8 + g8 + b8 (0..765) of the shown colours.
VXImage* toIndexed32WithPalette(const VXImage* image, const Palette<unsigned int>& palette);
/// Indexed 8-bit image of (r8 + g8 + b8) / 3 of the shown colours.
VXImage* toIndexed8WithPalette(const VXImage* image, const Palette<unsigned int>& palette);
/// Indexed 32-bit image of each 32-bit pixel value masked with n - 1, with a
/// hue palette of n entries (n a power of two); null for n below 1.
VXImage* toIndexed32(const VXImage* image, int n);
/// Indexed 8-bit image with a median-cut palette of the picture's colours;
/// null when the median cut fails.
VXImage* toIndexed8(const VXImage* image);
/// The colour that views show behind a true-colour picture, through its translucent pixels.
constexpr unsigned int SHOWN_BACKGROUND = 0xFFFFFFFFu;
/// Whether image is a true-colour image with pixels that are not opaque.
bool hasTranslucentPixels(const VXImage* image);
/// RGB image of the shown colours, opaque (translucent pixels over SHOWN_BACKGROUND), keeping the
/// source's palette.
VXImage* toRGB(const VXImage* image);
