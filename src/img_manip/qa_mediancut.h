#pragma once

#include "img_manip/quantizationalgorithm.h"

#include <deque>
#include <utility>
#include <vector>

/// Median cut over a weighted colour list: boxes are split breadth first at
/// the weighted median of their widest channel; each box gives its mean.
class QA_MedianCut : public QuantizationAlgorithm
{
public:
    /// One box holding all (0x00RRGGBB colour, pixel count) entries in the given order.
    explicit QA_MedianCut(const std::vector<std::pair<unsigned int, unsigned int>>& entries);
    ~QA_MedianCut() override;

    /// Does nothing: the colours come from the constructor.
    void* addColor(unsigned int rgb) override;
    /// Splits boxes until there are size boxes or every box holds one colour.
    void setSize(int size) override;
    /// Appends the count-weighted mean of every box, in box order.
    void getPalette(Palette<unsigned int>& out) override;

private:
    /// A set of entries with the 8-bit bounds of their channels.
    struct Box {
        explicit Box(std::vector<std::pair<unsigned int, unsigned int>> entries);
        std::vector<std::pair<unsigned int, unsigned int>> entries; ///< (0x00RRGGBB, count)
        unsigned int bounds[6]; ///< min r, max r, min g, max g, min b, max b
    };

    std::deque<Box> m_boxes; ///< first-in first-out queue of boxes
};
