#pragma once

#include "model/palette.h"

#include <string>

class OptionContainer;

/// Writes one CSS rule per colour; options "css.name" (default ".color%i") and "css.attribute"
/// (default "background-color").
void writeCssPalette(
    const std::string& fileName, const Palette<unsigned int>& palette, OptionContainer& options);
