#include "img_manip/quantization_algorithmfixedsize.h"

#include "img_manip/qa_octree.h"
#include "quantizetestsupport.h"
#include "testsupport.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

std::vector<unsigned int> quantize(VXImage* image, int algorithm, int size)
{
    return qtest::colorsOf(Quantization_AlgorithmFixedSize(size, algorithm).quantize(image));
}

// Palettes of the deterministic algorithms against a separate per-pixel
// Python implementation (tests/data/quantize/make_reference_palettes.py).
TEST(Quantization_AlgorithmFixedSize, MatchesTheReferencePalettes)
{
    auto* picture = new QImage(vxtest::dataPath("quantize/clusters.png"));
    ASSERT_FALSE(picture->isNull());
    *picture = picture->convertToFormat(QImage::Format_ARGB32);
    VXImage image(picture);

    QFile file(vxtest::dataPath("quantize/reference_palettes.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int lines = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        ++lines;
        const int algorithm = fields[0].toInt();
        const int size = fields[1].toInt();
        SCOPED_TRACE("algorithm " + std::to_string(algorithm) + " size " + std::to_string(size));
        std::vector<unsigned int> expected;
        for (int i = 2; i < fields.size(); ++i)
            expected.push_back(fields[i].toUInt(nullptr, 16));
        EXPECT_EQ(quantize(&image, algorithm, size), expected);
    }
    EXPECT_EQ(lines, 16);
}

// One colour: median cut, popularity, Wu, distinct HSV and octree give it
// once, uniform gives 256 entries and NeuQuant size entries.
// The octree is fed the image's colour histogram; the palette is the one that
// feeding it every pixel gives.
TEST(Quantization_AlgorithmFixedSize, OctreeGivesThePaletteOfEveryPixelFedAlone)
{
    auto* picture = new QImage(vxtest::dataPath("quantize/clusters.png"));
    ASSERT_FALSE(picture->isNull());
    *picture = picture->convertToFormat(QImage::Format_ARGB32);
    VXImage image(picture);
    for (int size : { 1, 5, 16, 64, 256 }) {
        SCOPED_TRACE(size);
        QA_Octree<char> tree;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                tree.addColor(picture->pixel(x, y));
        tree.setSize(size);
        Palette<unsigned int> expected;
        tree.getPalette(expected);
        EXPECT_EQ(quantize(&image, 4, size), qtest::colorsOf(expected));
    }
}

TEST(Quantization_AlgorithmFixedSize, OneColourImage)
{
    const unsigned int color = 0x3C78B4;
    auto image = qtest::rgbImage(5, 4, std::vector<unsigned int>(20, color));
    struct Case {
        const char* name;
        int algorithm;
        size_t entries;
    };
    const Case cases[] = { { "MedianCut", 0, 1 }, { "Popularity", 1, 1 }, { "Wu", 2, 1 },
        { "DistinctHSV", 3, 1 }, { "Octree", 4, 1 }, { "NeuQuant", 5, 16 }, { "Uniform", 6, 256 } };
    std::srand(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned int> out = quantize(image.get(), c.algorithm, 16);
        ASSERT_EQ(out.size(), c.entries);
        if (c.algorithm != 5 && c.algorithm != 6) {
            EXPECT_EQ(out.front(), color);
        }
    }
}

TEST(Quantization_AlgorithmFixedSize, DeterministicAlgorithmsRepeatTheirPalette)
{
    std::vector<unsigned int> pixels;
    for (unsigned int i = 0; i < 400; ++i)
        pixels.push_back((i * 2654435761u) & 0xFFFFFFu);
    auto image = qtest::rgbImage(20, 20, pixels);
    for (int algorithm : { 0, 1, 2, 4, 6 }) {
        SCOPED_TRACE(algorithm);
        EXPECT_EQ(quantize(image.get(), algorithm, 12), quantize(image.get(), algorithm, 12));
    }
}

TEST(Quantization_AlgorithmFixedSize, UnknownAlgorithmIsMedianCut)
{
    auto image = qtest::rgbImage(2, 2, { 0x102030, 0x102030, 0x405060, 0xA0B0C0 });
    for (int algorithm : { -1, 7, 99 }) {
        EXPECT_EQ(quantize(image.get(), algorithm, 2), quantize(image.get(), 0, 2)) << algorithm;
    }
}

// Indexed 8-bit images are quantised from their palette's 8-bit colours:
// entries with the same high bytes are one colour, and a byte past the
// palette's end stands for its last entry.
TEST(Quantization_AlgorithmFixedSize, IndexedImagesUseTheirPaletteColours)
{
    Palette<unsigned int> palette;
    palette.addColor(0x1200, 0x3400, 0x5600, 65535);
    palette.addColor(0x12FF, 0x34FF, 0x56FF, 65535); // same 8-bit colour as entry 0
    palette.addColor(0xC800, 0x0000, 0x0000, 65535);
    auto sameColour = qtest::indexed8Image(2, 1, { 0, 1 }, palette);
    EXPECT_EQ(quantize(sameColour.get(), 0, 8), (std::vector<unsigned int> { 0x123456 }));

    auto pastTheEnd = qtest::indexed8Image(2, 1, { 2, 200 }, palette);
    EXPECT_EQ(quantize(pastTheEnd.get(), 0, 8), (std::vector<unsigned int> { 0xC80000 }));
}

TEST(Quantization_AlgorithmFixedSize, EmptyImageGivesAtMostFixedPalettes)
{
    auto image = qtest::rgbImage(0, 0, {});
    std::srand(7);
    for (int algorithm = 0; algorithm <= 6; ++algorithm) {
        SCOPED_TRACE(algorithm);
        const std::vector<unsigned int> out = quantize(image.get(), algorithm, 8);
        // uniform and NeuQuant give their fixed entries, Wu one black box, the rest nothing
        const size_t expected = algorithm == 6 ? 256 : algorithm == 5 ? 8 : algorithm == 2 ? 1 : 0;
        EXPECT_EQ(out.size(), expected);
    }
}

} // namespace
