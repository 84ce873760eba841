#pragma once
// Turns the values a generator program wrote into an image. Widget- and
// GL-free, so tests and benchmarks decode read-back bytes directly.

#include "model/vximage.h"

/// The value a generator program writes for 1.0; every larger value counts as 1.0.
constexpr unsigned int GEN_VALUE_ONE = 65536;

/// Palette index of value v (0..GEN_VALUE_ONE, larger counts as GEN_VALUE_ONE) among entries colours
/// (at least 1): min(trunc(v * 2^-16 * entries), entries - 1).
unsigned int genValueIndex(unsigned int value, unsigned int entries);

/// A new image (owned by the caller) of width x height pixels and palette from the value output of a
/// generator program: R, G, B, A bytes per pixel (lent), rows bottom-up as GL reads them, each pixel
/// worth v = R * 65536 + G * 256 + B. Indexed images get genValueIndex(v) (MODE_INDEXED_8BIT becomes
/// MODE_INDEXED_32BIT for more than 256 colours), RGB images that entry's opaque colour, continuous
/// images v itself or, with stretch, v spread linearly so that the smallest value becomes 0 and the
/// largest 65536 (all values equal: 0). Null for a size below 1 or when memory runs out.
VXImage* decodeGenImage(const unsigned char* rgba, int width, int height, VXImage::ImageMode mode,
    bool stretch, const Palette<unsigned int>& palette);
