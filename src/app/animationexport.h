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

/// Frames of a rotation over the indices start..end: one for each of its end - start + 1
/// positions, so that the last frame leads to the first by one step; none when end < start.
int rotationFrameCount(int start, int end);

/// Writes the rotation of image's palette indices start..end (rotationFrameCount frames) through
/// the open writer, then closes it; a cancelled export discards it instead, so the destination
/// keeps what it held. For GIF the range ends at 255 at most and frame i shows every index of the
/// range moved i places towards start; movie frames are RGB pictures of the image with its
/// palette rotated i + 1 places (the range ends at the palette's last entry at most), the last
/// one showing the palette as it is. proceed(i) runs before frame i, and proceed(frames) once
/// more before the file is finished, which cannot be stopped; false cancels.
AnimationExportResult exportAnimation(AnimationWriter& writer, const VXImage& image, int start, int end,
    const std::function<bool(int)>& proceed);
