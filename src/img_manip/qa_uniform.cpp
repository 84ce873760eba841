/*
 * Buckets each channel on its own by its top bits and builds the palette from every combination of
 * bucket means, so an entry need not match any pixel.
 */
#include "img_manip/qa_uniform.h"

#include "model/palette.h"

QA_Uniform::QA_Uniform() = default;

QA_Uniform::~QA_Uniform() = default;

void* QA_Uniform::addColor(unsigned int rgb)
{
    const unsigned int r = (rgb >> 16) & 0xFFu;
    const unsigned int g = (rgb >> 8) & 0xFFu;
    const unsigned int b = rgb & 0xFFu;
    // Example: a red of 200 goes to bucket 200 >> 5 = 6, and a blue of 200 to 200 >> 6 = 3.
    m_red[r >> 5].sum += r;
    ++m_red[r >> 5].count;
    m_green[g >> 5].sum += g;
    ++m_green[g >> 5].count;
    m_blue[b >> 6].sum += b;
    ++m_blue[b >> 6].count;
    return nullptr;
}

void QA_Uniform::setSize(int) { }

void QA_Uniform::getPalette(Palette<unsigned int>& out)
{
    for (const Bucket& red : m_red) {
        for (const Bucket& green : m_green) {
            for (const Bucket& blue : m_blue)
                out.addColor(red.mean() << 8, green.mean() << 8, blue.mean() << 8, 65535);
        }
    }
}
