#pragma once
// Rotating the order of palette entries.

#include "model/palette.h"

/// A copy of source (attributes kept) whose entry i is source entry i + offset, the index taken
/// around the palette; any offset, 0 and multiples of the size give the source.
Palette<unsigned int> shiftPaletteOrder(const Palette<unsigned int>& source, int offset);
