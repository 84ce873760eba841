#pragma once

#include "model/palette.h"

#include <istream>
#include <string>

/// Appends the colours of a Microsoft RIFF palette (.pal); throws DescribedException.
void readMicrosoftPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readMicrosoftPalette from a stream; fileName only names the source in messages.
void parseMicrosoftPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette);
/// Writes a RIFF palette with 8-bit components; at most 32767 colours.
void writeMicrosoftPalette(const std::string& fileName, const Palette<unsigned int>& palette);
