#pragma once

#include <string>

/// The palette file formats of import and export.
enum class PaletteFormat : int {
    Unknown = 0,
    Gimp = 1,
    Photoshop = 2,
    Fractint = 3,
    Microsoft = 4,
    Gif = 5,
    Html = 6,
    Css = 7,
    Js = 8,
    HexText = 9,
    Hex = 10
};

/// The format of a format name or file suffix (any case); Unknown when none matches.
PaletteFormat getPaletteFormat(const std::string& name);

/// The file extension of a format ("" for Unknown); throws DescribedException for other values.
std::string getPaletteFormatExtension(PaletteFormat format);
