/*
 * Counts colours as they are added, and getPalette picks from the counted colours. The most
 * frequent colour goes in first. The rest are sorted, then shuffled with rand(), then repeatedly
 * narrowed to one entry per distinct hue, saturation or value while that still leaves more than
 * size entries. Finally they are filled in by count. setSize must run before getPalette.
 */
#include "img_manip/qa_distincthsb.h"

#include "model/palette.h"
#include "utils/rgbacolor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

struct Entry {
    uint32_t value; // colour value as added
    uint32_t count; // pixels
    // The scaled values are compared exactly by std::unique, so two colours count as "the same
    // hue" only when the doubles are equal.
    double attr[3]; // hue, saturation, value, each x 5,000,000
};

} // namespace

QA_DistinctHSB::QA_DistinctHSB() = default;

QA_DistinctHSB::~QA_DistinctHSB() = default;

void* QA_DistinctHSB::addColor(unsigned int rgb)
{
    ++m_counts[rgb];
    return nullptr;
}

void QA_DistinctHSB::setSize(int size)
{
    m_size = size;
}

void QA_DistinctHSB::getPalette(Palette<unsigned int>& out)
{
    // A negative size is treated as 0.
    const size_t n = static_cast<size_t>(std::max(m_size, 0));

    // A hash while counting, sorted once here: the same order as a map keyed
    // by the colour value, without a tree node per distinct colour.
    std::vector<Entry> v;
    v.reserve(m_counts.size());
    for (const auto& [value, count] : m_counts) {
        // The colour is read as 0x00RRGGBB and widened to 16-bit channels. For example, 0xFF8000
        // gives (0xFF00, 0x8000, 0x0000); green is already in place, so it is only masked.
        const HSVAColor<double> hsv = toHSVA(RGBAColor<unsigned int>(
            ((value >> 16) & 0xFFu) << 8, value & 0xFF00u, (value & 0xFFu) << 8, 65535));
        v.push_back({ value, count, { hsv.h * 5000000.0, hsv.s * 5000000.0, hsv.v * 5000000.0 } });
    }
    // Sorting gives the shuffle a fixed starting order, independent of hash order, so the same
    // rand() sequence gives the same palette.
    std::sort(v.begin(), v.end(), [](const Entry& x, const Entry& y) { return x.value < y.value; });

    if (n <= v.size() && !v.empty()) {
        auto most = v.begin();
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The strict > keeps the first of equally frequent colours, which after sorting is the
            // lowest value.
            if (it->count > most->count)
                most = it;
        }
        out.addColor(
            ((most->value >> 16) & 0xFFu) << 8, most->value & 0xFF00u, (most->value & 0xFFu) << 8, 65535);
        v.erase(most);

        for (size_t i = 1; i < v.size(); ++i)
            std::swap(v[i], v[static_cast<size_t>(std::rand()) % (i + 1)]);

        bool enabled[3] = { true, true, true };
        // In each round, the last enabled attribute whose deduplication still leaves more than n
        // entries replaces v and is disabled. For example, with n = 4 and 10 entries, where hue
        // leaves 7, saturation 6 and value 3, saturation wins and v keeps 6.
        while (enabled[0] || enabled[1] || enabled[2]) {
            int chosen = -1;
            std::vector<Entry> candidate;
            for (int a = 0; a < 3; ++a) {
                if (!enabled[a])
                    continue;
                // One entry per attribute value, the first in v, ascending by the value.
                std::vector<Entry> w = v;
                std::stable_sort(w.begin(), w.end(),
                    [a](const Entry& x, const Entry& y) { return x.attr[a] < y.attr[a]; });
                w.erase(std::unique(w.begin(), w.end(),
                            [a](const Entry& x, const Entry& y) { return x.attr[a] == y.attr[a]; }),
                    w.end());
                if (w.size() > n) {
                    candidate = std::move(w);
                    chosen = a;
                }
            }
            if (chosen < 0)
                break;
            v = std::move(candidate);
            enabled[chosen] = false;
        }
    }

    // The stable sort keeps the shuffled order among equal counts. The colour added first already
    // counts toward n.
    std::stable_sort(v.begin(), v.end(), [](const Entry& x, const Entry& y) { return x.count > y.count; });
    for (const Entry& e : v) {
        if (out.colors.size() >= n)
            break;
        out.addColor(((e.value >> 16) & 0xFFu) << 8, e.value & 0xFF00u, (e.value & 0xFFu) << 8, 65535);
    }
}
