#pragma once

/// A colour as hue, saturation, value and alpha.
template <typename T> class HSVAColor
{
public:
    /// Black, transparent.
    HSVAColor()
        : h(0)
        , s(0)
        , v(0)
        , a(0)
    {
    }
    /// Stores the four components unchanged.
    HSVAColor(T h, T s, T v, T a)
        : h(h)
        , s(s)
        , v(v)
        , a(a)
    {
    }
    virtual ~HSVAColor() = default;
    HSVAColor(const HSVAColor&) = default;
    HSVAColor& operator=(const HSVAColor&) = default;

    T h; ///< hue in degrees, 0 <= h < 360
    T s; ///< saturation 0..1
    T v; ///< value 0..1
    T a; ///< alpha 0..1, 1 is opaque
};
