#include "pal_gen/patternpalette.h"

#include <algorithm>
#include <vector>

namespace
{

using Color = RGBAColor<unsigned int>;

// Appends entries while the palette is shorter than its limit; every pattern
// loop stops as soon as full() says so, so no pattern runs longer than the
// limit however many groups it would make.
class LimitedAppender
{
public:
    LimitedAppender(std::vector<Color>& out, size_t limit)
        : m_out(out)
        , m_limit(limit)
    {
    }

    bool full() const { return m_out.size() >= m_limit; }

    /// Appends count copies of color, as far as the limit allows; answers !full().
    bool repeat(int count, const Color& color)
    {
        const size_t room = m_limit - std::min(m_limit, m_out.size());
        m_out.insert(m_out.end(), std::min(room, static_cast<size_t>(std::max(count, 0))), color);
        return !full();
    }

private:
    std::vector<Color>& m_out;
    size_t m_limit;
};

void interlacing(const std::vector<Color>& c, const PatternSettings& s, LimitedAppender& out)
{
    for (size_t i = 0; i < c.size(); ++i) {
        if (!out.repeat(s.width, c[i]))
            return;
        if (i + 1 < c.size() && !out.repeat(s.dividerSize, s.divider))
            return;
    }
}

void poorMansDithering(const std::vector<Color>& c, const PatternSettings& s, LimitedAppender& out)
{
    Color previous = s.divider;
    for (const Color& color : c) {
        for (int j = 0; j + 1 < s.width; ++j) {
            if (!out.repeat(j + 1, color) || !out.repeat(s.width - j - 1, previous))
                return;
        }
        if (!out.repeat(s.width, color))
            return;
        previous = color;
    }
}

void fullExtrusion(const std::vector<Color>& c, const PatternSettings& s, LimitedAppender& out)
{
    if (!out.repeat(1, c[0]) || !out.repeat(1, Color(0, 0, 0, 65535)))
        return;
    const size_t n = c.size();
    for (size_t k = 1; k <= n; ++k) {
        for (size_t i = 0; i < k; ++i) {
            if (!out.repeat(s.width, c[i]))
                return;
        }
        if (k == n)
            break;
        for (size_t i = k; i-- > 0;) {
            if (!out.repeat(s.width, c[i]))
                return;
        }
        if (!out.repeat(s.dividerSize, s.divider))
            return;
    }
}

void halfExtrusion(const std::vector<Color>& c, const PatternSettings& s, LimitedAppender& out)
{
    for (size_t k = 0; k < c.size(); ++k) {
        for (size_t i = 0; i <= k; ++i) {
            if (!out.repeat(s.width, c[i]))
                return;
        }
        if (k + 1 < c.size() && !out.repeat(s.dividerSize, s.divider))
            return;
    }
}

// The front goes straight into the result; the back repeats its groups in
// reverse order, so only where each group starts is kept. No part is built on
// its own: a large source would fill a megabyte of fresh pages for each.
void bumped(const std::vector<Color>& c, const PatternSettings& s, const std::vector<Color>& result,
    LimitedAppender& out)
{
    const size_t n = c.size();
    std::vector<size_t> groupStarts;
    for (size_t i = 0; i + 1 < n; ++i) {
        groupStarts.push_back(result.size());
        bool room = false;
        if (i == 0) {
            room = out.repeat(1, c[0]);
        } else if (i == 1) {
            room = out.repeat(1, c[1]) && out.repeat(1, c[0]);
        } else {
            // i − 1 copies of c[i] between its neighbours, not a descending run.
            room = out.repeat(1, c[i + 1]) && out.repeat(static_cast<int>(i - 1), c[i])
                && out.repeat(1, c[i - 1]);
        }
        if (!room || !out.repeat(s.dividerSize, s.divider))
            return;
    }
    const size_t frontEnd = result.size();
    if (n > 2) {
        // The middle is c[n−2], n × c[n−1], c[n−2], g; unmirrored only its first half.
        const size_t middleSize = n + 3;
        size_t left = s.mirror ? middleSize : middleSize / 2;
        const auto part = [&left, &out](size_t count, const Color& color) {
            const size_t taken = std::min(count, left);
            left -= taken;
            return out.repeat(static_cast<int>(taken), color);
        };
        if (!part(1, c[n - 2]) || !part(n, c[n - 1]) || !part(1, c[n - 2]) || !part(1, s.divider))
            return;
    }
    if (!s.mirror)
        return;
    for (size_t g = groupStarts.size(); g-- > 0;) {
        const size_t end = g + 1 < groupStarts.size() ? groupStarts[g + 1] : frontEnd;
        for (size_t k = groupStarts[g]; k < end; ++k) {
            const Color color = result[k];
            if (!out.repeat(1, color))
                return;
        }
    }
}

} // namespace

Palette<unsigned int> generatePatternPalette(const Palette<unsigned int>& source,
    const PatternSettings& settings, bool fixPaletteSize, int maximumPaletteSize)
{
    Palette<unsigned int> palette;
    const std::vector<Color>& c = source.colors;
    if (c.empty())
        return palette;
    const size_t limit = fixPaletteSize ? c.size() : static_cast<size_t>(std::max(maximumPaletteSize, 0));
    std::vector<Color>& out = palette.colors;
    // No pattern outgrows the limit; growing step by step would cost more in
    // fresh memory pages than the pattern itself.
    out.reserve(limit);
    LimitedAppender append(out, limit);
    switch (settings.pattern) {
    case PATTERN_INTERLACING:
        interlacing(c, settings, append);
        break;
    case PATTERN_POOR_MANS_DITHERING:
        poorMansDithering(c, settings, append);
        break;
    case PATTERN_FULL_EXTRUSION:
        fullExtrusion(c, settings, append);
        break;
    case PATTERN_HALF_EXTRUSION:
        halfExtrusion(c, settings, append);
        break;
    case PATTERN_BUMPED:
        bumped(c, settings, out, append);
        break;
    default:
        break;
    }
    if (fixPaletteSize)
        append.repeat(static_cast<int>(limit - std::min(limit, out.size())), settings.divider);
    if (settings.mirror && settings.pattern != PATTERN_BUMPED) {
        // Only the part of the reversed copy that fits below the limit.
        const size_t count = std::min(out.size(), limit - std::min(limit, out.size()));
        const std::vector<Color> reversed(out.rbegin(), out.rbegin() + static_cast<std::ptrdiff_t>(count));
        out.insert(out.end(), reversed.begin(), reversed.end());
    }
    return palette;
}
