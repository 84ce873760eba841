#include "img_manip/dithering_errordiffusion.h"

#include "img_manip/colorindexlookup.h"
#include "model/vximage.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace
{

struct Kernel {
    int width;
    int height;
    int normaliser;
    bool isShift;
    std::vector<int> weights;
};

// The published kernels, rows from the current row down; weights left of and
// at the current pixel in the first row are 0.
Kernel kernelOf(int method)
{
    switch (method) {
    case 1: // Atkinson: spreads only 6/8 of the error
        return { 4, 3, 3, true, { 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0 } };
    case 2: // Burkes
        return { 5, 2, 5, true, { 0, 0, 0, 8, 4, 2, 4, 8, 4, 2 } };
    case 3: // Floyd-Steinberg
        return { 3, 2, 4, true, { 0, 0, 7, 3, 5, 1 } };
    case 4: // Jarvis, Judice and Ninke
        return { 5, 3, 48, false, { 0, 0, 0, 7, 5, 3, 5, 7, 5, 3, 1, 3, 5, 3, 1 } };
    case 5: // two-row Sierra
        return { 5, 2, 4, true, { 0, 0, 0, 4, 3, 1, 2, 3, 2, 1 } };
    case 6: // Sierra
        return { 5, 3, 5, true, { 0, 0, 0, 5, 3, 2, 4, 5, 4, 2, 0, 2, 3, 2, 0 } };
    case 7: // Sierra Lite
        return { 3, 2, 2, true, { 0, 0, 2, 1, 1, 0 } };
    case 8: // Stucki
        return { 5, 3, 42, false, { 0, 0, 0, 8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2, 1 } };
    default: // no kernel: plain nearest-colour mapping
        return { 1, 1, 0, true, { 0 } };
    }
}

// The kernel's non-zero weights, with their offsets from the current pixel.
struct Tap {
    int dx, dy, weight;
};

// A tap's share of an error, rounded to nearest with halves away from zero.
// Rounding every share down (as a plain >> does) loses about half a level per
// tap, which darkens the whole picture by nearly two levels per channel under
// Floyd-Steinberg.
template <bool Shift> inline int shareOf(int weighted, int normaliser)
{
    const int magnitude = weighted < 0 ? -weighted : weighted;
    const int rounded = Shift ? (magnitude + (1 << normaliser >> 1)) >> normaliser
                              : (magnitude + normaliser / 2) / normaliser;
    return weighted < 0 ? -rounded : rounded;
}

// One row: look each pixel up with its accumulated error and spread the new
// error through the taps. targets[k] is tap k's accumulator row, already
// moved by the tap's offset, so target + 3x is the pixel it feeds; the rows
// have margins, so taps beside the image land in cells that are never read.
// The error is measured from the clamped colour that was looked up: measured
// from the unclamped sum it grows without bound where the palette cannot
// reach the picture's colours, and the picture fills with blocks of one
// wrong colour.
template <bool Shift>
void ditherRow(const QRgb* row, int width, const int* current, int* const* targets,
    const std::vector<Tap>& taps, int normaliser, ColorIndexLookup* lookup,
    const std::vector<unsigned int>& colorOf, unsigned int* out)
{
    const size_t tapCount = taps.size();
    for (int x = 0; x < width; ++x) {
        const int sum[3] = { std::clamp(static_cast<int>((row[x] >> 16) & 0xFFu) + current[3 * x], 0, 255),
            std::clamp(static_cast<int>((row[x] >> 8) & 0xFFu) + current[3 * x + 1], 0, 255),
            std::clamp(static_cast<int>(row[x] & 0xFFu) + current[3 * x + 2], 0, 255) };
        const unsigned int clamped = static_cast<unsigned int>(sum[0]) << 16
            | static_cast<unsigned int>(sum[1]) << 8 | static_cast<unsigned int>(sum[2]);
        const int index = lookup->searchIndex(clamped);
        out[x] = static_cast<unsigned int>(index);

        const unsigned int chosen = static_cast<size_t>(index) < colorOf.size()
            ? colorOf[static_cast<size_t>(index)]
            : lookup->colorOf(index);
        const int error[3] = { sum[0] - static_cast<int>((chosen >> 16) & 0xFFu),
            sum[1] - static_cast<int>((chosen >> 8) & 0xFFu), sum[2] - static_cast<int>(chosen & 0xFFu) };
        for (size_t k = 0; k < tapCount; ++k) {
            int* target = targets[k] + 3 * x;
            const int weight = taps[k].weight;
            for (int c = 0; c < 3; ++c)
                target[c] += shareOf<Shift>(weight * error[c], normaliser);
        }
    }
}

} // namespace

Dithering_ErrorDiffusion::Dithering_ErrorDiffusion(ColorIndexLookup* lookup, int ditherMethod)
    : m_lookup(lookup)
{
    Kernel kernel = kernelOf(ditherMethod);
    m_width = kernel.width;
    m_height = kernel.height;
    m_normaliser = kernel.normaliser;
    m_isShift = kernel.isShift;
    m_weights = std::move(kernel.weights);
    m_origin = 0;
    for (int x = 0; x < m_width; ++x) {
        if (m_weights[x] != 0) {
            m_origin = x - 1;
            break;
        }
    }
}

Dithering_ErrorDiffusion::~Dithering_ErrorDiffusion() = default;

VXImage* Dithering_ErrorDiffusion::dither(VXImage* image, Palette<unsigned int>* palette, int format)
{
    const int width = image->width;
    const int height = image->height;
    Result result(width, height, *palette, format);
    std::vector<unsigned int> out(static_cast<size_t>(width));
    const QImage* picture = image->getQImage();
    // A picture-less image (no pixels) maps to an empty result.
    const int rows = picture && !picture->isNull() ? height : 0;

    std::vector<Tap> taps;
    int margin = 0;
    for (int ky = 0; ky < m_height; ++ky) {
        for (int kx = 0; kx < m_width; ++kx) {
            if (const int weight = m_weights[static_cast<size_t>(ky) * m_width + kx]) {
                taps.push_back({ kx - m_origin, ky, weight });
                margin = std::max(margin, std::abs(kx - m_origin));
            }
        }
    }
    // Colours of the palette's indices, asked of the lookup once.
    std::vector<unsigned int> colorOf(palette->colors.size());
    for (size_t i = 0; i < colorOf.size(); ++i)
        colorOf[i] = m_lookup->colorOf(static_cast<int>(i));

    // Only the kernel's rows of error are alive at a time: a ring of
    // m_height rows of (red, green, blue) accumulators, with margins of
    // unread cells beside the image. Rows below the image take their share
    // in ring rows that no image row reads.
    const size_t rowLength = (static_cast<size_t>(width) + 2 * static_cast<size_t>(margin)) * 3;
    std::vector<int> errors(rowLength * m_height, 0);
    std::vector<int*> targets(taps.size());
    for (int y = 0; y < rows; ++y) {
        int* current = errors.data() + static_cast<size_t>(y % m_height) * rowLength;
        for (size_t k = 0; k < taps.size(); ++k)
            targets[k] = errors.data() + static_cast<size_t>((y + taps[k].dy) % m_height) * rowLength
                + 3 * static_cast<size_t>(margin + taps[k].dx);
        const auto* row = reinterpret_cast<const QRgb*>(picture->constScanLine(y));
        if (m_isShift)
            ditherRow<true>(row, width, current + 3 * margin, targets.data(), taps, m_normaliser, m_lookup,
                colorOf, out.data());
        else
            ditherRow<false>(row, width, current + 3 * margin, targets.data(), taps, m_normaliser, m_lookup,
                colorOf, out.data());
        result.setRow(y, out.data());
        // This row's slot is reused for the row m_height below.
        std::fill(current, current + rowLength, 0);
    }
    return result.take();
}
