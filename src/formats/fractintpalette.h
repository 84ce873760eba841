#pragma once

#include "formats/formatsupport.h"
#include "model/palette.h"

#include <istream>
#include <string>

/// Appends the colours of a Fractint map (words after a triplet go to the comment); throws
/// DescribedException.
void readFractintPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readFractintPalette from a stream; fileName only names the source in messages. More than colorLimit
/// colours in palette are refused.
void parseFractintPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette,
    std::size_t colorLimit = TEXT_PALETTE_COLOR_LIMIT);
/// Writes the palette as a Fractint map with 8-bit components.
void writeFractintPalette(const std::string& fileName, const Palette<unsigned int>& palette);
