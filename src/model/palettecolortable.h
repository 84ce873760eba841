#pragma once

#include <QRgb>
#include <QVector>

template <typename T> class Palette;

/// Opaque Qt colour table of the palette's high bytes (0xFFRRGGBB per entry).
QVector<QRgb> paletteToColorTable(const Palette<unsigned int>& palette);

/// The same table grown to at least minimumSize entries: the added ones repeat
/// the last colour, or are opaque black for an empty palette.
QVector<QRgb> paletteToColorTable(const Palette<unsigned int>& palette, int minimumSize);

/// Palette of a Qt colour table: channels c * 256, alpha 65535, no attributes.
Palette<unsigned int> paletteFromColorTable(const QVector<QRgb>& table);
