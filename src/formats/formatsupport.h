#pragma once

// Texts and file handling shared by the palette readers and writers, so that each
// wording exists once.

#include "model/palette.h"
#include "utils/describedexception.h"

#include <fstream>
#include <string>
#include <string_view>

class OptionContainer;

/// Title of every export error that is not the GIF writer's.
extern const char* const EXPORT_ERROR_TITLE;
/// Title of the HexText and Hex readers.
extern const char* const HEX_READ_ERROR_TITLE;

/// "Could not open file\n'<file>'.".
std::string couldNotOpenMessage(const std::string& fileName);
/// "Could not read file\n'<file>'." (also for a binary file that ends too early).
std::string couldNotReadMessage(const std::string& fileName);
/// The message of a palette with more colours than a format stores.
std::string tooManyColorsMessage(std::size_t limit, const std::string& fileName);

/// Most colours the text palette readers take from one file. The maximum palette size, the
/// generators, indexed images and the binary formats give at most 65536 colours; sixteen times
/// that leaves room for palettes doubled by Append mirrored, while a huge file is refused in a
/// moment instead of filling memory.
constexpr std::size_t TEXT_PALETTE_COLOR_LIMIT = std::size_t(1) << 20;
/// Throws DescribedException(title, "More than <limit> colors, ... found in <file>") once palette
/// holds more than limit colours.
void checkColorLimit(const Palette<unsigned int>& palette, std::size_t limit, const std::string& title,
    const std::string& fileName);

/// Opens a regular file for binary reading; throws DescribedException(title, could not open) on failure
/// and for anything else (a named pipe would block the open).
std::ifstream openPaletteFile(const std::string& fileName, const std::string& title);
/// An 8-bit component of a text palette, clamped to 0..255; warns on standard error when clamped.
/// The flag keeps the warning to once per entry.
unsigned int clampComponent(int value, bool& warned);
/// The word of text at or after pos (words are separated by bytes 0..32); pos moves past it.
/// Empty when no word is left.
std::string_view nextWord(std::string_view text, std::size_t& pos);
/// Appends the colour whose 8-bit red, green and blue are the first three words of line
/// (each clamped, with one warning per entry) and returns the position after the third word;
/// std::string_view::npos, and nothing appended, when the line has fewer than three words.
/// A component that is not a decimal integer throws DescribedException(title, notNumeric and
/// the file name). The line is never split into strings, so a long one costs no more than itself.
std::size_t addRgbTriplet(std::string_view line, const std::string& title, const std::string& notNumeric,
    const std::string& fileName, Palette<unsigned int>& palette);

/// Writes contents to a temporary file beside fileName and renames it over fileName;
/// false when anything fails, and the old file is then untouched. A failure the system
/// gave a reason for puts it into reason when that is not null.
bool saveFileContents(
    const std::string& fileName, const std::string& contents, std::string* reason = nullptr);
/// message, followed on a line of its own by reason when there is one.
std::string withReason(const std::string& message, const std::string& reason);
/// saveFileContents, throwing the export error "The destination file ... could not be built."
/// with the system's reason on the next line.
void savePaletteFile(const std::string& fileName, const std::string& contents);

/// The name writers print: the name, else the file name with extension, else "".
std::string paletteDisplayName(const Palette<unsigned int>& palette);
/// Six lower-case hexadecimal digits of the high bytes of red, green and blue.
std::string hex6(const RGBAColor<unsigned int>& color);

/// An integer option when it exists and is set, else fallback.
int intOptionOr(const OptionContainer& options, const std::string& name, int fallback);
/// A string option when it exists and is set, else fallback.
std::string stringOptionOr(
    const OptionContainer& options, const std::string& name, const std::string& fallback);
