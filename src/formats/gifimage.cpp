/*
 * Reads the first image of a GIF into an Indexed8 QImage through giflib's decoder, and writes
 * single images through GifOutputFile. loadGifImage reads from a QIODevice through readFromDevice,
 * skips extensions up to the first image descriptor, checks the screen size, builds the colour
 * table and then copies the decoded rows. saveGifImage checks the palette and picture before any
 * file is opened. gifColorMapPalette pads a palette to a power of two that covers every index a
 * picture uses.
 */
#include "formats/gifimage.h"

#include "formats/gifoutputfile.h"
#include "model/imagesizelimit.h"
#include "utils/pathutils.h"

#include <QFile>
#include <QIODevice>
#include <QImage>

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{

// giflib's read callback: UserData is the device given to DGifOpen, and a read error of -1 is
// reported as 0 bytes read.
int readFromDevice(GifFileType* gif, GifByteType* bytes, int length)
{
    const qint64 got = static_cast<QIODevice*>(gif->UserData)->read(reinterpret_cast<char*>(bytes), length);
    return got < 0 ? 0 : static_cast<int>(got);
}

// Lets a unique_ptr close the decoder on every early return; the close error code is dropped on
// this path.
struct GifDecoderCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

using GifDecoder = std::unique_ptr<GifFileType, GifDecoderCloser>;

// Skips extensions up to the first image descriptor; false at the end of the
// file or on an error.
bool seekFirstImage(GifFileType* gif)
{
    // Each pass reads one record; an extension's sub-blocks must be read to the end, marked by a
    // null block, before the next record type can be read.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) == GIF_OK;
        // A terminator or any other record before an image means the file has no image.
        if (type != EXTENSION_RECORD_TYPE)
            return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
        }
    }
}

QVector<QRgb> colorTable(const GifFileType* gif)
{
    // A local colour map takes precedence over the global one.
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    QVector<QRgb> table;
    if (map) {
        for (int i = 0; i < map->ColorCount; ++i)
            table.append(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    } else {
        // A GIF may leave the colours to the viewer; grays keep the indices visible.
        for (int i = 0; i < 256; ++i)
            table.append(qRgb(i, i, i));
    }
    return table;
}

// Decodes the first image's rows and copies the part that overlaps the
// screen; the picture was filled with index 0 before.
bool readRaster(GifFileType* gif, QImage& image, int colorCount)
{
    const GifImageDesc& desc = gif->Image;
    // A zero-size image decodes nothing, so the screen stays filled with index 0.
    if (desc.Width <= 0 || desc.Height <= 0)
        return true;
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    // Only the columns inside the screen are copied: with screen width 100, Left 90 and Width 30
    // this gives 10, and with Left 120 it gives 0.
    const int copyWidth = std::clamp(image.width() - desc.Left, 0, desc.Width);
    auto copyRow = [&](int y) {
        const int screenRow = desc.Top + y;
        if (screenRow >= image.height() || copyWidth == 0)
            return;
        uchar* out = image.scanLine(screenRow) + desc.Left;
        for (int x = 0; x < copyWidth; ++x)
            out[x] = line[static_cast<std::size_t>(x)] < colorCount ? line[static_cast<std::size_t>(x)] : 0;
    };
    // An interlaced image delivers its rows in four passes (every 8th row from 0, every 8th from
    // 4, every 4th from 2, every 2nd from 1). For height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5,
    // 7, 9. Each row is placed at its real y, and every row is decoded because the passes
    // interleave.
    if (desc.Interlace) {
        static const int starts[] = { 0, 4, 2, 1 };
        static const int steps[] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = starts[pass]; y < desc.Height; y += steps[pass]) {
                if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
                    return false;
                copyRow(y);
            }
        }
        return true;
    }
    // Rows below the screen are never shown; we stop decoding there.
    const int rows = std::min(desc.Height, image.height() - std::min(desc.Top, image.height()));
    for (int y = 0; y < rows; ++y) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
            return false;
        copyRow(y);
    }
    return true;
}

} // namespace

QImage* loadGifImage(QIODevice& device)
{
    int error = 0;
    // The unique_ptr closes the decoder on each early return below.
    GifDecoder gif(DGifOpen(&device, readFromDevice, &error));
    if (!gif || !seekFirstImage(gif.get()))
        return nullptr;
    // A 40-byte file may declare a screen of 4 gigapixels.
    checkImageSize(static_cast<std::uint64_t>(std::max(gif->SWidth, 0)),
        static_cast<std::uint64_t>(std::max(gif->SHeight, 0)));
    // The QImage is null when the allocation fails.
    auto image = std::make_unique<QImage>(gif->SWidth, gif->SHeight, QImage::Format_Indexed8);
    if (image->isNull())
        return nullptr;
    const QVector<QRgb> table = colorTable(gif.get());
    image->setColorTable(table);
    // Index 0 fills the whole screen first, so any part the image does not cover is 0.
    image->fill(0);
    if (!readRaster(gif.get(), *image, table.size()))
        return nullptr;
    // Ownership is released because DGifCloseFile frees the handle itself, and a failed close
    // rejects the picture.
    if (DGifCloseFile(gif.release(), &error) == GIF_ERROR)
        return nullptr;
    // The caller owns the returned picture.
    return image.release();
}

QImage* loadGifImage(const QString& fileName)
{
    QFile file(fileName);
    // Paths that are not regular files are refused before they are opened.
    if (!isRegularFile(fileName) || !file.open(QIODevice::ReadOnly))
        return nullptr;
    return loadGifImage(file);
}

bool saveGifImage(
    const QImage& image, const Palette<unsigned int>& palette, const QString& fileName, QString* reason)
{
    // Everything is checked before the file is touched.
    const int colorCount = GifOutputFile::colorMapSize(palette);
    // These checks run before open, so a refused picture creates no file.
    if (colorCount == 0 || !GifOutputFile::isWritableFrame(image, colorCount, image.width(), image.height()))
        return false;
    GifFileType* gif = GifOutputFile::open(fileName, palette, image.width(), image.height(), false, reason);
    if (!gif)
        return false;
    const bool written = GifOutputFile::putImage(gif, image);
    // close runs first so it always frees the handle; when putImage failed it had marked the file
    // failed, so close discards it.
    return GifOutputFile::close(gif, reason) && written;
}

Palette<unsigned int> gifColorMapPalette(const QImage& picture, const Palette<unsigned int>& palette)
{
    int largest = 0;
    // The width test keeps max_element off an empty row.
    for (int y = 0; y < picture.height() && picture.width() > 0; ++y) {
        const uchar* row = picture.constScanLine(y);
        largest = std::max<int>(largest, *std::max_element(row, row + picture.width()));
    }
    // A palette of 5 colours in a picture whose largest index is 9 needs 10 entries, so size grows
    // 2, 4, 8, 16; an empty palette with an all-zero picture gives 2.
    const std::size_t needed = std::max<std::size_t>({ palette.colors.size(), std::size_t(largest) + 1, 2 });
    std::size_t size = 2;
    while (size < needed)
        size *= 2;
    Palette<unsigned int> map = palette;
    const RGBAColor<unsigned int> filler
        = palette.colors.empty() ? RGBAColor<unsigned int>(0, 0, 0, 65535) : palette.colors.back();
    map.colors.resize(size, filler);
    return map;
}
