#pragma once

#include "model/palette.h"

#include <istream>
#include <string>

/// Appends the RGB swatches of a Photoshop ACO file (16-bit channels as they are); throws DescribedException.
void readPhotoshopPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readPhotoshopPalette from a stream; fileName only names the source in messages.
void parsePhotoshopPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette);
/// Writes a version-1 ACO file with full 16-bit channels; at most 65535 colours.
void writePhotoshopPalette(const std::string& fileName, const Palette<unsigned int>& palette);
