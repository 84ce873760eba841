/*
 * Implements the Palette members for unsigned int channels: attributes live in a map keyed by
 * PaletteAttribute, file-derived names come from a path's file name, and colours are appended or
 * resized in place.
 */
#include "model/palette.h"

#include "utils/pathutils.h"

namespace
{

// The base name ends at the first '.', so "my.palette.gpl" is named "my".
std::string baseName(const std::string& fileName)
{
    // Without a '.', find gives npos and the whole name is kept ("readme" stays "readme"); a
    // leading dot gives an empty base name.
    return fileName.substr(0, fileName.find('.'));
}

} // namespace

template <typename T> Palette<T>::Palette(const std::string& fileName)
{
    setFileAttributes(fileName);
}

template <typename T> bool Palette<T>::hasAttribute(int key) const
{
    // Lets callers tell an absent key from one set to "", which getAttribute cannot.
    return attributes.count(key) != 0;
}

template <typename T> std::string Palette<T>::getAttribute(int key) const
{
    const auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
}

template <typename T> void Palette<T>::setAttribute(int key, const std::string& value)
{
    attributes[key] = value;
}

template <typename T> void Palette<T>::setFileAttributes(const std::string& path)
{
    const std::string fileName = getFileName(path);
    const std::string base = baseName(fileName);
    // Overwrites all three keys, so a name set earlier is replaced: "my.palette.gpl" gives file
    // name "my.palette.gpl" and both file and name "my".
    attributes[ATTRIBUTE_FILE_EXT] = fileName;
    attributes[ATTRIBUTE_FILE] = base;
    attributes[ATTRIBUTE_NAME] = base;
}

template <typename T> void Palette<T>::populateFileAttributes(const std::string& path)
{
    const std::string fileName = getFileName(path);
    const std::string base = baseName(fileName);
    // emplace leaves a key that is already present untouched, so a name read
    // from the file itself survives.
    attributes.emplace(ATTRIBUTE_FILE_EXT, fileName);
    attributes.emplace(ATTRIBUTE_FILE, base);
    attributes.emplace(ATTRIBUTE_NAME, base);
}

template <typename T> void Palette<T>::addColor(T r, T g, T b, T a)
{
    colors.emplace_back(r, g, b, a);
}

template <typename T> void Palette<T>::addColor(const RGBAColor<T>& color)
{
    colors.push_back(color);
}

template <typename T> void Palette<T>::resize(unsigned int size, const RGBAColor<T>& fill)
{
    colors.resize(size, fill);
}

template <typename T> std::vector<unsigned int> Palette<T>::toRGBList() const
{
    std::vector<unsigned int> list;
    list.reserve(colors.size());
    for (const RGBAColor<T>& c : colors) {
        // Keeps each 16-bit channel's high byte, e.g. red 0xABCD becomes 0xAB in bits 16..23.
        const unsigned int r = static_cast<unsigned int>(c.r) >> 8;
        const unsigned int g = static_cast<unsigned int>(c.g) >> 8;
        const unsigned int b = static_cast<unsigned int>(c.b) >> 8;
        list.push_back(r << 16 | g << 8 | b);
    }
    return list;
}

template <typename T> std::map<char, std::string> Palette<T>::getPlaceholderMap() const
{
    // Both go through getAttribute, so a missing attribute yields "" rather than an error.
    return { { 'n', getAttribute(ATTRIBUTE_NAME) }, { 'f', getAttribute(ATTRIBUTE_FILE) } };
}

// The explicit instantiation pairs with the header's extern template declaration, so other files
// link against these definitions.
template class Palette<unsigned int>;
