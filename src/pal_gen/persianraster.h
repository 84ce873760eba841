#pragma once
// Palettes that walk a source palette in "fins".

#include "model/palette.h"

/// size entries (none for an empty source or size ≤ 0) copied from source: each fin holds
/// finHeight + 1 entries stepping by innerIncrement, fin f starts at offset + f × betweenIncrement,
/// and every index wraps around the source.
Palette<unsigned int> generatePersianRaster(const Palette<unsigned int>& source, int offset, int finHeight,
    int betweenIncrement, int innerIncrement, int size);
