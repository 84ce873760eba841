/*
 * Turns a palette name or file name into colours and falls back to the grayscale palette on every
 * path that does not yield a palette with colours. Problems reach the caller only as entries
 * appended to errors. Both sources pass a palette they found through nonEmptyPalette, and an empty
 * name or file name is treated as "nothing chosen", not as an error.
 */
#include "img_manip/palettesource.h"

#include "formats/palettefile.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "utils/describedexception.h"

#include <QFile>
#include <QStringList>

Palette<unsigned int> nonEmptyPalette(
    const Palette<unsigned int>& palette, const std::string& source, PaletteSourceErrors& errors)
{
    // Nothing downstream can map a pixel to a palette without colours.
    if (!palette.colors.empty())
        return palette;
    errors.emplace_back(ERROR_EMPTY_PALETTE, source);
    return createGrayscalePalette();
}

Palette<unsigned int> paletteFromCollection(
    const PaletteDB* collection, const QString& name, PaletteSourceErrors& errors)
{
    if (name.isEmpty())
        return createGrayscalePalette();
    const std::string key = name.toStdString();
    // A null collection is treated like an unknown name and reports ERROR_NOT_IN_COLLECTION.
    const int index = collection ? collection->indexOf(key) : -1;
    if (index < 0) {
        errors.emplace_back(ERROR_NOT_IN_COLLECTION, key);
        return createGrayscalePalette();
    }
    return nonEmptyPalette((*collection)[static_cast<size_t>(index)], key, errors);
}

Palette<unsigned int> paletteFromFile(const QString& fileName, PaletteSourceErrors& errors)
{
    if (fileName.isEmpty())
        return createGrayscalePalette();
    // The format is the text after the last dot, so "my.pal.gpl" gives "gpl", and a name without a
    // dot gives the whole name.
    const std::string format = fileName.split(QLatin1Char('.')).last().toStdString();
    // encodeName converts the name to the file system's local 8-bit encoding before it is handed
    // to the importer.
    const std::string path = QFile::encodeName(fileName).toStdString();
    try {
        Palette<unsigned int> palette = importPalette(path, getPaletteFormat(format));
        palette.populateFileAttributes(path);
        // The error text here is the file name, while an import failure carries the exception's
        // message instead.
        return nonEmptyPalette(palette, fileName.toStdString(), errors);
    } catch (const DescribedException& e) {
        // Only DescribedException is caught here; any other exception from the import propagates
        // to the caller.
        errors.emplace_back(ERROR_FILE_FAILED, e.getMessage());
        return createGrayscalePalette();
    }
}
