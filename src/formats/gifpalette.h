#pragma once

#include "model/palette.h"

#include <cstdio>
#include <string>

class OptionContainer;

/// Appends the colour table of a GIF image as libgd reads it; throws DescribedException.
void readGifPalette(const std::string& fileName, Palette<unsigned int>& palette);
/// As readGifPalette from an open C stream (lent); fileName only names the source in messages.
void parseGifPalette(std::FILE* file, const std::string& fileName, Palette<unsigned int>& palette);
/// Writes a GIF image of colour cells; options "columns", "cell-width", "cell-height" (default 16).
void writeGifPalette(
    const std::string& fileName, const Palette<unsigned int>& palette, OptionContainer& options);
