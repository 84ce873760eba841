#pragma once

#include "utils/rgbacolor.h"

#include <map>
#include <string>
#include <vector>

/// Keys of Palette::attributes.
enum PaletteAttribute {
    ATTRIBUTE_NAME = 0, ///< the palette's name
    ATTRIBUTE_COMMENT = 1, ///< free comment
    ATTRIBUTE_FILE_EXT = 2, ///< file name with extension, without directory
    ATTRIBUTE_FILE = 3 ///< file name without extension
};

/// The largest maximum palette size the main window offers; a project file
/// holds a palette (and a selection) of at most this many entries.
constexpr unsigned int LARGEST_MAXIMUM_PALETTE_SIZE = 65536;

/// An ordered list of colours with text attributes; a plain value.
template <typename T> class Palette
{
public:
    /// No colours, no attributes.
    Palette() = default;
    /// No colours; file attributes derived from fileName (see setFileAttributes).
    explicit Palette(const std::string& fileName);

    /// Whether the attribute key is set.
    bool hasAttribute(int key) const;
    /// Copy of the attribute text; "" for a key that is not set.
    std::string getAttribute(int key) const;
    /// Inserts or overwrites an attribute.
    void setAttribute(int key, const std::string& value);
    /// Sets file name, base name and name from a path, overwriting them.
    void setFileAttributes(const std::string& path);
    /// Like setFileAttributes, but sets only keys that are absent.
    void populateFileAttributes(const std::string& path);

    /// Appends the colour (r, g, b, a).
    void addColor(T r, T g, T b, T a);
    /// Appends a copy of color.
    void addColor(const RGBAColor<T>& color);
    /// Cuts entries from the end or appends copies of fill until size entries.
    void resize(unsigned int size, const RGBAColor<T>& fill);
    /// One 0xRRGGBB value per entry from the high bytes; alpha dropped.
    std::vector<unsigned int> toRGBList() const;
    /// Text placeholders of the palette: 'n' its name, 'f' its file name
    /// without extension ("" when absent).
    std::map<char, std::string> getPlaceholderMap() const;

    /// True when colours and attributes are equal.
    bool operator==(const Palette& o) const { return colors == o.colors && attributes == o.attributes; }
    /// True when colours or attributes differ.
    bool operator!=(const Palette& o) const { return !(*this == o); }

    std::vector<RGBAColor<T>> colors; ///< entries; the palette size is colors.size()
    std::map<int, std::string> attributes; ///< texts keyed by PaletteAttribute
};

extern template class Palette<unsigned int>;

#include "model/palettecolortable.h"
