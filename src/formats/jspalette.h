#pragma once

#include "model/palette.h"

#include <string>

class OptionContainer;

/// Writes the palette as a JavaScript array; options "js.name" (default "palette") and "js.type"
/// ("hex", the default, or "triplet").
void writeJsPalette(
    const std::string& fileName, const Palette<unsigned int>& palette, OptionContainer& options);
