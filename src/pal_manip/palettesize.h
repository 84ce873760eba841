#pragma once
// Changing the number of palette entries: nine ways to make a palette longer, six to make it
// shorter.

#include "model/palette.h"

/// Ways to make a palette longer, in the order of the dialog's list.
enum PaletteExtension : int {
    EXTEND_INTERPOLATE = 0, ///< "Stretch by interpolation"
    EXTEND_DUPLICATE = 1, ///< "Stretch by duplication"
    EXTEND_BACKGROUND_GAPS = 2, ///< "Stretch with background"
    EXTEND_APPEND_LAST = 3, ///< "Append last"
    EXTEND_PREPEND_FIRST = 4, ///< "Prepend first"
    EXTEND_CENTER_FIRST_LAST = 5, ///< "Center with first/last"
    EXTEND_APPEND_BACKGROUND = 6, ///< "Append background"
    EXTEND_PREPEND_BACKGROUND = 7, ///< "Prepend background"
    EXTEND_CENTER_BACKGROUND = 8, ///< "Center with background"
    EXTENSION_COUNT = 9
};

/// Ways to make a palette shorter, in the order of the dialog's list.
enum PaletteReduction : int {
    REDUCE_NEAREST = 0, ///< "Nearest"
    REDUCE_AVERAGE = 1, ///< "Average"
    REDUCE_PRUNE_BACK = 2, ///< "Prune back"
    REDUCE_PRUNE_FRONT = 3, ///< "Prune front"
    REDUCE_PRUNE_SIDES = 4, ///< "Prune sides"
    REDUCE_PRUNE_CENTER = 5, ///< "Prune center"
    REDUCTION_COUNT = 6
};

/// Sample position k of m on a palette of n entries: k × (n − 1) / (m − 1) in double; 0 for m = 1.
double resizePosition(int k, int n, int m);

/// The source with size entries: longer by extension, shorter by reduction (the other one is not
/// read), an exact copy at the same size, empty below 1. background fills the background methods,
/// and every method on an empty source. The same size, "Append last" and "Append background" keep
/// the source's attributes; other results have none. Colours are copied exactly except by
/// "Stretch by interpolation" and "Average" (8-bit means, opaque).
Palette<unsigned int> resizePalette(const Palette<unsigned int>& source, int size, int extension,
    int reduction, const RGBAColor<unsigned int>& background);
