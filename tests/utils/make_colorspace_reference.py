#!/usr/bin/python3
"""Writes tests/data/colorspace/reference.csv: a dozen colours in each colour
space, computed independently of our C++ code.

XYZ, Lab, LCH and Yxy come from colorspacious (Debian python3-colorspacious);
HSL and HSV from Python's colorsys; Luv, Hunter Lab, CMY and CMYK from the
textbook formulas applied to colorspacious' XYZ or to the RGB values.
colorspacious uses the rounded sRGB matrix of IEC 61966-2-1, so its values
differ from ours in the second or third decimal.

Run with the system interpreter: /usr/bin/python3 make_colorspace_reference.py
"""

import colorsys
import math
import os

import numpy as np
from colorspacious import cspace_convert

# 16-bit channels: 8-bit values x 257 (exact on the 0..255 scale) plus a few
# arbitrary 16-bit values, including black, white, a gray and the primaries.
COLOURS = [
    (0, 0, 0),
    (65535, 65535, 65535),
    (32896, 32896, 32896),
    (65535, 0, 0),
    (0, 65535, 0),
    (0, 0, 65535),
    (65535, 65535, 0),
    (0, 65535, 65535),
    (65535, 0, 65535),
    (65535, 42405, 0),
    (8192, 0, 0),
    (4883, 51143, 29041),
    (48059, 12850, 56540),
    (1000, 2000, 3000),
]

WHITE = (95.047, 100.0, 108.883)


def xyz100(rgb255):
    return [float(v) for v in cspace_convert(np.array(rgb255), "sRGB255", "XYZ100")]


def luv(xyz):
    x, y, z = xyz
    eps, kappa = 216.0 / 24389.0, 24389.0 / 27.0
    yr = y / WHITE[1]
    lstar = 116.0 * yr ** (1.0 / 3.0) - 16.0 if yr > eps else kappa * yr
    den = x + 15.0 * y + 3.0 * z
    if den == 0.0:
        return (lstar, 0.0, 0.0)
    wden = WHITE[0] + 15.0 * WHITE[1] + 3.0 * WHITE[2]
    un, vn = 4.0 * WHITE[0] / wden, 9.0 * WHITE[1] / wden
    return (lstar, 13.0 * lstar * (4.0 * x / den - un), 13.0 * lstar * (9.0 * y / den - vn))


def hunter(xyz):
    x, y, z = xyz
    if y <= 0.0:
        return (0.0, 0.0, 0.0)
    root = math.sqrt(y)
    return (10.0 * root, 17.5 * (1.02 * x - y) / root, 7.0 * (y - 0.847 * z) / root)


def yxy(xyz):
    s = sum(xyz)
    if s == 0.0:
        return (xyz[1], 0.0, 0.0)
    return (xyz[1], xyz[0] / s, xyz[1] / s)


def cmyk(rgb255):
    c, m, y = (1.0 - v / 255.0 for v in rgb255)
    k = min(c, m, y)
    if abs(k - 1.0) < 0.001:
        return (0.0, 0.0, 0.0, k)
    return ((c - k) / (1.0 - k), (m - k) / (1.0 - k), (y - k) / (1.0 - k), k)


def rows():
    for colour in COLOURS:
        rgb255 = [v / 257.0 for v in colour]
        unit = [v / 255.0 for v in rgb255]
        xyz = xyz100(rgb255)
        lab = [float(v) for v in cspace_convert(np.array(rgb255), "sRGB255", "CIELab")]
        lch = [float(v) for v in cspace_convert(np.array(rgb255), "sRGB255", "CIELCh")]
        h, l, s = colorsys.rgb_to_hls(*unit)
        hv, sv, vv = colorsys.rgb_to_hsv(*unit)
        spaces = [
            ("XYZ", list(xyz) + [0.0]),
            ("HSL", [h * 360.0, s * 100.0, l * 100.0, 0.0]),
            ("Lab", lab + [0.0]),
            ("LCH", [lch[0], lch[1], lch[2] % 360.0, 0.0]),
            ("Luv", list(luv(xyz)) + [0.0]),
            ("Yxy", list(yxy(xyz)) + [0.0]),
            ("CMY", [1.0 - v for v in unit] + [0.0]),
            ("CMYK", list(cmyk(rgb255))),
            ("HSV", [hv * 360.0, sv, vv, 0.0]),
            ("HSB", [hv * 360.0, sv, vv, 0.0]),
            ("HunterLab", list(hunter(xyz)) + [0.0]),
        ]
        for name, values in spaces:
            yield [name] + [str(v) for v in colour] + ["%.10f" % v for v in values]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "data", "colorspace", "reference.csv")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as out:
        out.write("# space,r16,g16,b16,c0,c1,c2,c3 (made by tests/utils/make_colorspace_reference.py)\n")
        for row in rows():
            out.write(",".join(row) + "\n")


if __name__ == "__main__":
    main()
