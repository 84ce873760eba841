#pragma once

#include <set>

/// The palette indices a repeating pattern selects: from begin to end (inclusive), runs of
/// setNumber consecutive indices separated by gaps of skipNumber indices. Indices at or past
/// paletteSize, and below 0, are never selected. A run shorter than 1 counts as 1 and a negative
/// gap as 0, so the walk always moves on.
std::set<int> selectionPattern(int begin, int end, int setNumber, int skipNumber, int paletteSize);
