#pragma once

#include "formats/formatsupport.h"
#include "model/palette.h"

#include <istream>
#include <string>

/// Appends the colours of a hex text file: one RRGGBB per line, '#' starts a comment; throws
/// DescribedException.
void readHexTextPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readHexTextPalette from a stream; fileName only names the source in messages. More than colorLimit
/// colours in palette are refused.
void parseHexTextPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette,
    std::size_t colorLimit = TEXT_PALETTE_COLOR_LIMIT);
/// Writes one RRGGBB line per colour.
void writeHexTextPalette(const std::string& fileName, const Palette<unsigned int>& palette);
