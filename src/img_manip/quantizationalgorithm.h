#pragma once
// Base of the colour quantisers: colours go in one at a time, a palette of a
// wanted size comes out.

#include "model/palette.h"

/// A colour reduction algorithm: used once (any number of addColor, one
/// setSize, one getPalette), then destroyed.
class QuantizationAlgorithm
{
public:
    virtual ~QuantizationAlgorithm();

    /// Adds one colour (red in bits 16..23, green 8..15, blue 0..7; higher bits
    /// ignored) to the statistics. The octree returns the leaf node holding the
    /// colour; every other algorithm returns null.
    virtual void* addColor(unsigned int rgb) = 0;

    /// Sets the wanted number of colours; some algorithms do their work here.
    virtual void setSize(int size) = 0;

    /// Appends the resulting colours (c * 256 per channel, alpha 65535) to out
    /// without clearing it first.
    virtual void getPalette(Palette<unsigned int>& out) = 0;
};
