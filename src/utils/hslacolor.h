#pragma once

/// A colour as hue, saturation, lightness and alpha.
template <typename T> class HSLAColor
{
public:
    /// Black, transparent.
    HSLAColor()
        : h(0)
        , s(0)
        , l(0)
        , a(0)
    {
    }
    /// Stores the four components unchanged.
    HSLAColor(T h, T s, T l, T a)
        : h(h)
        , s(s)
        , l(l)
        , a(a)
    {
    }
    virtual ~HSLAColor() = default;
    HSLAColor(const HSLAColor&) = default;
    HSLAColor& operator=(const HSLAColor&) = default;

    T h; ///< hue in degrees, 0 <= h < 360
    T s; ///< saturation 0..1
    T l; ///< lightness 0..1
    T a; ///< alpha 0..1, 1 is opaque
};
