#pragma once

#include "img_manip/quantizationalgorithm.h"

#include <cstdint>
#include <unordered_map>

/// Distinct hue/saturation/value quantiser: the most frequent colour, then
/// frequent colours that differ in hue, saturation or value. Draws from rand().
class QA_DistinctHSB : public QuantizationAlgorithm
{
public:
    /// No colours, wanted size 0.
    QA_DistinctHSB();
    ~QA_DistinctHSB() override;

    /// Counts the colour; all 32 bits are the key, so alpha takes part. Returns null.
    void* addColor(unsigned int rgb) override;
    /// Stores the wanted number of colours.
    void setSize(int size) override;
    /// Appends up to size colours, the most frequent colour first.
    void getPalette(Palette<unsigned int>& out) override;

private:
    std::unordered_map<uint32_t, uint32_t> m_counts; ///< colour value as added -> pixel count
    int m_size = 0; ///< wanted number of colours
};
