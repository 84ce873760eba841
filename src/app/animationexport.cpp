#include "app/animationexport.h"

#include "app/animationwriter.h"
#include "model/imageoperations.h"
#include "model/vximage.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <memory>

namespace
{

// Frame i of a GIF animation: every byte of the range moved i places towards
// start, through one table for the whole picture.
void rotateIndices(const VXImage& image, VXImage& frame, int start, int end, int i)
{
    std::array<uchar, 256> moved {};
    const int length = end - start + 1;
    for (int v = 0; v < 256; ++v)
        moved[static_cast<std::size_t>(v)]
            = static_cast<uchar>(v >= start && v <= end ? start + (v - start + i) % length : v);
    const QImage& source = *image.getQImage();
    QImage& target = *frame.getQImage();
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* out = target.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = moved[in[x]];
    }
}

// Moves the palette's entry at start to end and the entries after it down by one.
void rotatePalette(VXImage& frame, int start, int end)
{
    Palette<unsigned int> palette = frame.palette;
    auto first = palette.colors.begin() + start;
    std::rotate(first, first + 1, palette.colors.begin() + end + 1);
    frame.setPalette(palette);
}

} // namespace

int rotationFrameCount(int start, int end)
{
    return end >= start ? end - start + 1 : 0;
}

AnimationExportResult exportAnimation(AnimationWriter& writer, const VXImage& image, int start, int end,
    const std::function<bool(int)>& proceed)
{
    const bool indices = writer.writesIndices();
    start = std::max(start, 0);
    // A GIF frame holds bytes; a movie's rotation stays within the palette.
    end = std::min(end, indices ? 255 : static_cast<int>(image.palette.colors.size()) - 1);
    const int frames = rotationFrameCount(start, end);

    // The old file stays as it was rather than give way to part of a rotation.
    const auto stopped = [&writer, &proceed](int i) {
        if (proceed(i))
            return false;
        writer.discard();
        return true;
    };
    VXImage working(image);
    for (int i = 0; i < frames; ++i) {
        if (stopped(i))
            return AnimationExportResult::Cancelled;
        bool written = false;
        if (indices) {
            rotateIndices(image, working, start, end, i);
            written = writer.writeFrame(&working);
        } else {
            rotatePalette(working, start, end);
            const std::unique_ptr<VXImage> rgb(toRGB(&working));
            written = writer.writeFrame(rgb.get());
        }
        if (!written)
            return AnimationExportResult::Failed;
    }
    if (stopped(frames))
        return AnimationExportResult::Cancelled;
    return writer.close() ? AnimationExportResult::Finished : AnimationExportResult::Failed;
}
