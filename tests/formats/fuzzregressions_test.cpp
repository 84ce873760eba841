// Inputs the fuzz targets (tests/fuzz) once crashed or hung on, kept under
// tests/data/fuzz-regressions/<target>/ and fed to the same entry point here:
// each must load or be refused in the program's own words (or by its size), quickly.
#include "testsupport.h"

#include "formats/gifimage.h"
#include "formats/npyimage.h"
#include "formats/palettefile.h"
#include "formats/projectfile.h"
#include "model/imagetoolargeexception.h"
#include "model/vximage.h"
#include "utils/describedexception.h"

#include <QDir>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

void importAs(PaletteFormat format, const QString& file)
{
    try {
        importPalette(file.toStdString(), format);
    } catch (const DescribedException&) {
    }
}

TEST(FuzzRegressionTest, EveryKeptInputIsHandled)
{
    const std::pair<const char*, std::function<void(const QString&)>> targets[] = {
        { "fuzz_gif_image", [](const QString& f) { std::unique_ptr<QImage>(loadGifImage(f)); } },
        { "fuzz_npy_image", [](const QString& f) { std::unique_ptr<VXImage>(loadNpyImage(f)); } },
        { "fuzz_npz_image", [](const QString& f) { std::unique_ptr<VXImage>(loadNpzImage(f)); } },
        { "fuzz_palette_gimp", [](const QString& f) { importAs(PaletteFormat::Gimp, f); } },
        { "fuzz_palette_photoshop", [](const QString& f) { importAs(PaletteFormat::Photoshop, f); } },
        { "fuzz_palette_fractint", [](const QString& f) { importAs(PaletteFormat::Fractint, f); } },
        { "fuzz_palette_microsoft", [](const QString& f) { importAs(PaletteFormat::Microsoft, f); } },
        { "fuzz_palette_gif", [](const QString& f) { importAs(PaletteFormat::Gif, f); } },
        { "fuzz_palette_hextext", [](const QString& f) { importAs(PaletteFormat::HexText, f); } },
        { "fuzz_palette_hex", [](const QString& f) { importAs(PaletteFormat::Hex, f); } },
        { "fuzz_project_reader",
            [](const QString& f) {
                ProjectContents contents;
                std::unique_ptr<VXImage> image;
                ProjectFile::load(f, 16, contents, image);
            } },
    };
    const QDir root(vxtest::dataPath("fuzz-regressions"));
    QStringList known;
    for (const auto& target : targets) {
        known << QLatin1String(target.first);
        const QDir folder(root.filePath(QLatin1String(target.first)));
        for (const QString& name : folder.entryList(QDir::Files)) {
            SCOPED_TRACE(std::string(target.first) + "/" + name.toStdString());
            try {
                target.second(folder.filePath(name));
            } catch (const ImageTooLargeException&) {
                // Refused by its declared size, as the window reports it.
            }
        }
    }
    // A kept input in a folder of no target would never be run.
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(known.contains(folder)) << folder.toStdString();
}

} // namespace
