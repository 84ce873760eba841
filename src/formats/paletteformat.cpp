/*
 * Maps format names and file suffixes to PaletteFormat values and back. A name is lower-cased and
 * matched against a fixed table in which several names share one format. The reverse map yields
 * one canonical extension per format, so a round trip normalises: "gimp" reads as GIMP but is
 * written back as "gpl".
 */
#include "formats/paletteformat.h"

#include "utils/describedexception.h"
#include "utils/stringutils.h"

PaletteFormat getPaletteFormat(const std::string& name)
{
    // A linear search where the first match wins; no name appears twice, so order does not matter.
    // Example: "GPL" lowers to "gpl" and gives Gimp, while "txt" matches nothing and gives
    // Unknown.
    static const struct {
        const char* name;
        PaletteFormat format;
    } names[] = {
        { "gimp", PaletteFormat::Gimp },
        { "gpl", PaletteFormat::Gimp },
        { "adobe", PaletteFormat::Photoshop },
        { "photoshop", PaletteFormat::Photoshop },
        { "aco", PaletteFormat::Photoshop },
        { "fractint", PaletteFormat::Fractint },
        { "map", PaletteFormat::Fractint },
        { "microsoft", PaletteFormat::Microsoft },
        { "pal", PaletteFormat::Microsoft },
        { "gif", PaletteFormat::Gif },
        { "html", PaletteFormat::Html },
        { "css", PaletteFormat::Css },
        { "js", PaletteFormat::Js },
        { "hextxt", PaletteFormat::HexText },
        { "hex", PaletteFormat::Hex },
    };
    const std::string lower = toLowerCase(name);
    for (const auto& entry : names)
        if (lower == entry.name)
            return entry.format;
    return PaletteFormat::Unknown;
}

// Each format has exactly one extension, the one written on export, even where several suffixes
// are read.
std::string getPaletteFormatExtension(PaletteFormat format)
{
    switch (format) {
    case PaletteFormat::Unknown:
        return "";
    case PaletteFormat::Gimp:
        return "gpl";
    case PaletteFormat::Photoshop:
        return "aco";
    case PaletteFormat::Fractint:
        return "map";
    case PaletteFormat::Microsoft:
        return "pal";
    case PaletteFormat::Gif:
        return "gif";
    case PaletteFormat::Html:
        return "html";
    case PaletteFormat::Css:
        return "css";
    case PaletteFormat::Js:
        return "js";
    case PaletteFormat::HexText:
        return "hextxt";
    case PaletteFormat::Hex:
        return "hex";
    }
    // Reached only for a value outside the enumerators, since every enumerator returns inside the
    // switch.
    throw DescribedException("Error on format retrieval", "The given format is not known.");
}
