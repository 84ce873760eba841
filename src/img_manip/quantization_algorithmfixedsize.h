#pragma once

#include "img_manip/quantization.h"

/// Feeds every pixel of an image to a quantisation algorithm chosen by
/// number and asks it for a palette of a fixed size.
class Quantization_AlgorithmFixedSize : public Quantization
{
public:
    /// algorithm: 0 median cut, 1 popularity, 2 Wu, 3 distinct HSV, 4 octree,
    /// 5 NeuQuant, 6 uniform; any other number is taken as 0.
    Quantization_AlgorithmFixedSize(int size, int algorithm);
    ~Quantization_AlgorithmFixedSize() override;

    /// The algorithm's palette of the image's colours (see the constructor).
    Palette<unsigned int> quantize(VXImage* image) override;

private:
    int m_size; ///< wanted number of colours
    int m_algorithm; ///< algorithm number, 0..6
};
