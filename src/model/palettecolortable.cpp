/*
 * Converts between Palette's 16-bit channels and Qt's 8-bit opaque colour tables, optionally
 * padding a table so an indexed picture has a colour for every byte it holds.
 */
#include "model/palettecolortable.h"

#include "model/palette.h"

QVector<QRgb> paletteToColorTable(const Palette<unsigned int>& palette)
{
    QVector<QRgb> table;
    table.reserve(static_cast<int>(palette.colors.size()));
    // Display colours are always opaque, whatever the palette's alpha.
    for (const RGBAColor<unsigned int>& c : palette.colors)
        table.append(
            qRgb(static_cast<int>(c.r >> 8), static_cast<int>(c.g >> 8), static_cast<int>(c.b >> 8)));
    return table;
}

QVector<QRgb> paletteToColorTable(const Palette<unsigned int>& palette, int minimumSize)
{
    QVector<QRgb> table = paletteToColorTable(palette);
    if (table.size() < minimumSize) {
        // Example: a 3-entry palette with minimumSize 5 gives entries 3 and 4 equal to entry 2.
        const QRgb last = table.isEmpty() ? qRgb(0, 0, 0) : table.constLast();
        table.reserve(minimumSize);
        while (table.size() < minimumSize)
            table.append(last);
    }
    return table;
}

Palette<unsigned int> paletteFromColorTable(const QVector<QRgb>& table)
{
    Palette<unsigned int> palette;
    palette.colors.reserve(static_cast<std::size_t>(table.size()));
    for (const QRgb rgb : table)
        palette.addColor(static_cast<unsigned int>(qRed(rgb)) << 8,
            static_cast<unsigned int>(qGreen(rgb)) << 8, static_cast<unsigned int>(qBlue(rgb)) << 8, 65535u);
    return palette;
}
