/*
 * Collects the wording, file opening, number reading and saving helpers that the palette readers
 * and writers share. Readers open files through openPaletteFile, split lines with nextWord and
 * turn three decimal words into a colour through addRgbTriplet, which clamps each part with
 * clampComponent. Writers format colours with hex6 and save through savePaletteFile, which turns
 * the boolean failure of saveFileContents into a DescribedException. Failures reach the caller as
 * DescribedException with a title naming the format or the export.
 */
#include "formats/formatsupport.h"

#include "utils/describedexception.h"
#include "utils/emptydata.h"
#include "utils/numberformatexception.h"
#include "utils/numberutils.h"
#include "utils/optioncontainer.h"
#include "utils/pathutils.h"
#include "utils/replacingfile.h"

#include <algorithm>
#include <climits>
#include <iostream>

const char* const EXPORT_ERROR_TITLE = "Error on palette export";
const char* const HEX_READ_ERROR_TITLE = "Error on parsing HexText palette";

std::string couldNotOpenMessage(const std::string& fileName)
{
    return inFileMessage("Could not open file", fileName);
}

std::string couldNotReadMessage(const std::string& fileName)
{
    return inFileMessage("Could not read file", fileName);
}

std::string tooManyColorsMessage(std::size_t limit, const std::string& fileName)
{
    return inFileMessage(
        "The palette has more than " + std::to_string(limit) + " colors, more than this format can store in",
        fileName);
}

void checkColorLimit(const Palette<unsigned int>& palette, std::size_t limit, const std::string& title,
    const std::string& fileName)
{
    // Only more than limit fails: a palette of exactly limit colours passes.
    if (palette.colors.size() > limit)
        throw DescribedException(title,
            inFileMessage(
                "More than " + std::to_string(limit) + " colors, more than this program reads, found in",
                fileName));
}

std::ifstream openPaletteFile(const std::string& fileName, const std::string& title)
{
    std::ifstream in;
    // A path that is not a regular file is never opened, so the closed stream falls through to the
    // same error as a missing file.
    if (isRegularFile(fileName))
        in.open(fileName, std::ios::in | std::ios::binary);
    if (!in.is_open())
        throw DescribedException(title, couldNotOpenMessage(fileName));
    return in;
}

unsigned int clampComponent(int value, bool& warned)
{
    if (value >= 0 && value <= 255)
        return static_cast<unsigned int>(value);
    if (!warned)
        std::cerr << "Warning: a component is outside the range of 0-255." << std::endl;
    warned = true;
    // For example -5 gives 0 and 300 gives 255, and only the first clamp with a given flag prints.
    return value < 0 ? 0u : 255u;
}

std::string_view nextWord(std::string_view text, std::size_t& pos)
{
    // The unsigned cast makes bytes 128 and up word bytes, so UTF-8 text stays inside words; from
    // "  12 34" at pos 0 the word is "12" and pos ends at 4.
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= 32)
        ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) > 32)
        ++pos;
    return text.substr(start, pos - start);
}

std::size_t addRgbTriplet(std::string_view line, const std::string& title, const std::string& notNumeric,
    const std::string& fileName, Palette<unsigned int>& palette)
{
    std::size_t pos = 0;
    std::string_view words[3];
    for (std::string_view& word : words) {
        word = nextWord(line, pos);
        if (word.empty())
            return std::string_view::npos;
    }
    bool warned = false;
    unsigned int rgb[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        try {
            // A word past the int range cannot be a number parseInt accepts.
            value = parseInt(
                words[i].data(), static_cast<int>(std::min<std::size_t>(words[i].size(), INT_MAX)));
        } catch (const EmptyData&) {
            throw DescribedException(title, inFileMessage(notNumeric, fileName));
        } catch (const NumberFormatException&) {
            throw DescribedException(title, inFileMessage(notNumeric, fileName));
        }
        rgb[i] = clampComponent(value, warned);
    }
    // Each 8-bit part moves to the high byte of a 16-bit channel, so 255 becomes 65280, and the
    // colour is fully opaque.
    palette.addColor(rgb[0] << 8, rgb[1] << 8, rgb[2] << 8, 65535);
    // pos is just past the third word, so the caller can read the rest of the line from there.
    return pos;
}

bool saveFileContents(const std::string& fileName, const std::string& contents, std::string* reason)
{
    ReplacingFile file(QByteArray::fromStdString(fileName));
    if (file.replaceWith(contents.data(), static_cast<qint64>(contents.size())))
        return true;
    // The reason is filled only on failure, and only when the caller asked for it.
    if (reason != nullptr)
        *reason = file.failureReason().toStdString();
    return false;
}

std::string withReason(const std::string& message, const std::string& reason)
{
    return reason.empty() ? message : message + '\n' + reason;
}

void savePaletteFile(const std::string& fileName, const std::string& contents)
{
    std::string reason;
    if (!saveFileContents(fileName, contents, &reason))
        throw DescribedException(EXPORT_ERROR_TITLE,
            withReason("The destination file\n'" + fileName + "'\ncould not be built.", reason));
}

std::string paletteDisplayName(const Palette<unsigned int>& palette)
{
    // The name wins over the file name when both attributes exist.
    if (palette.hasAttribute(ATTRIBUTE_NAME))
        return palette.getAttribute(ATTRIBUTE_NAME);
    if (palette.hasAttribute(ATTRIBUTE_FILE_EXT))
        return palette.getAttribute(ATTRIBUTE_FILE_EXT);
    return std::string();
}

std::string hex6(const RGBAColor<unsigned int>& color)
{
    // Only the high byte of each 16-bit channel is printed: red 0xAB12, green 0x0000 and blue
    // 0xFFFF give the digit pairs of 0xAB, 0x00 and 0xFF.
    const unsigned int channels[3] = { (color.r >> 8) & 0xFF, (color.g >> 8) & 0xFF, (color.b >> 8) & 0xFF };
    std::string text;
    for (unsigned int c : channels) {
        text += hexDigitChar(static_cast<int>((c >> 4) & 0xF));
        text += hexDigitChar(static_cast<int>(c & 0xF));
    }
    return text;
}

int intOptionOr(const OptionContainer& options, const std::string& name, int fallback)
{
    // Checking findOption first keeps getInt from being asked for an option that does not exist.
    if (!options.findOption(name) || !options.isSet(name))
        return fallback;
    return options.getInt(name);
}

std::string stringOptionOr(
    const OptionContainer& options, const std::string& name, const std::string& fallback)
{
    if (!options.findOption(name) || !options.isSet(name))
        return fallback;
    return options.getString(name);
}
