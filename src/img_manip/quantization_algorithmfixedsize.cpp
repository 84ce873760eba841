#include "img_manip/quantization_algorithmfixedsize.h"

#include "img_manip/qa_distincthsb.h"
#include "img_manip/qa_mediancut.h"
#include "img_manip/qa_nquant.h"
#include "img_manip/qa_octree.h"
#include "img_manip/qa_popularity.h"
#include "img_manip/qa_uniform.h"
#include "img_manip/qa_wu.h"
#include "model/vximage.h"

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

// The position of a colour in the octree's depth-first, child-index order:
// its red, green and blue bits interleaved, most significant level first.
unsigned int octreeOrder(unsigned int rgb)
{
    unsigned int key = 0;
    for (int bit = 7; bit >= 0; --bit)
        key = key << 3 | ((rgb >> (16 + bit)) & 1u) << 2 | ((rgb >> (8 + bit)) & 1u) << 1
            | ((rgb >> bit) & 1u);
    return key;
}

// Median cut on the exact colour histogram that a depth-8 octree keeps in its leaves.
Palette<unsigned int> medianCut(const VXImage* image, int size)
{
    QA_Octree<char> octree;
    std::vector<const QA_Octree<char>::Node*> leaves;
    feedPixels(image, [&](unsigned int rgb) {
        const auto* leaf = static_cast<const QA_Octree<char>::Node*>(octree.addColor(rgb));
        if (leaf->sumCount == 1)
            leaves.push_back(leaf);
    });

    std::vector<std::pair<unsigned int, std::pair<unsigned int, unsigned int>>> ordered;
    ordered.reserve(leaves.size());
    for (const auto* leaf : leaves) {
        const double count = static_cast<double>(leaf->sumCount);
        const auto channel = [count](quint64 sum) {
            return static_cast<unsigned int>(static_cast<double>(sum) / count + 0.5);
        };
        const unsigned int rgb
            = channel(leaf->sumRed) << 16 | channel(leaf->sumGreen) << 8 | channel(leaf->sumBlue);
        ordered.push_back({ octreeOrder(rgb), { rgb, static_cast<unsigned int>(leaf->sumCount) } });
    }
    std::sort(ordered.begin(), ordered.end());

    std::vector<std::pair<unsigned int, unsigned int>> entries;
    entries.reserve(ordered.size());
    for (const auto& e : ordered)
        entries.push_back(e.second);

    QA_MedianCut cut(entries);
    cut.setSize(size);
    Palette<unsigned int> result;
    cut.getPalette(result);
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
    case 4:
        algorithm = std::make_unique<QA_Octree<char>>();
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
