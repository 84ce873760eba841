#pragma once
// Shared by the palette manipulation tests: the reference tables made by
// tools/make_pal_manip_reference.py, and comparing palettes channel by channel.

#include "model/palette.h"
#include "testsupport.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace palmaniptest
{

using Color = RGBAColor<unsigned int>;

/// One reference table: its input palette and its case lines split at commas.
struct ReferenceTable {
    Palette<unsigned int> palette;
    std::vector<QStringList> rows;
};

/// Reads tests/data/pal_manip/<name>; fails the test when the file is missing or has no cases.
inline ReferenceTable loadReference(const QString& name)
{
    ReferenceTable table;
    for (const QStringList& fields : vxtest::readTable(QStringLiteral("pal_manip/") + name)) {
        if (fields[0] == QLatin1String("palette"))
            table.palette.addColor(
                fields[1].toUInt(), fields[2].toUInt(), fields[3].toUInt(), fields[4].toUInt());
        else
            table.rows.push_back(fields);
    }
    EXPECT_FALSE(table.rows.empty()) << name.toStdString();
    return table;
}

/// count colours of channels values each (3: r, g, b; alpha 65535) from fields[first] on.
inline std::vector<Color> colorsFrom(const QStringList& fields, int first, int count, int channels = 4)
{
    std::vector<Color> colors;
    for (int i = 0; i < count; ++i) {
        const int at = first + i * channels;
        colors.emplace_back(fields[at].toUInt(), fields[at + 1].toUInt(), fields[at + 2].toUInt(),
            channels == 4 ? fields[at + 3].toUInt() : 65535u);
    }
    return colors;
}

/// Every channel of every entry within tolerance; checkAlpha false leaves alpha out.
inline void expectNear(const std::vector<Color>& actual, const std::vector<Color>& expected,
    unsigned int tolerance, bool checkAlpha = true)
{
    ASSERT_EQ(actual.size(), expected.size());
    const auto near = [tolerance](unsigned int a, unsigned int b) {
        return static_cast<unsigned int>(std::abs(static_cast<int>(a) - static_cast<int>(b))) <= tolerance;
    };
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Color& a = actual[i];
        const Color& e = expected[i];
        EXPECT_TRUE(near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b) && (!checkAlpha || near(a.a, e.a)))
            << "entry " << i << ": (" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") expected ("
            << e.r << ", " << e.g << ", " << e.b << ", " << e.a << ")";
    }
}

/// Four entries with distinct alphas, low bytes that matter and a name.
inline Palette<unsigned int> fourEntries()
{
    Palette<unsigned int> palette;
    palette.addColor(0x1234, 0x5678, 0x9abc, 0xffff);
    palette.addColor(0xfedc, 0x0123, 0x8000, 0x4321);
    palette.addColor(0x0000, 0xffff, 0x7f7f, 0x0000);
    palette.addColor(0x8888, 0x4444, 0xcccc, 0x9999);
    palette.setAttribute(ATTRIBUTE_NAME, "four");
    return palette;
}

/// A palette of count entries spread over the RGB cube with varying alphas.
inline Palette<unsigned int> spreadPalette(int count)
{
    Palette<unsigned int> palette;
    for (int i = 0; i < count; ++i) {
        const unsigned int k = static_cast<unsigned int>(i);
        palette.addColor((k * 40503u) % 65536u, (k * 12289u + 999u) % 65536u, (k * 769u + 31000u) % 65536u,
            65535u - (k * 97u) % 4096u);
    }
    return palette;
}

} // namespace palmaniptest
