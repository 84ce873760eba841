#pragma once
// Whole-palette commands of the Palette menu that need no dialog.

#include "model/palette.h"

#include <set>
#include <utility>
#include <vector>

/// A copy of palette, attributes kept, followed by its colours in reverse order.
Palette<unsigned int> appendMirrored(const Palette<unsigned int>& palette);

/// A copy of palette, attributes kept, with its colours in reverse order.
Palette<unsigned int> reverseOrder(const Palette<unsigned int>& palette);

/// A copy of palette in which, for each two neighbouring selected indices a < b, entry a + j
/// (0 < j < b − a) becomes interpolateColor(entry a, entry b, j × (1 / (b − a))). Selected indices
/// outside the palette are ignored; the selected entries never change.
Palette<unsigned int> interpolateBetweenSelected(
    const Palette<unsigned int>& palette, const std::set<int>& selection);

/// The ticks (index, 0xRRGGBB of the high bytes) that seed the interpolation between selected
/// entries: entry 0 unless selected, every selected index inside the palette, and the last entry
/// unless selected. Empty when no selected index lies inside the palette.
std::vector<std::pair<int, unsigned int>> selectionTicks(
    const Palette<unsigned int>& palette, const std::set<int>& selection);
