#pragma once

#include "img_manip/quantizationalgorithm.h"

#include <cstdint>

/// Uniform quantiser: per-channel means in 8 red, 8 green and 4 blue
/// buckets, combined into a fixed palette of 256 colours.
class QA_Uniform : public QuantizationAlgorithm
{
public:
    /// All buckets empty.
    QA_Uniform();
    ~QA_Uniform() override;

    /// Adds each channel (low 24 bits) to its bucket; returns null.
    void* addColor(unsigned int rgb) override;
    /// Does nothing: the palette always has 256 entries.
    void setSize(int size) override;
    /// Appends 256 colours: red bucket, then green bucket, then blue bucket ascending.
    void getPalette(Palette<unsigned int>& out) override;

private:
    /// Sum of 8-bit values and their number.
    struct Bucket {
        uint64_t sum = 0;
        uint64_t count = 0;
        /// sum / count, 0 when empty.
        unsigned int mean() const { return count ? static_cast<unsigned int>(sum / count) : 0; }
    };

    Bucket m_red[8]; ///< bucket R >> 5
    Bucket m_green[8]; ///< bucket G >> 5
    Bucket m_blue[4]; ///< bucket B >> 6
};
