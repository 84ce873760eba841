#pragma once
// Small helpers of the palette format tests: a temporary folder with byte files,
// colour tables and the title and message of a DescribedException.

#include "model/palette.h"

#include <QTemporaryDir>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace palettetest
{

/// An 8-bit colour as the readers store it: each component x 256, opaque.
RGBAColor<unsigned int> rgb8(unsigned int r, unsigned int g, unsigned int b);

/// A palette of 8-bit colours.
Palette<unsigned int> paletteOf(const std::vector<RGBAColor<unsigned int>>& colors);

/// A palette of n colours that differ in every channel's high and low byte.
Palette<unsigned int> rampPalette(std::size_t n);

/// Title and message of the DescribedException that f throws; {"", ""} when it throws none.
std::pair<std::string, std::string> describedErrorOf(const std::function<void()>& f);

/// A temporary folder for palette files.
class TempFolder
{
public:
    /// Path of a file in the folder.
    std::string path(const std::string& name) const;
    /// Writes bytes to a file of the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    /// The bytes of a file ("" when it cannot be read).
    static std::string read(const std::string& path);

private:
    QTemporaryDir m_dir;
};

} // namespace palettetest
