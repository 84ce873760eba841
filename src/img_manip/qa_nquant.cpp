/*
 * Trains a chain of neurons on a random sample of the added colours, and reads one palette colour
 * off each neuron. The constructor spreads the neurons along the gray axis. addColor hands each
 * sampled colour to learn. learn moves the bias winner and its chain neighbours towards the
 * colour, then shrinks the learning rate and the radius. updateRadius rebuilds the neighbour rates
 * after each shrink.
 */
#include "img_manip/qa_nquant.h"

#include "model/palette.h"

#include <climits>
#include <cstdlib>

QA_NQuant::QA_NQuant(int networkSize)
    : m_network(static_cast<size_t>(std::max(networkSize, 0)))
{
    const int n = static_cast<int>(m_network.size());
    for (int i = 0; i < n; ++i) {
        Neuron& neuron = m_network[i];
        // With 256 neurons, neuron i gets (i << 12) / 256 = 16 i, which is 8-bit gray i in the x16
        // scale.
        neuron.blue = neuron.green = neuron.red = (i << 12) / n;
        neuron.frequency = 65536 / n;
    }
    m_radpower.assign(static_cast<size_t>(n >> 3), 0);
    // With 256 neurons the table has 32 entries and m_radius is 2048, so updateRadius sets m_rad
    // to 32, the table size.
    m_radius = (n >> 3) * 64;
    updateRadius();
}

QA_NQuant::~QA_NQuant() = default;

void QA_NQuant::setSamplingFactor(int factor)
{
    // Factor 10 gives the default decrement of 39; a larger factor makes each learnt colour shrink
    // alpha less.
    m_samplingFactor = std::max(factor, 1);
    m_alphaDecrement = m_samplingFactor + 29;
}

void QA_NQuant::updateRadius()
{
    m_rad = m_radius >> 6;
    if (m_rad < 2)
        m_rad = 0;
    const int rad2 = m_rad * m_rad;
    for (int k = 0; k < m_rad; ++k)
        m_radpower[k] = m_alpha * (((rad2 - k * k) * 256) / rad2);
}

void* QA_NQuant::addColor(unsigned int rgb)
{
    // An empty network learns nothing, so learn never indexes an empty vector.
    if (std::rand() % m_samplingFactor != 0 || m_network.empty())
        return nullptr;
    learn(static_cast<int>(rgb & 0xFFu) << 4, static_cast<int>((rgb >> 8) & 0xFFu) << 4,
        static_cast<int>((rgb >> 16) & 0xFFu) << 4);
    return nullptr;
}

void QA_NQuant::learn(int b, int g, int r)
{
    const int n = static_cast<int>(m_network.size());

    // Contest: the nearest neuron gains frequency, the winner is the nearest
    // after subtracting each neuron's bias (which favours rarely chosen ones).
    int bestDistance = INT_MAX;
    int bestBiasDistance = INT_MAX;
    int bestPosition = -1;
    int bestBiasPosition = -1;
    for (int i = 0; i < n; ++i) {
        Neuron& neuron = m_network[i];
        const int distance
            = std::abs(neuron.blue - b) + std::abs(neuron.green - g) + std::abs(neuron.red - r);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestPosition = i;
        }
        const int biasDistance = distance - (neuron.bias >> 12);
        if (biasDistance < bestBiasDistance) {
            bestBiasDistance = biasDistance;
            bestBiasPosition = i;
        }
        // Every neuron's frequency loses 1/1024, and its bias gains the same amount x 1024, so
        // neurons that rarely win drift towards being chosen.
        const int betaFrequency = neuron.frequency >> 10;
        neuron.frequency -= betaFrequency;
        neuron.bias += betaFrequency << 10;
    }
    m_network[bestPosition].frequency += 64;
    m_network[bestPosition].bias -= 65536;
    const int j = bestBiasPosition;

    Neuron& winner = m_network[j];
    // The bias winner moves alpha/1024 of the way towards the colour.
    winner.blue -= ((winner.blue - b) * m_alpha) / 1024;
    winner.green -= ((winner.green - g) * m_alpha) / 1024;
    winner.red -= ((winner.red - r) * m_alpha) / 1024;

    if (m_rad > 0) {
        const int lo = std::max(j - m_rad, -1);
        const int hi = std::min(j + m_rad, n);
        int up = j + 1;
        int down = j - 1;
        int k = 1;
        // A neighbour at distance k moves by m_radpower[k] / 262144; lo and hi stop one short of j
        // ± m_rad, so k stays below m_rad.
        while (up < hi || down > lo) {
            const int a = m_radpower[k++];
            if (up < hi) {
                Neuron& p = m_network[up++];
                p.blue -= ((p.blue - b) * a) / 262144;
                p.green -= ((p.green - g) * a) / 262144;
                p.red -= ((p.red - r) * a) / 262144;
            }
            if (down > lo) {
                Neuron& p = m_network[down--];
                p.blue -= ((p.blue - b) * a) / 262144;
                p.green -= ((p.green - g) * a) / 262144;
                p.red -= ((p.red - r) * a) / 262144;
            }
        }
    }

    // Alpha shrinks until it falls below the decrement (39 by default), where the integer step
    // becomes 0. The radius stops below 30, which gives m_rad 0 and ends the neighbour updates.
    m_alpha -= m_alpha / m_alphaDecrement;
    m_radius -= m_radius / 30;
    updateRadius();
}

void QA_NQuant::setSize(int) { }

void QA_NQuant::getPalette(Palette<unsigned int>& out)
{
    // Each channel drops the x16 scale with >> 4 and is shifted left by 8 for addColor, with alpha
    // 65535.
    for (const Neuron& neuron : m_network)
        out.addColor(static_cast<unsigned int>(neuron.red >> 4) << 8,
            static_cast<unsigned int>(neuron.green >> 4) << 8,
            static_cast<unsigned int>(neuron.blue >> 4) << 8, 65535);
}
