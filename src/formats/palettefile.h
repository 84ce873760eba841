#pragma once

#include "formats/paletteformat.h"
#include "model/palette.h"

#include <string>

class OptionContainer;

/// Reads a palette file of the given format, named after the file; throws DescribedException.
Palette<unsigned int> importPalette(const std::string& fileName, PaletteFormat format);

/// Writes the palette in the given format; the old file survives any failure. Throws DescribedException.
void exportPalette(const Palette<unsigned int>& palette, const std::string& fileName, PaletteFormat format,
    OptionContainer& options);
