#pragma once

#include "model/palette.h"

/// 256 grays (i * 256 per channel), opaque; the program's default palette.
Palette<unsigned int> createGrayscalePalette();

/// 766 near-grays; entry k has 8-bit r + g + b = k; alpha 65280.
Palette<unsigned int> createExtendedGrayscalePalette();

/// n opaque colours of full saturation and value, hue i * 360 / n.
Palette<unsigned int> createHuePalette(unsigned int n);

/// createHuePalette(1024).
Palette<unsigned int> createHueRotPalette1024();

/// createHuePalette(256).
Palette<unsigned int> createHueRotPalette256();

/// createHuePalette(n).
Palette<unsigned int> createHueRotPalette(unsigned int n);
