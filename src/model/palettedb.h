#pragma once

#include "model/palette.h"

#include <string>
#include <vector>

/// The palettes of the built-in collection, each named "collection/palette".
class PaletteDB : public std::vector<Palette<unsigned int>>
{
public:
    /// Index of the first palette whose name equals name exactly, or -1.
    int indexOf(const std::string& name) const;
    /// Appends copies of the palettes whose name begins with prefix to out, in order.
    void filterByNamePrefix(const std::string& prefix, std::vector<Palette<unsigned int>>& out) const;
};
