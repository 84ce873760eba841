#pragma once

#include <map>
#include <string>

/// text with "%c" replaced by map[c] ("" when c is not in the map) and "%%" by "%".
std::string replacePlaceholders(const std::string& text, const std::map<char, std::string>& map);
