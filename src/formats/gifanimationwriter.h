#pragma once
// Palette-rotation animations as endlessly looping GIF89a files.

#include "model/palette.h"

#include <QString>

#include <gif_lib.h>

class QImage;

/// Writes an animated GIF: open once, add the frames in order, close once.
class GifAnimationWriter
{
public:
    /// Starts the file (written beside the target, which it replaces on a
    /// successful close) with a width x height screen, the palette as global
    /// colour map and a NETSCAPE2.0 loop extension for endless looping; the
    /// second argument is ignored. Null on failure, with the system's reason
    /// (when it gave one) in reason when that is not null.
    static GifFileType* open(const Palette<unsigned int>& palette, int, int width, int height,
        const QString& fileName, QString* reason = nullptr);
    /// Appends an Indexed8 frame at (0, 0), shown for delay hundredths of a
    /// second (kept within 0..65535) and left in place. After a failure the
    /// animation is no longer kept by close, which gives the failure's reason.
    static bool addFrame(GifFileType* gif, const QImage& indexedFrame, int delay);
    /// Finishes the file and frees gif; true when every step succeeded and the
    /// file replaced the target. On failure the system's reason (when it gave
    /// one, also for a failed addFrame) goes into reason when that is not null.
    static bool close(GifFileType* gif, QString* reason = nullptr);
};
