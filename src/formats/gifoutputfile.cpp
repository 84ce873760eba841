#include "formats/gifoutputfile.h"

#include <QImage>

#include <cstring>
#include <vector>

namespace
{

// GIF stores sizes as 16-bit numbers.
constexpr int kMaxSide = 65535;

} // namespace

GifOutputFile::GifOutputFile(const QString& fileName)
    : m_file(fileName)
{
}

int GifOutputFile::colorMapSize(const Palette<unsigned int>& palette)
{
    const std::size_t size = palette.colors.size();
    if (size < 2 || (size & (size - 1)) != 0)
        return 0;
    // giflib 5.2 writes a map of more than 256 entries into a file it cannot
    // read back, so larger palettes give their first 256 colours.
    return size > 256 ? 256 : static_cast<int>(size);
}

bool GifOutputFile::isWritableFrame(const QImage& frame, int colorCount, int width, int height)
{
    if (frame.isNull() || frame.format() != QImage::Format_Indexed8 || frame.width() > width
        || frame.height() > height || frame.width() > kMaxSide || frame.height() > kMaxSide)
        return false;
    if (colorCount >= 256)
        return true;
    // giflib masks each index to the map's bit depth, which would silently
    // change pixels that lie past the palette.
    for (int y = 0; y < frame.height(); ++y) {
        const uchar* row = frame.constScanLine(y);
        for (int x = 0; x < frame.width(); ++x) {
            if (row[x] >= colorCount)
                return false;
        }
    }
    return true;
}

int GifOutputFile::write(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<GifOutputFile*>(gif->UserData);
    // A failed write marks the file failed, so close discards it.
    return out->m_file.append(bytes, length) ? length : 0;
}

GifFileType* GifOutputFile::open(const QString& fileName, const Palette<unsigned int>& palette, int width,
    int height, bool gif89, QString* reason)
{
    const int colorCount = colorMapSize(palette);
    if (colorCount == 0 || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    auto* out = new GifOutputFile(fileName);
    if (!out->m_file.open(QIODevice::WriteOnly)) {
        if (reason != nullptr)
            *reason = out->m_file.failureReason();
        delete out;
        return nullptr;
    }
    int error = 0;
    GifFileType* gif = EGifOpen(out, &GifOutputFile::write, &error);
    if (!gif) {
        delete out;
        return nullptr;
    }
    std::vector<GifColorType> colors(static_cast<std::size_t>(colorCount));
    for (int i = 0; i < colorCount; ++i) {
        const RGBAColor<unsigned int>& c = palette.colors[static_cast<std::size_t>(i)];
        colors[static_cast<std::size_t>(i)] = GifColorType { static_cast<GifByteType>(c.r >> 8),
            static_cast<GifByteType>(c.g >> 8), static_cast<GifByteType>(c.b >> 8) };
    }
    // giflib copies the map into the handle, so ours is freed at once and no
    // map outlives the call.
    ColorMapObject* map = GifMakeMapObject(colorCount, colors.data());
    EGifSetGifVersion(gif, gif89);
    const bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!ok) {
        markFailed(gif);
        close(gif, reason);
        return nullptr;
    }
    return gif;
}

bool GifOutputFile::putImage(GifFileType* gif, const QImage& frame)
{
    if (!gif)
        return false;
    if (!isWritableFrame(frame, gif->SColorMap->ColorCount, gif->SWidth, gif->SHeight)
        || EGifPutImageDesc(gif, 0, 0, frame.width(), frame.height(), false, nullptr) != GIF_OK) {
        markFailed(gif);
        return false;
    }
    // EGifPutLine masks the line it is given in place: it gets a copy, never
    // the picture's own scan line.
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width()));
    for (int y = 0; y < frame.height(); ++y) {
        std::memcpy(line.data(), frame.constScanLine(y), line.size());
        if (EGifPutLine(gif, line.data(), frame.width()) != GIF_OK) {
            markFailed(gif);
            return false;
        }
    }
    return true;
}

void GifOutputFile::markFailed(GifFileType* gif)
{
    static_cast<GifOutputFile*>(gif->UserData)->m_file.markFailed();
}

bool GifOutputFile::close(GifFileType* gif, QString* reason)
{
    if (!gif)
        return false;
    auto* out = static_cast<GifOutputFile*>(gif->UserData);
    int error = 0;
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    // Without commit the temporary file is dropped and the old file stays.
    const bool ok = closed && out->m_file.commit();
    if (!ok && reason != nullptr)
        *reason = out->m_file.failureReason();
    delete out;
    return ok;
}
