#pragma once

#include <QRgb>
#include <QVector>

template <typename T> class Palette;

/// Opaque Qt colour table of the palette's high bytes (0xFFRRGGBB per entry).
QVector<QRgb> paletteToColorTable(const Palette<unsigned int>& palette);

/// Palette of a Qt colour table: channels c * 256, alpha 65535, no attributes.
Palette<unsigned int> paletteFromColorTable(const QVector<QRgb>& table);
