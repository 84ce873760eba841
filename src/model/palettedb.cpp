/*
 * Finds palettes by their name attribute through linear scans in collection order.
 */
#include "model/palettedb.h"

int PaletteDB::indexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        const Palette<unsigned int>& palette = (*this)[i];
        // The hasAttribute check keeps an unnamed palette from matching an empty name.
        if (palette.hasAttribute(ATTRIBUTE_NAME) && palette.getAttribute(ATTRIBUTE_NAME) == name)
            return static_cast<int>(i);
    }
    return -1;
}

void PaletteDB::filterByNamePrefix(const std::string& prefix, std::vector<Palette<unsigned int>>& out) const
{
    for (const Palette<unsigned int>& palette : *this) {
        // A starts-with test: an empty prefix matches every palette, and an unnamed palette counts
        // as named "".
        if (palette.getAttribute(ATTRIBUTE_NAME).compare(0, prefix.size(), prefix) == 0)
            out.push_back(palette);
    }
}
