#pragma once

#include "img_manip/quantizationalgorithm.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Wu's variance-minimising colour quantiser (Graphics Gems II, 1991) on a
/// 32-level histogram per channel, followed by one pass that reassigns every
/// colour to the nearest box colour and takes the means of the assignments.
class QA_Wu : public QuantizationAlgorithm
{
public:
    /// Empty histogram; the argument is the number of pixels that will be added
    /// (not needed: colours are counted as they come).
    explicit QA_Wu(int pixelCount);
    ~QA_Wu() override;

    /// Adds one pixel (low 24 bits) to the moments and the colour counts; returns null.
    void* addColor(unsigned int rgb) override;
    /// Stores the wanted number of colours.
    void setSize(int size) override;
    /// Appends up to size colours in box order and forgets the added pixels.
    void getPalette(Palette<unsigned int>& out) override;

private:
    /// A box of histogram cells: exclusive lower and inclusive upper bound per axis.
    struct Box {
        int r0 = 0, r1 = 32; ///< red cells (r0, r1]
        int g0 = 0, g1 = 32; ///< green cells (g0, g1]
        int b0 = 0, b1 = 32; ///< blue cells (b0, b1]
        int volume = 0; ///< number of cells in the box
    };

    void accumulateMoments();
    template <typename T> T volume(const Box& box, const std::vector<T>& moment) const;
    template <typename T> T bottom(const Box& box, int axis, const std::vector<T>& moment) const;
    template <typename T> T top(const Box& box, int axis, int position, const std::vector<T>& moment) const;
    double variance(const Box& box) const;
    double maximize(const Box& box, int axis, int& cut, const int64_t whole[4]) const;
    bool cut(Box& box1, Box& box2) const;
    void forgetPixels();

    std::vector<int64_t> m_weight; ///< 33^3 cells: pixel count
    std::vector<int64_t> m_red; ///< 33^3 cells: sum of 8-bit red
    std::vector<int64_t> m_green; ///< 33^3 cells: sum of 8-bit green
    std::vector<int64_t> m_blue; ///< 33^3 cells: sum of 8-bit blue
    std::vector<double> m_squares; ///< 33^3 cells: sum of R^2 + G^2 + B^2
    /// Pixels added per exact colour: one block of 512 counts per 8x8x8 cell
    /// of the colour cube (the histogram cell), made when the cell is first met
    std::vector<std::unique_ptr<uint32_t[]>> m_colorCounts;
    int m_size = 0; ///< wanted number of colours
};
