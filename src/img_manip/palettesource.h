#pragma once
// Where the image engines get a named palette from: the built-in collection or
// a palette file. Failures go to the engine's error list and leave the
// grayscale palette, so an engine always has colours to work with.

#include "model/palette.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

class PaletteDB;

/// Errors of the palette sources: (kind, text).
using PaletteSourceErrors = std::vector<std::pair<int, std::string>>;

/// Kinds of palette-source errors.
enum PaletteSourceError {
    ERROR_NOT_IN_COLLECTION = 0, ///< no palette of that name; text: the name
    ERROR_FILE_FAILED = 1, ///< the palette file could not be imported; text: the import error's message
    ERROR_EMPTY_PALETTE
    = 2 ///< the palette source gave no colours; text: the name or file name, "" for computed palettes
};

/// The collection's palette named name; the grayscale palette when the name is
/// empty or unknown (unknown also appends ERROR_NOT_IN_COLLECTION) or the palette is empty.
Palette<unsigned int> paletteFromCollection(
    const PaletteDB* collection, const QString& name, PaletteSourceErrors& errors);

/// The palette read from fileName, format by the text after its last "."; the
/// grayscale palette when the name is empty or the import fails (appending
/// ERROR_FILE_FAILED) or gives no colours.
Palette<unsigned int> paletteFromFile(const QString& fileName, PaletteSourceErrors& errors);

/// palette itself, or the grayscale palette with ERROR_EMPTY_PALETTE (text: source) when it has no colours.
Palette<unsigned int> nonEmptyPalette(
    const Palette<unsigned int>& palette, const std::string& source, PaletteSourceErrors& errors);
