#pragma once

#include "img_manip/quantizationalgorithm.h"

#include <vector>

/// NeuQuant-style quantiser (Dekker, 1994): a one-dimensional Kohonen
/// network trained on a random sample of the added pixels. Draws from rand().
class QA_NQuant : public QuantizationAlgorithm
{
public:
    /// A network of networkSize neurons spread along the gray axis.
    explicit QA_NQuant(int networkSize);
    ~QA_NQuant() override;

    /// Learns the colour (low 24 bits) with probability 1 / sampling factor; returns null.
    void* addColor(unsigned int rgb) override;
    /// Does nothing: the network size is fixed at construction.
    void setSize(int size) override;
    /// Appends one colour per neuron, in neuron order.
    void getPalette(Palette<unsigned int>& out) override;

    /// Learns one colour in factor (at least 1); the alpha decrement divisor becomes factor + 29.
    void setSamplingFactor(int factor);

private:
    /// One neuron; colour channels are 8-bit values x 16.
    struct Neuron {
        int blue = 0;
        int green = 0;
        int red = 0;
        int bias = 0; ///< x 65536
        int frequency = 0; ///< x 65536
    };

    void learn(int b, int g, int r);
    void updateRadius();

    std::vector<Neuron> m_network; ///< N neurons
    int m_samplingFactor = 10; ///< one colour in this many is learnt
    int m_alphaDecrement = 39; ///< alpha shrinks by alpha / this per learnt colour
    int m_alpha = 1024; ///< learning rate, 1024 = 1.0
    int m_radius = 0; ///< neighbourhood radius x 64
    int m_rad = 0; ///< neighbourhood radius in neurons, 0 when below 2
    std::vector<int> m_radpower; ///< N >> 3 neighbour learning rates, first m_rad used
};
