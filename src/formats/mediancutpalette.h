#pragma once
// Median-cut reduction of a true-colour picture to at most 256 colours with
// giflib's quantiser.

#include "model/palette.h"

class QImage;

/// Appends at most 256 colours (c * 256, alpha 65535) chosen by giflib's
/// median cut for the picture's pixels; false (nothing appended) when the
/// picture is empty or the quantiser fails.
bool computeMedianCutPalette(const QImage& image, Palette<unsigned int>& out);
