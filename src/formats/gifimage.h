#pragma once
// Single GIF images through giflib.

#include "model/palette.h"

#include <QString>

class QImage;
class QIODevice;

/// The first image of a GIF file as a new Format_Indexed8 picture of the
/// logical screen's size; null on any failure. A screen beyond
/// MAX_IMAGE_PIXELS throws ImageTooLargeException before anything is decoded.
QImage* loadGifImage(const QString& fileName);

/// As loadGifImage(fileName), reading from a device. The first image is
/// copied where it overlaps the screen, the rest of the screen is index 0;
/// its local colour map, else the global one, else 256 grays is the colour
/// table, and indices past the table become 0.
QImage* loadGifImage(QIODevice& device);

/// Writes an Indexed8 picture with the palette as its colour table (a power
/// of two of 2 or more entries, the first 256 of larger ones). False, and any
/// existing file left as it was, when the palette or the picture cannot be
/// written (indices past the palette included) or writing fails; the system's
/// reason for a failed write then goes into reason when that is not null.
bool saveGifImage(const QImage& image, const Palette<unsigned int>& palette, const QString& fileName,
    QString* reason = nullptr);

/// The palette as a colour map for an Indexed8 picture: grown to a power of
/// two of at least 2 entries that also covers every index the picture uses.
/// The added entries repeat the last colour (black for an empty palette),
/// which is how the window shows indices past a palette's end.
Palette<unsigned int> gifColorMapPalette(const QImage& picture, const Palette<unsigned int>& palette);
