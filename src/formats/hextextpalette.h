#pragma once

#include "model/palette.h"

#include <istream>
#include <string>

/// Appends the colours of a hex text file: one RRGGBB per line, '#' starts a comment; throws
/// DescribedException.
void readHexTextPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readHexTextPalette from a stream; fileName only names the source in messages.
void parseHexTextPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette);
/// Writes one RRGGBB line per colour.
void writeHexTextPalette(const std::string& fileName, const Palette<unsigned int>& palette);
