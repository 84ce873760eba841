/*
 * Builds new images from an existing one: mirrors, quarter turns, index remapping after a palette
 * change, and conversions between the 8-bit indexed, 32-bit indexed, continuous and RGB modes.
 * Each function except hasTranslucentPixels returns a newly allocated VXImage, or null when an
 * input is missing or unusable. Buffers made here come from malloc or calloc and throw
 * std::bad_alloc on failure. 8-bit bytes sit in rows padded to 4 bytes, while 32-bit words and
 * floats are packed with a stride of width. Conversions that read colours go through the picture
 * and blend translucent pixels over SHOWN_BACKGROUND, so their results match what is displayed.
 */
#include "model/imageoperations.h"

#include "formats/mediancutpalette.h"
#include "model/fixedpalettes.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

// Which way turnImage moves pixels: ReverseRows flips top to bottom, ReverseColumns left to right.
enum class Turn { ReverseRows, ReverseColumns, Clockwise, CounterClockwise };

// The count is taken in size_t so that large sizes do not overflow int: 50000 x 50000 is 2.5e9,
// which is beyond INT_MAX.
size_t pixelCount(int width, int height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

template <typename T> T* allocatePixels(int width, int height)
{
    // At least one byte is requested, so an empty image still gets a non-null buffer; malloc(0)
    // may return null, which the check below would report as out of memory.
    void* buffer = std::malloc(std::max<size_t>(pixelCount(width, height) * sizeof(T), 1));
    if (!buffer)
        throw std::bad_alloc();
    return static_cast<T*>(buffer);
}

// Zeroed bytes for an 8-bit indexed image, in rows padded to 4 bytes as the
// picture holds them; the row length goes into stride.
uchar* allocateIndexed8(int width, int height, size_t& stride)
{
    // Width rounded up to a multiple of 4: width 5 gives stride 8, and width 8 stays 8.
    stride = (static_cast<size_t>(width) + 3) & ~size_t(3);
    // calloc also zeroes the padding, so rows written with only width bytes leave no undefined
    // bytes behind.
    auto* bytes
        = static_cast<uchar*>(std::calloc(std::max<size_t>(stride * static_cast<size_t>(height), 1), 1));
    if (!bytes)
        throw std::bad_alloc();
    return bytes;
}

// Moves every pixel of a w x h picture to its place in the turned one; only
// positions change, so colours, bytes, indices and floats come through as
// they were. Rotations go in square tiles, so that the scattered writes stay
// within a few cache lines.
template <typename T>
void turnPixels(const uchar* src, size_t srcStride, int w, int h, uchar* dst, size_t dstStride, Turn turn)
{
    // Bytes of pixels in a row without padding; only these are copied, so the destination's
    // padding keeps its zeroes.
    const size_t rowBytes = sizeof(T) * static_cast<size_t>(w);
    if (turn == Turn::ReverseRows || turn == Turn::ReverseColumns) {
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const T*>(src + srcStride * static_cast<size_t>(y));
            // ReverseRows moves source row y whole to row h - 1 - y; ReverseColumns keeps the row
            // in place and reverses its pixels.
            if (turn == Turn::ReverseRows)
                std::memcpy(dst + dstStride * static_cast<size_t>(h - 1 - y), row, rowBytes);
            else
                std::reverse_copy(
                    row, row + w, reinterpret_cast<T*>(dst + dstStride * static_cast<size_t>(y)));
        }
        return;
    }
    // Source row y becomes column h - 1 - y (clockwise) or column y
    // (counter-clockwise) of the result.
    const bool clockwise = turn == Turn::Clockwise;
    // 64 x 64 pixels per tile: the reads walk a tile's rows, and the writes land in at most 64
    // destination rows.
    constexpr int tile = 64;
    for (int top = 0; top < h; top += tile) {
        const int bottom = std::min(top + tile, h);
        for (int left = 0; left < w; left += tile) {
            const int right = std::min(left + tile, w);
            for (int y = top; y < bottom; ++y) {
                const auto* row = reinterpret_cast<const T*>(src + srcStride * static_cast<size_t>(y));
                uchar* column = dst + sizeof(T) * static_cast<size_t>(clockwise ? h - 1 - y : y);
                for (int x = left; x < right; ++x) {
                    // Example with w = 3 and h = 2: clockwise, pixel (x 0, y 0) goes to row 0,
                    // column 1, the top-right corner; counter-clockwise it goes to row 2, column
                    // 0, the bottom-left corner.
                    const size_t target = static_cast<size_t>(clockwise ? x : w - 1 - x);
                    *reinterpret_cast<T*>(column + dstStride * target) = row[x];
                }
            }
        }
    }
}

// The turned image keeps the mode, the palette at full precision and length,
// and the interpolation: a turn moves pixels and changes no colour.
VXImage* turnImage(const VXImage* image, Turn turn)
{
    if (!image)
        return nullptr;
    const int w = image->width;
    const int h = image->height;
    // Quarter turns swap width and height; mirrors keep them.
    const bool swapped = turn == Turn::Clockwise || turn == Turn::CounterClockwise;
    const int newWidth = swapped ? h : w;
    const int newHeight = swapped ? w : h;
    const QImage* picture = image->getQImage();
    VXImage* result = nullptr;
    // A mode not listed here leaves result null, so null is returned.
    switch (image->mode) {
    case VXImage::MODE_INDEXED_8BIT: {
        // The bytes live in the picture, in rows padded to 4 bytes.
        if (!picture || picture->isNull())
            return nullptr;
        size_t stride = 0;
        uchar* bytes = allocateIndexed8(newWidth, newHeight, stride);
        turnPixels<uchar>(
            picture->constBits(), static_cast<size_t>(picture->bytesPerLine()), w, h, bytes, stride, turn);
        // The source palette goes to the new image, so each byte still names the same colour.
        result = new VXImage(newWidth, newHeight, image->mode, bytes, image->palette);
        break;
    }
    case VXImage::MODE_RGB:
    case VXImage::MODE_INDEXED_32BIT:
    case VXImage::MODE_CONTINUOUS: {
        // RGB colours live in the picture, indices and floats in the raw buffer.
        const auto* src = static_cast<const uchar*>(image->data);
        size_t srcStride = static_cast<size_t>(w) * sizeof(quint32);
        if (!src && picture && !picture->isNull()) {
            src = picture->constBits();
            srcStride = static_cast<size_t>(picture->bytesPerLine());
        }
        if (!src)
            return nullptr;
        // The output is packed with stride newWidth * 4, which is the stride passed to turnPixels.
        auto* words = allocatePixels<quint32>(newWidth, newHeight);
        turnPixels<quint32>(src, srcStride, w, h, reinterpret_cast<uchar*>(words),
            static_cast<size_t>(newWidth) * sizeof(quint32), turn);
        result = new VXImage(newWidth, newHeight, image->mode, words, image->palette);
        break;
    }
    }
    // Interpolation is carried over, so the turned image is drawn the same way.
    if (result)
        result->setInterpolate(image->interpolate);
    return result;
}

// An index at or past the end of a table reads its last entry, as painting
// does; an empty table reads `empty`.
template <typename T> T clampedEntry(const std::vector<T>& table, size_t index, T empty)
{
    // Example: a table of 3 entries read at index 10 gives entry 2.
    if (table.empty())
        return empty;
    return table[std::min(index, table.size() - 1)];
}

// The opaque 0x00RRGGBB that each byte of an indexed 8-bit picture shows.
std::vector<unsigned int> shownColorsOfBytes(const Palette<unsigned int>& palette)
{
    // With an empty palette, every byte shows 0.
    const std::vector<unsigned int> list = palette.toRGBList();
    std::vector<unsigned int> shown(256);
    for (size_t b = 0; b < shown.size(); ++b)
        shown[b] = clampedEntry(list, b, 0u);
    return shown;
}

// The opaque colour a 0xAARRGGBB pixel shows over SHOWN_BACKGROUND, each channel rounded.
quint32 overShownBackground(quint32 pixel)
{
    const unsigned int alpha = qAlpha(pixel);
    // Most pictures are opaque, and the pixel loops that call this run over all of them.
    if (alpha == 255)
        return pixel;
    // Example: alpha 128, front 255, back 0 gives (32640 + 127) / 255 = 128; adding 127 rounds to
    // the nearest value instead of down.
    const auto channel = [alpha](unsigned int front, unsigned int back) {
        return (front * alpha + back * (255 - alpha) + 127) / 255;
    };
    // qRgb sets alpha to 255, so the result is always opaque.
    return qRgb(static_cast<int>(channel(qRed(pixel), qRed(SHOWN_BACKGROUND))),
        static_cast<int>(channel(qGreen(pixel), qGreen(SHOWN_BACKGROUND))),
        static_cast<int>(channel(qBlue(pixel), qBlue(SHOWN_BACKGROUND))));
}

// The picture in 0xAARRGGBB words: bytes through the colour table.
QImage argbPicture(const VXImage* image)
{
    const QImage* picture = image->getQImage();
    // Indexed8 bytes are converted through the picture's own colour table; other formats are
    // returned as they are.
    return picture->format() == QImage::Format_Indexed8 ? picture->convertToFormat(QImage::Format_ARGB32)
                                                        : *picture;
}

// The picture in 0xAARRGGBB words as it is shown: translucent pixels over SHOWN_BACKGROUND.
QImage shownPicture(const VXImage* image)
{
    // hasTranslucentPixels is true only for RGB pictures with an alpha channel, so the blended
    // copy below always holds 32-bit words.
    if (!hasTranslucentPixels(image))
        return argbPicture(image);
    // The blending works on a copy, leaving the image's own picture untouched.
    QImage shown = image->getQImage()->copy();
    // Qt tells of memory it could not get only by a null picture.
    if (shown.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < shown.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            row[x] = overShownBackground(row[x]);
    }
    return shown;
}

// Calls sink(x, y, r8 + g8 + b8) for every pixel shown by the image's picture.
template <typename Sink> bool forEachBrightness(const VXImage* image, Sink sink)
{
    const QImage* picture = image ? image->getQImage() : nullptr;
    if (!picture)
        return false;
    const bool indexed = picture->format() == QImage::Format_Indexed8;
    int sums[256] = {};
    // For bytes, each of the 256 sums is worked out once from the palette, so the pixel loop costs
    // one lookup per pixel.
    if (indexed) {
        const std::vector<unsigned int> shown = shownColorsOfBytes(image->palette);
        for (int b = 0; b < 256; ++b)
            sums[b] = qRed(shown[b]) + qGreen(shown[b]) + qBlue(shown[b]);
    }
    for (int y = 0; y < image->height; ++y) {
        const uchar* line = picture->constScanLine(y);
        if (indexed) {
            for (int x = 0; x < image->width; ++x)
                sink(x, y, sums[line[x]]);
        } else {
            const auto* row = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < image->width; ++x) {
                const QRgb shown = overShownBackground(row[x]);
                sink(x, y, qRed(shown) + qGreen(shown) + qBlue(shown));
            }
        }
    }
    // Returns false only when there is no picture, and then sink was never called.
    return true;
}

// A continuous value that paints `cell` of a palette of `entries` colours at
// about `fraction` of the way through it: the painting formula (value * n /
// 65535) inverted, then nudged by a few units in the last place when float
// rounding would leave the cell, so the unblended look survives the remap.
float continuousValueOf(int cell, float fraction, int entries)
{
    const float n = static_cast<float>(entries);
    // Example: cell 2, fraction 0.5, 4 entries gives 2.5 * 65535 / 4 = 40959.375, which paints
    // floor(2.5) = cell 2. The loops below step at most 8 units in the last place, up or down,
    // while float rounding still lands in the wrong cell.
    float value = (static_cast<float>(cell) + fraction) * 65535.0f / n;
    for (int step = 0; step < 8 && std::floor(value * n / 65535.0f) < cell; ++step)
        value = std::nextafter(value, 70000.0f);
    for (int step = 0; step < 8 && std::floor(value * n / 65535.0f) > cell; ++step)
        value = std::nextafter(value, -1.0f);
    return value;
}

VXImage* remapContinuous(
    const VXImage* image, const std::vector<int>& newIndexOfOld, const Palette<unsigned int>& newPalette)
{
    const auto* values = static_cast<const float*>(image->data);
    if (!values)
        return nullptr;
    const size_t count = pixelCount(image->width, image->height);
    auto* out = allocatePixels<float>(image->width, image->height);
    const int oldEntries = static_cast<int>(image->palette.colors.size());
    const int newEntries = static_cast<int>(newPalette.colors.size());
    // With no colours on either side there are no cells to map, so the values are copied
    // unchanged.
    if (oldEntries == 0 || newEntries == 0) {
        std::memcpy(out, values, count * sizeof(float));
    } else {
        for (size_t k = 0; k < count; ++k) {
            // The whole part of position is the old cell and its fraction is the place within it;
            // that fraction is kept in the new cell.
            const float position = VXImage::continuousPosition(values[k], oldEntries);
            const int cell = static_cast<int>(position);
            const size_t oldCell = static_cast<size_t>(cell);
            // Cells past the mapping, or mapped to a negative index, keep their value as it was.
            if (oldCell >= newIndexOfOld.size() || newIndexOfOld[oldCell] < 0) {
                out[k] = values[k];
                continue;
            }
            out[k]
                = continuousValueOf(newIndexOfOld[oldCell], position - static_cast<float>(cell), newEntries);
        }
    }
    // The result stays continuous and keeps the source's interpolation.
    VXImage* result = new VXImage(image->width, image->height, VXImage::MODE_CONTINUOUS, out, newPalette);
    result->setInterpolate(image->interpolate);
    return result;
}

} // namespace

// Reverses the order of the rows, top to bottom.
VXImage* mirrorHorizontally(const VXImage* image)
{
    return turnImage(image, Turn::ReverseRows);
}

// Reverses each row, left to right.
VXImage* mirrorVertically(const VXImage* image)
{
    return turnImage(image, Turn::ReverseColumns);
}

VXImage* rotateCW(const VXImage* image)
{
    return turnImage(image, Turn::Clockwise);
}

VXImage* rotateCCW(const VXImage* image)
{
    return turnImage(image, Turn::CounterClockwise);
}

VXImage* remapIndices(
    const VXImage* image, const std::vector<int>& newIndexOfOld, const Palette<unsigned int>& newPalette)
{
    if (!image)
        return nullptr;
    // An index with a non-negative entry in the mapping takes that entry; any other index,
    // including one past the mapping's end, is kept.
    const auto newIndex = [&newIndexOfOld](quint32 index) -> quint32 {
        if (index < newIndexOfOld.size() && newIndexOfOld[index] >= 0)
            return static_cast<quint32>(newIndexOfOld[index]);
        return index;
    };

    if (image->mode == VXImage::MODE_INDEXED_8BIT) {
        const QImage* picture = image->getQImage();
        if (!picture)
            return nullptr;
        // Only bytes that actually occur decide whether the result must be widened.
        bool used[256] = {};
        for (int y = 0; y < image->height; ++y) {
            const uchar* row = picture->constScanLine(y);
            for (int x = 0; x < image->width; ++x)
                used[row[x]] = true;
        }
        bool wide = false;
        for (quint32 b = 0; b < 256; ++b)
            wide = wide || (used[b] && newIndex(b) > 255);
        // Example: a used byte 7 mapped to 300 would be stored as 44 in a byte, so the image
        // becomes 32-bit indexed instead.
        if (wide) {
            // Keeping only the low byte would paint other colours: widen instead.
            auto* indices = allocatePixels<quint32>(image->width, image->height);
            for (int y = 0; y < image->height; ++y) {
                const uchar* row = picture->constScanLine(y);
                quint32* out = indices + static_cast<size_t>(y) * static_cast<size_t>(image->width);
                for (int x = 0; x < image->width; ++x)
                    out[x] = newIndex(row[x]);
            }
            return new VXImage(image->width, image->height, VXImage::MODE_INDEXED_32BIT, indices, newPalette);
        }
        uchar table[256];
        // Unused bytes keep their value, since their new index may exceed 255 and no pixel reads
        // them.
        for (quint32 b = 0; b < 256; ++b)
            table[b] = static_cast<uchar>(used[b] ? newIndex(b) : b);
        // The bytes of the copy are rewritten through the table, and then its palette is replaced.
        VXImage* copy = new VXImage(*image);
        QImage* copied = copy->getQImage();
        for (int y = 0; y < copy->height; ++y) {
            uchar* row = copied->scanLine(y);
            for (int x = 0; x < copy->width; ++x)
                row[x] = table[row[x]];
        }
        copy->setPalette(newPalette);
        return copy;
    }

    if (image->mode == VXImage::MODE_INDEXED_32BIT) {
        const auto* src = static_cast<const quint32*>(image->data);
        if (!src)
            return nullptr;
        const size_t count = pixelCount(image->width, image->height);
        auto* indices = allocatePixels<quint32>(image->width, image->height);
        // Each 32-bit index is mapped on its own; the result always stays 32-bit.
        for (size_t k = 0; k < count; ++k)
            indices[k] = newIndex(src[k]);
        return new VXImage(image->width, image->height, VXImage::MODE_INDEXED_32BIT, indices, newPalette);
    }

    if (image->mode == VXImage::MODE_CONTINUOUS)
        return remapContinuous(image, newIndexOfOld, newPalette);
    // Other modes, such as RGB, have no indices to remap, so null is returned.
    return nullptr;
}

VXImage* toContinuous(const VXImage* image)
{
    if (!image)
        return nullptr;
    const bool fromBytes = image->mode == VXImage::MODE_INDEXED_8BIT && image->getQImage();
    const bool fromIndices = image->mode == VXImage::MODE_INDEXED_32BIT && image->data;
    if (!fromBytes && !fromIndices)
        return nullptr;
    // Each index covers 65536 / entries of the continuous range and maps to its lower end: with
    // 256 entries, byte 3 becomes 768. An empty palette counts as one entry, giving a step of
    // 65536.
    const float step = 65536.0f / static_cast<float>(std::max<size_t>(image->palette.colors.size(), 1));
    auto* values = allocatePixels<float>(image->width, image->height);
    if (fromBytes) {
        for (int y = 0; y < image->height; ++y) {
            const uchar* row = image->getQImage()->constScanLine(y);
            float* out = values + static_cast<size_t>(y) * static_cast<size_t>(image->width);
            for (int x = 0; x < image->width; ++x)
                out[x] = static_cast<float>(row[x]) * step;
        }
    } else {
        const auto* src = static_cast<const quint32*>(image->data);
        const size_t count = pixelCount(image->width, image->height);
        for (size_t k = 0; k < count; ++k)
            values[k] = static_cast<float>(src[k]) * step;
    }
    return new VXImage(image->width, image->height, VXImage::MODE_CONTINUOUS, values, image->palette);
}

VXImage* toContinuousWithPalette(const VXImage* image, const Palette<unsigned int>& palette)
{
    if (!image || !image->getQImage())
        return nullptr;
    auto* values = allocatePixels<float>(image->width, image->height);
    const size_t width = static_cast<size_t>(image->width);
    // Brightness sums run from 0 to 765 and are scaled so that 765 (white) gives about 65535 (765
    // * 85.666664).
    forEachBrightness(image, [values, width](int x, int y, int sum) {
        values[static_cast<size_t>(y) * width + static_cast<size_t>(x)]
            = static_cast<float>(sum) * 85.666664f;
    });
    return new VXImage(image->width, image->height, VXImage::MODE_CONTINUOUS, values, palette);
}

VXImage* toIndexed32WithPalette(const VXImage* image, const Palette<unsigned int>& palette)
{
    if (!image || !image->getQImage())
        return nullptr;
    auto* indices = allocatePixels<quint32>(image->width, image->height);
    const size_t width = static_cast<size_t>(image->width);
    forEachBrightness(image, [indices, width](int x, int y, int sum) {
        // Index is the brightness sum itself, from 0 to 765.
        indices[static_cast<size_t>(y) * width + static_cast<size_t>(x)] = static_cast<quint32>(sum);
    });
    return new VXImage(image->width, image->height, VXImage::MODE_INDEXED_32BIT, indices, palette);
}

VXImage* toIndexed8WithPalette(const VXImage* image, const Palette<unsigned int>& palette)
{
    if (!image || !image->getQImage())
        return nullptr;
    size_t stride = 0;
    uchar* bytes = allocateIndexed8(image->width, image->height, stride);
    forEachBrightness(image, [bytes, stride](int x, int y, int sum) {
        // sum / 3 is the mean of the channels, from 0 to 255; the byte goes into the padded row
        // stride.
        bytes[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = static_cast<uchar>(sum / 3);
    });
    return new VXImage(image->width, image->height, VXImage::MODE_INDEXED_8BIT, bytes, palette);
}

VXImage* toIndexed32(const VXImage* image, int n)
{
    if (!image || !image->getQImage() || n < 1)
        return nullptr;
    const QImage picture = argbPicture(image);
    // The index is the low bits of the 0xAARRGGBB word: with n = 256 the mask is 0xFF, so the blue
    // byte becomes the index.
    const quint32 mask = static_cast<quint32>(n - 1);
    auto* indices = allocatePixels<quint32>(image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        quint32* out = indices + static_cast<size_t>(y) * static_cast<size_t>(image->width);
        for (int x = 0; x < image->width; ++x)
            out[x] = row[x] & mask;
    }
    // The new palette has n hues, one for each possible index when n is a power of two.
    return new VXImage(image->width, image->height, VXImage::MODE_INDEXED_32BIT, indices,
        createHueRotPalette(static_cast<unsigned int>(n)));
}

VXImage* toIndexed8(const VXImage* image)
{
    if (!image || !image->getQImage())
        return nullptr;
    // Translucent pixels are blended first, so that the median-cut palette and the conversion both
    // see the shown colours.
    const QImage picture = shownPicture(image);
    Palette<unsigned int> palette;
    // If the palette cannot be computed, no image is made and null is returned.
    if (!computeMedianCutPalette(picture, palette))
        return nullptr;
    // QImage's conversion picks each pixel's byte from the palette's colour table, and the image
    // is built from the converted picture.
    return new VXImage(new QImage(picture.convertToFormat(
        QImage::Format_Indexed8, paletteToColorTable(palette), Qt::ImageConversionFlags())));
}

bool hasTranslucentPixels(const VXImage* image)
{
    // Only RGB images count; any other mode, or a null image, gives false.
    const QImage* picture
        = image != nullptr && image->mode == VXImage::MODE_RGB ? image->getQImage() : nullptr;
    // A format without alpha cannot hold translucent pixels, so the scan is skipped.
    if (picture == nullptr || !picture->hasAlphaChannel())
        return false;
    for (int y = 0; y < picture->height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture->constScanLine(y));
        for (int x = 0; x < picture->width(); ++x) {
            // The first pixel with alpha below 255 ends the scan.
            if (qAlpha(row[x]) != 255)
                return true;
        }
    }
    return false;
}

VXImage* toRGB(const VXImage* image)
{
    if (!image || !image->getQImage())
        return nullptr;
    const QImage* picture = image->getQImage();
    const bool indexed = picture->format() == QImage::Format_Indexed8;
    const std::vector<unsigned int> shown
        = indexed ? shownColorsOfBytes(image->palette) : std::vector<unsigned int>();
    auto* pixels = allocatePixels<quint32>(image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        const uchar* line = picture->constScanLine(y);
        quint32* out = pixels + static_cast<size_t>(y) * static_cast<size_t>(image->width);
        if (indexed) {
            for (int x = 0; x < image->width; ++x)
                out[x] = 0xFF000000u | shown[line[x]];
        } else {
            const auto* row = reinterpret_cast<const quint32*>(line);
            for (int x = 0; x < image->width; ++x)
                out[x] = overShownBackground(row[x]);
        }
    }
    // The palette is kept, although RGB pixels no longer index it.
    return new VXImage(image->width, image->height, VXImage::MODE_RGB, pixels, image->palette);
}
