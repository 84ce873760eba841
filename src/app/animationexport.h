#pragma once
// The frames of a palette-rotation animation and the loop that writes them,
// free of widgets so that tests and benchmarks drive it directly.

#include <functional>

class AnimationWriter;
class VXImage;

/// How an animation export ended.
enum class AnimationExportResult {
    Finished, ///< every frame written and the file closed
    Cancelled, ///< stopped before a frame or the finishing; the unfinished file was dropped
    Failed ///< a frame or the closing failed; the writer's error says which
};

/// Writes the rotation of image's palette indices start..end (end - start frames; none when end
/// <= start) through the open writer, then closes it; a cancelled export discards it instead, so
/// the destination keeps what it held. For GIF the range
/// ends at 255 at most and frame i shows every index of the range moved i places towards start;
/// movie frames are RGB pictures of the image with its palette rotated i + 1 places (the range
/// ends at the palette's last entry at most). proceed(i) runs before frame i, and proceed(frames)
/// once more before the file is finished, which cannot be stopped; false cancels.
AnimationExportResult exportAnimation(AnimationWriter& writer, const VXImage& image, int start, int end,
    const std::function<bool(int)>& proceed);
