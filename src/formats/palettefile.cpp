/*
 * Dispatches palette import and export by PaletteFormat to the reader and writer functions of each
 * format. importPalette creates a palette from the file name, lets the chosen reader fill it, and
 * throws DescribedException for formats that have no reader. exportPalette passes the option
 * container only to the GIF, CSS and JS writers. It turns any other std::exception into
 * DescribedException, so callers need to catch only that one type.
 */
#include "formats/palettefile.h"

#include "formats/csspalette.h"
#include "formats/formatsupport.h"
#include "formats/fractintpalette.h"
#include "formats/gifpalette.h"
#include "formats/gimppalette.h"
#include "formats/hexpalette.h"
#include "formats/hextextpalette.h"
#include "formats/htmlpalette.h"
#include "formats/jspalette.h"
#include "formats/microsoftpalette.h"
#include "formats/photoshoppalette.h"
#include "utils/describedexception.h"

namespace
{

// Title of every import error thrown in this file.
const char* const IMPORT_TITLE = "Error on palette import";

} // namespace

Palette<unsigned int> importPalette(const std::string& fileName, PaletteFormat format)
{
    // The palette is constructed from the file name before any reading, so the name is set even
    // when the reader adds nothing to it.
    Palette<unsigned int> palette(fileName);
    switch (format) {
    // Unknown and the default case give different messages; default covers integers cast to
    // PaletteFormat that match no enumerator.
    case PaletteFormat::Unknown:
        throw DescribedException(IMPORT_TITLE, "The format to import from is not known or supported.");
    case PaletteFormat::Gimp:
        readGimpPalette(fileName, palette);
        break;
    case PaletteFormat::Photoshop:
        readPhotoshopPalette(fileName, palette);
        break;
    case PaletteFormat::Fractint:
        readFractintPalette(fileName, palette);
        break;
    case PaletteFormat::Microsoft:
        readMicrosoftPalette(fileName, palette);
        break;
    case PaletteFormat::Gif:
        readGifPalette(fileName, palette);
        break;
    // These three formats have writers below but no reader, so they can be exported and never
    // imported.
    case PaletteFormat::Html:
    case PaletteFormat::Css:
    case PaletteFormat::Js:
        throw DescribedException(IMPORT_TITLE, "Reading this format is not supported.");
    case PaletteFormat::HexText:
        readHexTextPalette(fileName, palette);
        break;
    case PaletteFormat::Hex:
        readHexPalette(fileName, palette);
        break;
    default:
        throw DescribedException(
            IMPORT_TITLE, "The format to import from is either not known or not supported.");
    }
    // The palette is filled in place by the reader and returned by value.
    return palette;
}

void exportPalette(const Palette<unsigned int>& palette, const std::string& fileName, PaletteFormat format,
    OptionContainer& options)
{
    // The try block also encloses the default case, whose DescribedException passes through the
    // first handler unchanged.
    try {
        switch (format) {
        case PaletteFormat::Gimp:
            writeGimpPalette(fileName, palette);
            break;
        case PaletteFormat::Photoshop:
            writePhotoshopPalette(fileName, palette);
            break;
        case PaletteFormat::Fractint:
            writeFractintPalette(fileName, palette);
            break;
        case PaletteFormat::Microsoft:
            writeMicrosoftPalette(fileName, palette);
            break;
        case PaletteFormat::Gif:
            writeGifPalette(fileName, palette, options);
            break;
        case PaletteFormat::Html:
            writeHtmlPalette(fileName, palette);
            break;
        case PaletteFormat::Css:
            writeCssPalette(fileName, palette, options);
            break;
        case PaletteFormat::Js:
            writeJsPalette(fileName, palette, options);
            break;
        case PaletteFormat::HexText:
            writeHexTextPalette(fileName, palette);
            break;
        case PaletteFormat::Hex:
            writeHexPalette(fileName, palette);
            break;
        default:
            throw DescribedException(
                EXPORT_ERROR_TITLE, "The format to export into is not known or supported.");
        }
    } catch (const DescribedException&) {
        // A rethrow keeps the writer's own title and message instead of wrapping them a second
        // time.
        throw;
    } catch (const std::exception& error) {
        // Option look-ups fail with std::runtime_error; callers catch only DescribedException.
        throw DescribedException(EXPORT_ERROR_TITLE, error.what());
    }
}
