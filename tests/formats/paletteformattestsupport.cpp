/*
 * Builds the colours and palettes the format tests compare against, turns a thrown
 * DescribedException into a title and message pair, and keeps test files in a QTemporaryDir that
 * is removed with its TempFolder.
 */
#include "paletteformattestsupport.h"

#include "utils/describedexception.h"

#include <fstream>
#include <sstream>

namespace palettetest
{

RGBAColor<unsigned int> rgb8(unsigned int r, unsigned int g, unsigned int b)
{
    // Shifting by 8 multiplies by 256, so 255 becomes 65280, not 65535.
    return RGBAColor<unsigned int>(r << 8, g << 8, b << 8, 65535);
}

Palette<unsigned int> paletteOf(const std::vector<RGBAColor<unsigned int>>& colors)
{
    Palette<unsigned int> palette;
    palette.colors = colors;
    return palette;
}

Palette<unsigned int> rampPalette(std::size_t n)
{
    Palette<unsigned int> palette;
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = static_cast<unsigned int>(i);
        // Each channel is masked to 16 bits; i = 1 gives (257, 7932, 65504).
        palette.addColor((v * 257u) & 0xFFFF, (v * 7919u + 13u) & 0xFFFF, (65535u - v * 31u) & 0xFFFF, 65535);
    }
    return palette;
}

std::pair<std::string, std::string> describedErrorOf(const std::function<void()>& f)
{
    // Only DescribedException is caught; any other exception reaches the test.
    try {
        f();
    } catch (const DescribedException& e) {
        return { e.getTitle(), e.getMessage() };
    }
    return { "", "" };
}

std::string TempFolder::path(const std::string& name) const
{
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string file = path(name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string TempFolder::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace palettetest
