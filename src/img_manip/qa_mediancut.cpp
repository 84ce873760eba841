/*
 * Median-cut quantiser over (colour, pixel count) pairs given to the constructor; addColor ignores
 * its input. setSize takes boxes from the front of a queue, splits each on its widest channel at
 * the count-weighted median, and appends both halves, until there are size boxes or none can be
 * split. Boxes persist between calls. getPalette appends each box's count-weighted mean colour.
 */
#include "img_manip/qa_mediancut.h"

#include "model/palette.h"

#include <algorithm>

namespace
{

unsigned int channelOf(unsigned int rgb, int channel)
{
    // Channel 0 is bits 16 to 23 (red), channel 1 bits 8 to 15, and channel 2 bits 0 to 7.
    return (rgb >> (16 - 8 * channel)) & 0xFFu;
}

} // namespace

QA_MedianCut::Box::Box(std::vector<std::pair<unsigned int, unsigned int>> list)
    : entries(std::move(list))
{
    for (int c = 0; c < 3; ++c) {
        // Starting at min 255 and max 0 lets the first entry set both bounds. An empty box keeps
        // min above max, but boxes that small are never split.
        bounds[2 * c] = 255;
        bounds[2 * c + 1] = 0;
    }
    for (const auto& e : entries) {
        for (int c = 0; c < 3; ++c) {
            const unsigned int v = channelOf(e.first, c);
            bounds[2 * c] = std::min(bounds[2 * c], v);
            bounds[2 * c + 1] = std::max(bounds[2 * c + 1], v);
        }
    }
}

QA_MedianCut::QA_MedianCut(const std::vector<std::pair<unsigned int, unsigned int>>& entries)
{
    m_boxes.emplace_back(entries);
}

QA_MedianCut::~QA_MedianCut() = default;

void* QA_MedianCut::addColor(unsigned int)
{
    return nullptr;
}

void QA_MedianCut::setSize(int size)
{
    size_t unsplittable = 0;
    while (m_boxes.size() < static_cast<size_t>(std::max(size, 0))) {
        Box box = std::move(m_boxes.front());
        m_boxes.pop_front();
        // An empty box (empty image) is as unsplittable as a one-colour box.
        if (box.entries.size() <= 1) {
            m_boxes.push_back(std::move(box));
            // This counts how many unsplittable boxes have been rotated in a row. Once it reaches
            // the queue length, every box holds at most one entry; for example, 3 distinct colours
            // with size 8 stop at 3 boxes.
            if (++unsplittable >= m_boxes.size())
                break;
            continue;
        }
        unsplittable = 0;

        const unsigned int range[3]
            = { box.bounds[1] - box.bounds[0], box.bounds[3] - box.bounds[2], box.bounds[5] - box.bounds[4] };
        int channel = 2;
        // Ties choose red before green, and green before blue.
        if (range[0] >= range[1] && range[0] >= range[2])
            channel = 0;
        else if (range[1] >= range[2])
            channel = 1;

        // A counting sort by the channel: stable, and linear in the entries.
        size_t offset[257] = {};
        for (const auto& e : box.entries)
            ++offset[channelOf(e.first, channel) + 1];
        for (int v = 0; v < 256; ++v)
            offset[v + 1] += offset[v];
        std::vector<std::pair<unsigned int, unsigned int>> sorted(box.entries.size());
        for (const auto& e : box.entries)
            sorted[offset[channelOf(e.first, channel)]++] = e;

        unsigned long long total = 0;
        for (const auto& e : sorted)
            total += e.second;
        const unsigned long long half = total / 2;
        // Only reachable with zero counts, which the driver never passes.
        size_t upper = sorted.size() - 1;
        unsigned long long running = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            running += sorted[i].second;
            // upper becomes the first entry at which the running count passes half. For example,
            // counts 5,1,1,1 give total 8 and half 4, so upper is 0 and then becomes 1: [5] and
            // [1,1,1].
            if (running > half) {
                upper = i;
                break;
            }
        }
        // With two or more entries, upper stays between 1 and size - 1, so both new boxes are
        // non-empty.
        if (upper == 0)
            upper = 1; // the lower part keeps at least one entry

        m_boxes.emplace_back(
            std::vector<std::pair<unsigned int, unsigned int>>(sorted.begin(), sorted.begin() + upper));
        m_boxes.emplace_back(
            std::vector<std::pair<unsigned int, unsigned int>>(sorted.begin() + upper, sorted.end()));
    }
}

void QA_MedianCut::getPalette(Palette<unsigned int>& out)
{
    for (const Box& box : m_boxes) {
        double sum[3] = { 0.0, 0.0, 0.0 };
        double count = 0.0;
        for (const auto& e : box.entries) {
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<double>(channelOf(e.first, c)) * e.second;
            count += e.second;
        }
        // A box without pixels has no mean; it only arises from an empty image.
        if (count <= 0.0)
            continue;
        // The mean is truncated, then widened to 16 bits; for example, red values 10 and 11, one
        // pixel each, give 10.5, then 10, then 0x0A00.
        out.addColor(static_cast<unsigned int>(sum[0] / count) << 8,
            static_cast<unsigned int>(sum[1] / count) << 8, static_cast<unsigned int>(sum[2] / count) << 8,
            65535);
    }
}
