#include "img_manip/quantization_algorithmfixedsize.h"

#include "img_manip/qa_distincthsb.h"
#include "img_manip/qa_mediancut.h"
#include "img_manip/qa_nquant.h"
#include "img_manip/qa_octree.h"
#include "img_manip/qa_popularity.h"
#include "img_manip/qa_uniform.h"
#include "img_manip/qa_wu.h"
#include "model/vximage.h"
#include "utils/octreeorder.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <memory>

namespace
{

// Every pixel's colour, rows from the last to the first and, within a row,
// columns from the last to the first.
template <typename Sink> void feedPixels(const VXImage* image, Sink&& sink)
{
    const QImage* picture = image->getQImage();
    if (!picture || picture->isNull())
        return;
    const int width = picture->width();
    const int height = picture->height();
    if (image->mode == VXImage::MODE_INDEXED_8BIT) {
        const auto& colors = image->palette.colors;
        if (colors.empty())
            return;
        // A byte past the palette's end stands for its last colour, as when painting.
        unsigned int table[256];
        for (size_t i = 0; i < 256; ++i) {
            const RGBAColor<unsigned int>& c = colors[std::min(i, colors.size() - 1)];
            table[i] = (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8);
        }
        for (int y = height - 1; y >= 0; --y) {
            const uchar* row = picture->constScanLine(y);
            for (int x = width - 1; x >= 0; --x)
                sink(table[row[x]]);
        }
    } else if (image->mode == VXImage::MODE_RGB || image->mode == VXImage::MODE_INDEXED_32BIT
        || image->mode == VXImage::MODE_CONTINUOUS) {
        // The alpha byte travels along in bits 24..31.
        for (int y = height - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture->constScanLine(y));
            for (int x = width - 1; x >= 0; --x)
                sink(static_cast<unsigned int>(row[x]));
        }
    }
}

// Set bits of a word; spelled out because without a popcount instruction in
// the target the builtin becomes a library call, once per pixel here.
inline unsigned int bitCount(quint64 word)
{
    word -= (word >> 1) & 0x5555555555555555ull;
    word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<unsigned int>((word * 0x0101010101010101ull) >> 56);
}

// The exact colour histogram, listed as a depth-8 octree's leaves are: every
// distinct colour once, in octree order, with its pixel count. A bit per
// possible colour marks the colours present; a colour's rank among them then
// indexes its count, so the histogram costs two passes over the pixels and
// memory in proportion to the distinct colours.
std::vector<std::pair<unsigned int, unsigned int>> colourHistogram(const VXImage* image)
{
    std::vector<quint64> seen(size_t(1) << 18);
    feedPixels(image, [&](unsigned int rgb) {
        const unsigned int order = octreeOrder(rgb);
        seen[order >> 6] |= quint64(1) << (order & 63);
    });
    std::vector<unsigned int> rank(seen.size());
    unsigned int distinct = 0;
    for (size_t w = 0; w < seen.size(); ++w) {
        rank[w] = distinct;
        distinct += bitCount(seen[w]);
    }
    std::vector<unsigned int> counts(distinct, 0);
    feedPixels(image, [&](unsigned int rgb) {
        const unsigned int order = octreeOrder(rgb);
        const quint64 word = seen[order >> 6];
        ++counts[rank[order >> 6] + bitCount(word & ((quint64(1) << (order & 63)) - 1))];
    });

    std::vector<std::pair<unsigned int, unsigned int>> entries;
    entries.reserve(distinct);
    for (size_t w = 0; w < seen.size(); ++w) {
        for (quint64 word = seen[w]; word; word &= word - 1) {
            const auto order
                = static_cast<unsigned int>(w << 6) | static_cast<unsigned int>(__builtin_ctzll(word));
            entries.push_back({ colorOfOrder(order), counts[entries.size()] });
        }
    }
    return entries;
}

Palette<unsigned int> medianCut(const VXImage* image, int size)
{
    QA_MedianCut cut(colourHistogram(image));
    cut.setSize(size);
    Palette<unsigned int> result;
    cut.getPalette(result);
    return result;
}

// The tree's shape and every sum depend only on the colours and their counts,
// not on the order they arrive in, so the histogram gives the same palette as
// feeding every pixel; in octree order each path is walked once and mostly
// stays in cache.
Palette<unsigned int> octree(const VXImage* image, int size)
{
    QA_Octree<char> tree;
    for (const auto& [rgb, count] : colourHistogram(image))
        tree.addColors(rgb, count);
    tree.setSize(size);
    Palette<unsigned int> result;
    tree.getPalette(result);
    return result;
}

} // namespace

Quantization_AlgorithmFixedSize::Quantization_AlgorithmFixedSize(int size, int algorithm)
    : m_size(size)
    , m_algorithm(algorithm >= 0 && algorithm <= 6 ? algorithm : 0)
{
}

Quantization_AlgorithmFixedSize::~Quantization_AlgorithmFixedSize() = default;

Palette<unsigned int> Quantization_AlgorithmFixedSize::quantize(VXImage* image)
{
    if (m_algorithm == 0)
        return medianCut(image, m_size);
    if (m_algorithm == 4)
        return octree(image, m_size);

    std::unique_ptr<QuantizationAlgorithm> algorithm;
    switch (m_algorithm) {
    case 1:
        algorithm = std::make_unique<QA_Popularity>();
        break;
    case 2:
        algorithm = std::make_unique<QA_Wu>(
            static_cast<int>(std::min<qint64>(qint64(image->width) * image->height, INT_MAX)));
        break;
    case 3:
        algorithm = std::make_unique<QA_DistinctHSB>();
        break;
    case 5:
        algorithm = std::make_unique<QA_NQuant>(m_size);
        break;
    default:
        algorithm = std::make_unique<QA_Uniform>();
        break;
    }
    feedPixels(image, [&](unsigned int rgb) { algorithm->addColor(rgb); });
    algorithm->setSize(m_size);
    Palette<unsigned int> result;
    algorithm->getPalette(result);
    return result;
}
