#pragma once

#include "model/palette.h"

#include <string>

/// Writes the palette as an HTML table of coloured cells with name, file and comment rows.
void writeHtmlPalette(const std::string& fileName, const Palette<unsigned int>& palette);
