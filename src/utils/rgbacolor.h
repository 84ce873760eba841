#pragma once

#include "utils/hsbacolor.h"
#include "utils/hslacolor.h"
#include "utils/hsvacolor.h"

#include <type_traits>

/// A colour with red, green, blue and alpha channels of type T.
///
/// RGBAColor<unsigned int> is the working type: 16-bit channels 0..65535, an
/// 8-bit value c stored as c * 256, alpha 65535 opaque. RGBAColor<double>
/// holds 0..1 and RGBAColor<unsigned char> the high bytes.
template <typename T> class RGBAColor
{
public:
    /// All channels 0 (black, transparent).
    RGBAColor()
        : r(0)
        , g(0)
        , b(0)
        , a(0)
    {
    }
    /// Stores the four channels unchanged.
    RGBAColor(T r, T g, T b, T a)
        : r(r)
        , g(g)
        , b(b)
        , a(a)
    {
    }

    /// From a packed 0x??RRGGBB value (bits 24..31 ignored) and a 16-bit alpha.
    template <typename U = T, std::enable_if_t<std::is_same_v<U, unsigned int>, int> = 0>
    RGBAColor(int rgb, unsigned int alpha)
        : r(((static_cast<unsigned int>(rgb) >> 16) & 0xFFu) << 8)
        , g(static_cast<unsigned int>(rgb) & 0xFF00u)
        , b((static_cast<unsigned int>(rgb) & 0xFFu) << 8)
        , a(alpha)
    {
    }

    /// From the 16-bit working type: channel / 65535.0 for double, the high
    /// byte for unsigned char.
    template <typename U = T, std::enable_if_t<!std::is_same_v<U, unsigned int>, int> = 0>
    explicit RGBAColor(const RGBAColor<unsigned int>& c)
        : r(fromChannel(c.r))
        , g(fromChannel(c.g))
        , b(fromChannel(c.b))
        , a(fromChannel(c.a))
    {
    }

    virtual ~RGBAColor() = default;
    RGBAColor(const RGBAColor&) = default;
    RGBAColor& operator=(const RGBAColor&) = default;

    /// True when all four channels are equal.
    bool operator==(const RGBAColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    /// True when any channel differs.
    bool operator!=(const RGBAColor& o) const { return !(*this == o); }

    T r; ///< red
    T g; ///< green
    T b; ///< blue
    T a; ///< alpha

private:
    static T fromChannel(unsigned int c)
    {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(c / 65535.0);
        else
            return static_cast<T>(c >> 8);
    }
};

/// Hue (degrees), saturation, value and alpha (0..1) of a 16-bit colour;
/// ties of the largest channel go to red, then green.
HSVAColor<double> toHSVA(const RGBAColor<unsigned int>& color);

/// The 16-bit colour of an HSV colour (hue in [0, 360)); channels truncated.
RGBAColor<unsigned int> fromHSVA(const HSVAColor<double>& color);
