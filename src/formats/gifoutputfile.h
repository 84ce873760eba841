#pragma once

#include "model/palette.h"
#include "utils/replacingfile.h"

#include <QString>

#include <gif_lib.h>

class QImage;

/// A GIF file being written through giflib into a temporary file beside the
/// target; the target is replaced only when every step succeeded. The giflib
/// handle's user data points to it, so each handle carries its own state.
class GifOutputFile
{
public:
    /// Entries of the global colour map for a palette: its size when that is a
    /// power of two from 2 to 256, 256 for larger powers of two (the first 256
    /// colours), 0 when the palette cannot be written.
    static int colorMapSize(const Palette<unsigned int>& palette);
    /// Whether frame can be written to a screen of width x height with
    /// colorCount colours: an Indexed8 picture of 1..65535 pixels a side
    /// within the screen whose every index is below colorCount.
    static bool isWritableFrame(const QImage& frame, int colorCount, int width, int height);
    /// Opens the temporary file, writes the signature (GIF89a when gif89) and
    /// a screen descriptor of width x height, colour resolution 8, background
    /// 0 and the palette's colour map; null on any failure, with the system's
    /// reason (when it gave one) in reason when that is not null.
    static GifFileType* open(const QString& fileName, const Palette<unsigned int>& palette, int width,
        int height, bool gif89, QString* reason = nullptr);
    /// Writes an image descriptor at (0, 0) of the frame's size without local
    /// map and the frame's rows; false (and the file marked failed) on error.
    static bool putImage(GifFileType* gif, const QImage& frame);
    /// Marks the file failed, so close discards it.
    static void markFailed(GifFileType* gif);
    /// Writes the trailer and frees gif; the target is replaced when nothing
    /// failed. True on success; on failure the system's reason (when it gave
    /// one) goes into reason when that is not null.
    static bool close(GifFileType* gif, QString* reason = nullptr);

private:
    explicit GifOutputFile(const QString& fileName);
    static int write(GifFileType* gif, const GifByteType* bytes, int length);

    ReplacingFile m_file; ///< temporary file beside the target
};
