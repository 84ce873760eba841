#pragma once
// Offsets added to the components of palette entries in a colour space.

#include "model/palette.h"
#include "utils/colorspace.h"

#include <array>
#include <set>

/// Brings a component offset into 0..1: with wrap, whole units are taken off above 1 (1 stays 1)
/// and added below 0; without, it is clamped.
double fitComponent(double value, bool wrap);

/// Each recomputed entry goes into space, gets offsets[k] / 100 added to component k (offsets
/// -100..100), each component fitted into 0..1 by fitComponent, and comes back through the
/// clamped fromColorSpace. restrictTo empty: every entry; otherwise only its indices and the
/// rest is copied exactly.
Palette<unsigned int> manipulateComponents(const Palette<unsigned int>& source, ColorSpaceType space,
    const std::array<int, 4>& offsets, bool wrap, const std::set<int>& restrictTo);
