/*
 * Quantises by variance-driven box cuts, then refines the result with nearest-colour means.
 * addColor fills 33³ histograms of pixel count, channel sums and squared magnitudes at 5 bits per
 * channel. It also records the exact count of each 24-bit colour in 512-slot blocks, one block per
 * cell. getPalette turns the histograms into cumulative moments in place and repeatedly cuts the
 * box of largest variance. It then reassigns every distinct colour to its nearest box mean and
 * reports the new means. setSize must precede getPalette, which reads m_size.
 */
#include "img_manip/qa_wu.h"

#include "model/palette.h"

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr int SIDE = 33; // 32 levels per channel plus a zero border
constexpr int CELLS = SIDE * SIDE * SIDE;
// Both halves of a cut hold pixels, so every box holds an occupied cell of
// its own: there can never be more boxes than histogram cells.
constexpr int MAX_BOXES = 32 * 32 * 32;

enum Axis { RED = 0, GREEN = 1, BLUE = 2 };

inline int cellIndex(int r, int g, int b)
{
    // Index 0 on each axis is the zero border, so lookups at a lower bound of 0 read zero.
    return (r * SIDE + g) * SIDE + b;
}

} // namespace

// The argument is ignored; the wanted size comes from setSize.
QA_Wu::QA_Wu(int)
    : m_weight(CELLS)
    , m_red(CELLS)
    , m_green(CELLS)
    , m_blue(CELLS)
    , m_squares(CELLS)
    , m_colorCounts(32 * 32 * 32)
{
}

QA_Wu::~QA_Wu() = default;

void* QA_Wu::addColor(unsigned int rgb)
{
    const int r = (rgb >> 16) & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = rgb & 0xFF;
    // The + 1 skips the border: colour (255, 0, 8) lands in cell (32, 1, 2).
    const int cell = cellIndex((r >> 3) + 1, (g >> 3) + 1, (b >> 3) + 1);
    ++m_weight[cell];
    m_red[cell] += r;
    m_green[cell] += g;
    m_blue[cell] += b;
    m_squares[cell] += static_cast<double>(r * r + g * g + b * b);
    // The refinement only needs each distinct colour with its pixel count.
    std::unique_ptr<uint32_t[]>& block
        = m_colorCounts[static_cast<size_t>(((r >> 3) * 32 + (g >> 3)) * 32 + (b >> 3))];
    if (!block)
        block.reset(new uint32_t[512]());
    // 32-bit counts: a picture never holds 2^32 pixels.
    ++block[((r & 7) * 8 + (g & 7)) * 8 + (b & 7)];
    return nullptr;
}

void QA_Wu::setSize(int size)
{
    m_size = size;
}

void QA_Wu::accumulateMoments()
{
    int64_t area[SIDE], areaR[SIDE], areaG[SIDE], areaB[SIDE];
    double area2[SIDE];
    // After this loop each entry holds the total over all cells with every coordinate at most its
    // own. line runs along blue, area[b] across green, and the r - 1 plane supplies earlier reds.
    // That is why area restarts for each red plane.
    for (int r = 1; r < SIDE; ++r) {
        std::fill(std::begin(area), std::end(area), 0);
        std::fill(std::begin(areaR), std::end(areaR), 0);
        std::fill(std::begin(areaG), std::end(areaG), 0);
        std::fill(std::begin(areaB), std::end(areaB), 0);
        std::fill(std::begin(area2), std::end(area2), 0.0);
        for (int g = 1; g < SIDE; ++g) {
            int64_t line = 0, lineR = 0, lineG = 0, lineB = 0;
            double line2 = 0.0;
            for (int b = 1; b < SIDE; ++b) {
                const int i = cellIndex(r, g, b);
                line += m_weight[i];
                lineR += m_red[i];
                lineG += m_green[i];
                lineB += m_blue[i];
                line2 += m_squares[i];
                area[b] += line;
                areaR[b] += lineR;
                areaG[b] += lineG;
                areaB[b] += lineB;
                area2[b] += line2;
                const int below = cellIndex(r - 1, g, b);
                m_weight[i] = m_weight[below] + area[b];
                m_red[i] = m_red[below] + areaR[b];
                m_green[i] = m_green[below] + areaG[b];
                m_blue[i] = m_blue[below] + areaB[b];
                m_squares[i] = m_squares[below] + area2[b];
            }
        }
    }
}

template <typename T> T QA_Wu::volume(const Box& c, const std::vector<T>& m) const
{
    // Inclusion–exclusion over the eight corners gives the sum over r0 < r ≤ r1, g0 < g ≤ g1 and
    // b0 < b ≤ b1; a box excludes its lower bounds.
    return m[cellIndex(c.r1, c.g1, c.b1)] - m[cellIndex(c.r1, c.g1, c.b0)] - m[cellIndex(c.r1, c.g0, c.b1)]
        + m[cellIndex(c.r1, c.g0, c.b0)] - m[cellIndex(c.r0, c.g1, c.b1)] + m[cellIndex(c.r0, c.g1, c.b0)]
        + m[cellIndex(c.r0, c.g0, c.b1)] - m[cellIndex(c.r0, c.g0, c.b0)];
}

template <typename T> T QA_Wu::bottom(const Box& c, int axis, const std::vector<T>& m) const
{
    switch (axis) {
    case RED:
        return -m[cellIndex(c.r0, c.g1, c.b1)] + m[cellIndex(c.r0, c.g1, c.b0)]
            + m[cellIndex(c.r0, c.g0, c.b1)] - m[cellIndex(c.r0, c.g0, c.b0)];
    case GREEN:
        return -m[cellIndex(c.r1, c.g0, c.b1)] + m[cellIndex(c.r1, c.g0, c.b0)]
            + m[cellIndex(c.r0, c.g0, c.b1)] - m[cellIndex(c.r0, c.g0, c.b0)];
    default:
        return -m[cellIndex(c.r1, c.g1, c.b0)] + m[cellIndex(c.r1, c.g0, c.b0)]
            + m[cellIndex(c.r0, c.g1, c.b0)] - m[cellIndex(c.r0, c.g0, c.b0)];
    }
}

template <typename T> T QA_Wu::top(const Box& c, int axis, int p, const std::vector<T>& m) const
{
    switch (axis) {
    case RED:
        return m[cellIndex(p, c.g1, c.b1)] - m[cellIndex(p, c.g1, c.b0)] - m[cellIndex(p, c.g0, c.b1)]
            + m[cellIndex(p, c.g0, c.b0)];
    case GREEN:
        return m[cellIndex(c.r1, p, c.b1)] - m[cellIndex(c.r1, p, c.b0)] - m[cellIndex(c.r0, p, c.b1)]
            + m[cellIndex(c.r0, p, c.b0)];
    default:
        return m[cellIndex(c.r1, c.g1, p)] - m[cellIndex(c.r1, c.g0, p)] - m[cellIndex(c.r0, c.g1, p)]
            + m[cellIndex(c.r0, c.g0, p)];
    }
}

double QA_Wu::variance(const Box& box) const
{
    const double r = static_cast<double>(volume(box, m_red));
    const double g = static_cast<double>(volume(box, m_green));
    const double b = static_cast<double>(volume(box, m_blue));
    const double w = static_cast<double>(volume(box, m_weight));
    // The sum of squared magnitudes minus |sum|² / weight is the weighted sum of squared distances
    // of the box's pixels from their mean.
    return volume(box, m_squares) - (r * r + g * g + b * b) / w;
}

double QA_Wu::maximize(const Box& box, int axis, int& cutAt, const int64_t whole[4]) const
{
    const int64_t baseR = bottom(box, axis, m_red);
    const int64_t baseG = bottom(box, axis, m_green);
    const int64_t baseB = bottom(box, axis, m_blue);
    const int64_t baseW = bottom(box, axis, m_weight);
    // Cuts from the lower bound + 1 to the upper bound - 1 leave at least one cell on each side; a
    // box spanning 0..4 tries 1, 2 and 3.
    const int first = (axis == RED ? box.r0 : axis == GREEN ? box.g0 : box.b0) + 1;
    const int last = axis == RED ? box.r1 : axis == GREEN ? box.g1 : box.b1;
    double best = 0.0;
    cutAt = -1;
    for (int i = first; i < last; ++i) {
        int64_t halfR = baseR + top(box, axis, i, m_red);
        int64_t halfG = baseG + top(box, axis, i, m_green);
        int64_t halfB = baseB + top(box, axis, i, m_blue);
        int64_t halfW = baseW + top(box, axis, i, m_weight);
        if (halfW == 0)
            continue;
        // Squares in floating point: 64-bit sums of large images would overflow.
        double value = (static_cast<double>(halfR) * halfR + static_cast<double>(halfG) * halfG
                           + static_cast<double>(halfB) * halfB)
            / static_cast<double>(halfW);
        halfR = whole[0] - halfR;
        halfG = whole[1] - halfG;
        halfB = whole[2] - halfB;
        halfW = whole[3] - halfW;
        if (halfW == 0)
            continue;
        value += (static_cast<double>(halfR) * halfR + static_cast<double>(halfG) * halfG
                     + static_cast<double>(halfB) * halfB)
            / static_cast<double>(halfW);
        if (value > best) {
            best = value;
            cutAt = i;
        }
    }
    return best;
}

bool QA_Wu::cut(Box& box1, Box& box2) const
{
    const int64_t whole[4]
        = { volume(box1, m_red), volume(box1, m_green), volume(box1, m_blue), volume(box1, m_weight) };
    int cutR, cutG, cutB;
    const double maxR = maximize(box1, RED, cutR, whole);
    const double maxG = maximize(box1, GREEN, cutG, whole);
    const double maxB = maximize(box1, BLUE, cutB, whole);

    int axis;
    // Every maximum is at least 0 and red wins ties, so when no axis found a cut the red branch is
    // taken and reports failure.
    if (maxR >= maxG && maxR >= maxB) {
        axis = RED;
        if (cutR < 0)
            return false;
    } else if (maxG >= maxR && maxG >= maxB) {
        axis = GREEN;
    } else {
        axis = BLUE;
    }

    // box2 takes the part above the cut, and box1 shrinks to the part below it.
    box2.r1 = box1.r1;
    box2.g1 = box1.g1;
    box2.b1 = box1.b1;
    switch (axis) {
    case RED:
        box2.r0 = box1.r1 = cutR;
        box2.g0 = box1.g0;
        box2.b0 = box1.b0;
        break;
    case GREEN:
        box2.g0 = box1.g1 = cutG;
        box2.r0 = box1.r0;
        box2.b0 = box1.b0;
        break;
    default:
        box2.b0 = box1.b1 = cutB;
        box2.r0 = box1.r0;
        box2.g0 = box1.g0;
        break;
    }
    // Volume counts cells, so a one-cell box has no cut on any axis.
    box1.volume = (box1.r1 - box1.r0) * (box1.g1 - box1.g0) * (box1.b1 - box1.b0);
    box2.volume = (box2.r1 - box2.r0) * (box2.g1 - box2.g0) * (box2.b1 - box2.b0);
    return true;
}

void QA_Wu::getPalette(Palette<unsigned int>& out)
{
    // A size below 1 appends nothing but still drops the exact counts.
    int wanted = std::min(m_size, MAX_BOXES);
    if (wanted < 1) {
        forgetPixels();
        return;
    }
    accumulateMoments();

    std::vector<Box> boxes(static_cast<size_t>(wanted));
    std::vector<double> spread(static_cast<size_t>(wanted), 0.0);
    int next = 0;
    for (int i = 1; i < wanted; ++i) {
        if (cut(boxes[next], boxes[i])) {
            // A one-cell box gets spread 0 and is never picked again.
            spread[next] = boxes[next].volume > 1 ? variance(boxes[next]) : 0.0;
            spread[i] = boxes[i].volume > 1 ? variance(boxes[i]) : 0.0;
        } else {
            // Box i was not created: the scan below must not look at it.
            spread[next] = 0.0;
            // Slot i is retried on the next pass, cutting whichever box then has the largest
            // spread.
            --i;
        }
        next = 0;
        double largest = spread[0];
        for (int k = 1; k <= i; ++k) {
            if (spread[k] > largest) {
                largest = spread[k];
                next = k;
            }
        }
        // No box has a positive spread, so only i + 1 boxes exist and fewer colours than asked are
        // returned.
        if (largest <= 0.0) {
            wanted = i + 1;
            break;
        }
    }

    std::vector<int> boxColor(static_cast<size_t>(wanted) * 3, 0);
    for (int k = 0; k < wanted; ++k) {
        const int64_t weight = volume(boxes[k], m_weight);
        if (weight > 0) {
            boxColor[3 * k] = static_cast<int>(volume(boxes[k], m_red) / weight);
            boxColor[3 * k + 1] = static_cast<int>(volume(boxes[k], m_green) / weight);
            boxColor[3 * k + 2] = static_cast<int>(volume(boxes[k], m_blue) / weight);
        }
    }

    // Refinement: the nearest box colour of a pixel depends on its colour
    // only, so each distinct colour is placed once and weighted by its count.
    // Within one 8x8x8 cell only boxes that can be nearest to some colour of
    // the cell are tried: a box colour farther from the cell than some other
    // box colour's farthest corner of it never wins. They are tried in box
    // order, so the lowest box still wins ties.
    std::vector<uint64_t> sum(static_cast<size_t>(wanted) * 3, 0);
    std::vector<uint64_t> count(static_cast<size_t>(wanted), 0);
    std::vector<int> nearDistance(static_cast<size_t>(wanted));
    std::vector<int> candidates;
    for (int cell = 0; cell < 32 * 32 * 32; ++cell) {
        const uint32_t* block = m_colorCounts[static_cast<size_t>(cell)].get();
        if (!block)
            continue;
        // The cell's lowest colour, decoded from the index that addColor built out of r >> 3, g >>
        // 3 and b >> 3.
        const int low[3] = { (cell >> 10) << 3, ((cell >> 5) & 31) << 3, (cell & 31) << 3 };
        int cover = 1 << 30;
        for (int k = 0; k < wanted; ++k) {
            int nearSum = 0;
            int farSum = 0;
            for (int c = 0; c < 3; ++c) {
                const int v = boxColor[3 * k + c];
                // near measures to the closest value of the cell's 8-value range, far to its
                // farther end: for low 8 and v = 3, near is 5 and far is 12.
                const int near = v < low[c] ? low[c] - v : v > low[c] + 7 ? v - low[c] - 7 : 0;
                const int far = std::max(std::abs(v - low[c]), std::abs(v - low[c] - 7));
                nearSum += near * near;
                farSum += far * far;
            }
            nearDistance[k] = nearSum;
            cover = std::min(cover, farSum);
        }
        candidates.clear();
        for (int k = 0; k < wanted; ++k)
            if (nearDistance[k] <= cover)
                candidates.push_back(k);

        for (int slot = 0; slot < 512; ++slot) {
            const uint64_t pixels = block[slot];
            if (pixels == 0)
                continue;
            // The slot decodes as in addColor, with the red low bits in slot >> 6.
            const int r = low[0] + (slot >> 6);
            const int g = low[1] + ((slot >> 3) & 7);
            const int b = low[2] + (slot & 7);
            int best = 0;
            // Above any real squared distance, which is at most 3 x 255² = 195075.
            int bestDistance = 100000000;
            for (const int k : candidates) {
                const int dr = r - boxColor[3 * k];
                const int dg = g - boxColor[3 * k + 1];
                const int db = b - boxColor[3 * k + 2];
                const int distance = dr * dr + dg * dg + db * db;
                // Strict < keeps the lowest-indexed box on ties.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                }
            }
            // Each distinct colour adds all of its pixels at once.
            sum[3 * best] += pixels * r;
            sum[3 * best + 1] += pixels * g;
            sum[3 * best + 2] += pixels * b;
            count[best] += pixels;
        }
    }

    for (int k = 0; k < wanted; ++k) {
        unsigned int channel[3] = { 0, 0, 0 };
        // A box that won no colour is reported as black.
        if (count[k] > 0) {
            for (int c = 0; c < 3; ++c)
                channel[c] = static_cast<unsigned int>(sum[3 * k + c] / count[k]);
        }
        out.addColor(channel[0] << 8, channel[1] << 8, channel[2] << 8, 65535);
    }
    forgetPixels();
}

void QA_Wu::forgetPixels()
{
    // Null blocks make addColor allocate zeroed ones again.
    for (std::unique_ptr<uint32_t[]>& block : m_colorCounts)
        block.reset();
}
