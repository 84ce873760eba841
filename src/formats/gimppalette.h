#pragma once

#include "formats/formatsupport.h"
#include "model/palette.h"

#include <istream>
#include <string>

/// Appends the colours of a GIMP palette file (and its name); throws DescribedException.
void readGimpPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readGimpPalette from a stream; fileName only names the source in messages. More than colorLimit
/// colours in palette are refused.
void parseGimpPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette,
    std::size_t colorLimit = TEXT_PALETTE_COLOR_LIMIT);
/// Writes the palette as a GIMP palette with 8-bit components.
void writeGimpPalette(const std::string& fileName, const Palette<unsigned int>& palette);
