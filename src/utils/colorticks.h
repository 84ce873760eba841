#pragma once
// Coloured ticks on a scale of cells, and the palette interpolated between them.

#include "model/palette.h"

#include <vector>

/// One tick; two ticks are equal when all four fields are.
struct ColorTick {
    int index; ///< position on the scale in cells, 0..count; with 256 cells one cell is 1/256 of any size
    unsigned int color; ///< 0xAARRGGBB; the palette ignores AA
    int colorSpace; ///< ColorSpaceType of the segment from this tick to the next
    int function; ///< that segment's blend: 0 linear, 1 cosine, other values hold its first colour

    bool operator==(const ColorTick& other) const
    {
        return index == other.index && color == other.color && colorSpace == other.colorSpace
            && function == other.function;
    }
    bool operator!=(const ColorTick& other) const { return !(*this == other); }
};

/// Clamps every index to 0..count and sorts the ticks by index, keeping the order of equal ones.
void normalizeTicks(std::vector<ColorTick>& ticks, int count);

/// The palette of ticks on a scale of scale units (256 cells unless given) at size: tick i ends its
/// run at entry index × size / scale (clamped to the previous end..size, so it never exceeds size + 1
/// entries), the entries before it blend from the previous tick's colour (first: transparent black)
/// in the previous tick's colour space and function, and the last tick's colour closes the palette.
/// No ticks: one transparent black. A scale below 1 counts as 1.
Palette<unsigned int> createTicksPalette(const std::vector<ColorTick>& ticks, int size, int scale = 256);
