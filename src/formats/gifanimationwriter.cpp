/*
 * Writes endlessly looping animated GIFs on top of GifOutputFile. open starts a GIF89a file and
 * adds the loop application extension, addFrame puts a graphic control extension before each
 * frame's image, and close hands the handle back to GifOutputFile. Calls must go open, then
 * addFrame for each frame in order, then close once. Any failed step marks the file failed, so
 * close drops the temporary file and leaves the target as it was.
 */
#include "formats/gifanimationwriter.h"

#include "formats/gifoutputfile.h"

#include <QImage>

#include <algorithm>

GifFileType* GifAnimationWriter::open(const Palette<unsigned int>& palette, int, int width, int height,
    const QString& fileName, QString* reason)
{
    // Extensions need the GIF89a signature.
    GifFileType* gif = GifOutputFile::open(fileName, palette, width, height, true, reason);
    if (!gif)
        return nullptr;
    static const unsigned char loopForever[3] = { 1, 0, 0 };
    // The four calls must all succeed in this order, because the leader, the two sub-blocks and
    // the trailer together form one application extension.
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK
        || EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_OK
        || EGifPutExtensionBlock(gif, sizeof loopForever, loopForever) != GIF_OK
        || EGifPutExtensionTrailer(gif) != GIF_OK) {
        // Marking the file failed before close makes close discard the temporary file and report
        // the reason, so a half-written header never replaces the target.
        GifOutputFile::markFailed(gif);
        GifOutputFile::close(gif, reason);
        return nullptr;
    }
    return gif;
}

bool GifAnimationWriter::addFrame(GifFileType* gif, const QImage& indexedFrame, int delay)
{
    if (!gif)
        return false;
    // The frame is checked before its control extension is written, so a refused frame adds no
    // stray extension block.
    if (!GifOutputFile::isWritableFrame(
            indexedFrame, gif->SColorMap->ColorCount, gif->SWidth, gif->SHeight)) {
        GifOutputFile::markFailed(gif);
        return false;
    }
    // Disposal 1 (leave in place), no transparency, no user input; the
    // transparent index 0xFF has no effect while its flag is off.
    const int hundredths = std::clamp(delay, 0, 0xFFFF);
    // The delay is stored low byte first: 300 hundredths gives 44 and 1, and a delay of -5 becomes
    // 0.
    const unsigned char control[4] = { 0x04, static_cast<unsigned char>(hundredths & 0xFF),
        static_cast<unsigned char>(hundredths >> 8), 0xFF };
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) != GIF_OK) {
        GifOutputFile::markFailed(gif);
        return false;
    }
    return GifOutputFile::putImage(gif, indexedFrame);
}

bool GifAnimationWriter::close(GifFileType* gif, QString* reason)
{
    return GifOutputFile::close(gif, reason);
}
