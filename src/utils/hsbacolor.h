#pragma once

/// A colour as hue, saturation, brightness and alpha.
template <typename T> class HSBAColor
{
public:
    /// Black, transparent.
    HSBAColor()
        : h(0)
        , s(0)
        , b(0)
        , a(0)
    {
    }
    /// Stores the four components unchanged.
    HSBAColor(T h, T s, T b, T a)
        : h(h)
        , s(s)
        , b(b)
        , a(a)
    {
    }
    virtual ~HSBAColor() = default;
    HSBAColor(const HSBAColor&) = default;
    HSBAColor& operator=(const HSBAColor&) = default;

    T h; ///< hue in degrees, 0 <= h < 360
    T s; ///< saturation 0..1
    T b; ///< brightness 0..1
    T a; ///< alpha 0..1, 1 is opaque
};
