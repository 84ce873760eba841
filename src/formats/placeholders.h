#pragma once

#include "model/palette.h"

#include <map>
#include <string>

/// 'n' the palette's name, 'f' its file name without extension ("" when absent).
std::map<char, std::string> getPlaceholderMap(const Palette<unsigned int>& palette);

/// text with "%c" replaced by map[c] ("" when c is not in the map) and "%%" by "%".
std::string replacePlaceholders(const std::string& text, const std::map<char, std::string>& map);
