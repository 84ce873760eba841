#pragma once

#include "formats/formatsupport.h"
#include "model/palette.h"

#include <istream>
#include <string>

/// Appends the colours of a hex file: any number of RRGGBB groups per line; throws DescribedException.
void readHexPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readHexPalette from a stream; fileName only names the source in messages. More than colorLimit
/// colours in palette are refused.
void parseHexPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette,
    std::size_t colorLimit = TEXT_PALETTE_COLOR_LIMIT);
/// Writes every colour's RRGGBB on one line; a palette longer than the reader's line bound goes on
/// in further lines.
void writeHexPalette(const std::string& fileName, const Palette<unsigned int>& palette);
/// Appends the colour of the six hexadecimal digits of text at pos; false when one is no hexadecimal digit.
bool appendHexColor(const std::string& text, std::size_t pos, Palette<unsigned int>& palette);
/// The message for a group that is not six hexadecimal digits.
std::string notHexadecimalMessage(const std::string& fileName);
