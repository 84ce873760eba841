#!/usr/bin/python3
"""Writes the reference tables of tests/data/pal_manip/: what the palette manipulations should give,
computed by other implementations than ours.

- hsv.csv: hue/saturation/value shift and colorize through Python's colorsys;
- tint.csv: tint through ImageMagick's -colorize (/usr/bin/convert, 16-bit);
- filter.csv: blur and sharpen through scipy.ndimage.correlate1d, with and without wrap;
- shift.csv: shift order through numpy.roll;
- sort.csv: sort order through numpy.argsort(kind='stable');
- stretch.csv: "Stretch by interpolation" through numpy.interp;
- gradient.csv: gradient tint blended in Lab, LCH and Luv through skimage.color.

Every table starts with comment lines, then "palette" lines giving the input colours as 16-bit
r,g,b,a, then one line per case. Needs python3-numpy, python3-scipy, python3-skimage and
imagemagick. Run with the system interpreter:

    /usr/bin/python3 tools/make_pal_manip_reference.py
"""

import colorsys
import math
import os
import subprocess
import warnings

import numpy as np
from scipy.ndimage import correlate1d
from skimage import color as skcolor

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "pal_manip")

# 16-bit colours with arbitrary low bytes, black, white, a gray, primaries and a few alphas.
PALETTE = [
    (0, 0, 0, 65535),
    (65535, 65535, 65535, 65535),
    (32896, 32896, 32896, 65535),
    (65535, 0, 0, 65535),
    (0, 65535, 0, 40000),
    (0, 0, 65535, 65535),
    (65535, 42405, 0, 65535),
    (4883, 51143, 29041, 12345),
    (48059, 12850, 56540, 65535),
    (1000, 2000, 3000, 0),
    (30000, 30001, 29999, 65535),
    (8192, 0, 0, 65535),
]


def channel(value):
    """A 0..1 value as 16-bit channel: truncated, clamped, NaN as 0."""
    scaled = value * 65535.0
    if not scaled > 0.0:
        return 0
    if scaled >= 65535.0:
        return 65535
    return int(scaled)


def write(name, header, palette, rows):
    with open(os.path.join(OUT, name), "w") as out:
        out.write("# " + header + " (made by tools/make_pal_manip_reference.py)\n")
        for colour in palette:
            out.write("palette," + ",".join(str(c) for c in colour) + "\n")
        for row in rows:
            out.write(",".join(str(v) for v in row) + "\n")


def hsv_table():
    rows = []
    cases = [(0, 0, 0, 0), (0, 30, 0, 0), (0, -30, 0, 0), (0, 180, 0, 0), (0, -180, 0, 0), (0, 400, 0, 0),
             (0, 45, -50, 20), (0, -100, 100, -40), (0, 0, -100, 0), (0, 0, 0, -100), (0, 120, 100, 100),
             (1, 0, 0, 0), (1, -90, 0, 0), (1, 240, 0, 0), (1, 180, 30, -20), (1, -180, -100, 0), (1, 60, 100, 100)]
    for colorize, dh, ds, dv in cases:
        out = []
        for r, g, b, _ in PALETTE:
            h, s, v = colorsys.rgb_to_hsv(r / 65535.0, g / 65535.0, b / 65535.0)
            h = (dh if colorize else h * 360.0 + dh) % 360.0
            s = min(max(s + ds / 100.0, 0.0), 1.0)
            v = min(max(v + dv / 100.0, 0.0), 1.0)
            rr, gg, bb = colorsys.hsv_to_rgb(h / 360.0, s, v)
            out += [channel(rr), channel(gg), channel(bb), 65535]
        rows.append([colorize, dh, ds, dv] + out)
    write("hsv.csv", "colorize,hue,saturation,value, then r,g,b,a of every entry", PALETTE, rows)


def colorize(colour, tint8, opacity):
    src = "xc:#%04x%04x%04x" % colour[:3]
    fill = "#%02x00%02x00%02x00" % tint8
    text = subprocess.run(["/usr/bin/convert", src, "-fill", fill, "-colorize", "%d%%" % opacity, "-depth", "16",
                           "txt:-"], check=True, capture_output=True, text=True).stdout
    values = text.splitlines()[1].split("(")[1].split(")")[0].split(",")
    return [int(v) for v in values[:3]]


def tint_table():
    rows = []
    for tint8, opacity in [((0xac, 0xf9, 0xff), 25), ((0xff, 0xf3, 0x46), 40), ((0x00, 0x88, 0x00), 40),
                           ((0xaa, 0x00, 0xff), 40), ((0x12, 0x34, 0x56), 0), ((0x12, 0x34, 0x56), 100),
                           ((0xff, 0xff, 0xff), 73)]:
        out = []
        for colour in PALETTE:
            out += colorize(colour, tint8, opacity)
        rows.append([opacity, "#%02x%02x%02x" % tint8] + out)
    write("tint.csv", "opacity,tint colour, then r,g,b of every entry (ImageMagick -colorize)", PALETTE, rows)


def kernel(kind, method, r):
    x = np.array([(j / r) * 3.0 / (r + 1) for j in range(-r, r + 1)])
    g = np.exp(-0.5 * x * x) / math.sqrt(6.2831853071794)
    if kind == "blur":
        return g if method == 1 else np.ones(2 * r + 1)
    w = -g if method == 1 else -np.ones(2 * r + 1)
    w[r] = 1.0 - 2.0 * w[:r].sum()
    return w


def filter_table():
    rows = []
    comps = np.array(PALETTE, dtype=np.float64)[:, :3] / 65535.0
    for kind in ("blur", "sharpen"):
        for method in (0, 1):
            for wrap in (0, 1):
                for size in (1, 2, 5, 20):
                    w = kernel(kind, method, size)
                    out = []
                    for k in range(3):
                        c = comps[:, k]
                        if wrap:
                            value = correlate1d(c, w, mode="wrap") / w.sum()
                        else:
                            value = correlate1d(c, w, mode="constant") / correlate1d(np.ones_like(c), w,
                                                                                     mode="constant")
                        out.append(np.maximum(value, 0.0))
                    flat = []
                    for i in range(len(PALETTE)):
                        flat += [channel(out[0][i]), channel(out[1][i]), channel(out[2][i]), 65535]
                    rows.append([kind, method, wrap, size] + flat)
    write("filter.csv", "kind,method,wrap,size (RGB, every component), then r,g,b,a of every entry (scipy)",
          PALETTE, rows)


def shift_table():
    n = len(PALETTE)
    rows = []
    for offset in (-n, -n + 1, -5, -1, 0, 1, 3, n - 1, n):
        rows.append([offset] + [int(i) for i in np.roll(np.arange(n), -offset)])
    write("shift.csv", "offset, then the source index of every new entry (numpy.roll)", PALETTE, rows)


def sort_table():
    # Two pairs of equal colours, so that ties are there to keep.
    palette = PALETTE + [PALETTE[3], PALETTE[7], (30000, 30001, 29999, 1)]
    comps = np.array(palette, dtype=np.float64) / 65535.0
    rows = []
    for weights, invert in [((0, 0, 0, 0), 0), ((0, 0, 0, 0), 1), ((100, 0, 0, 0), 0), ((100, 0, 0, 0), 1),
                            ((0, 100, 0, 0), 0), ((30, 59, 11, 0), 0), ((30, 59, 11, 0), 1), ((0, 0, 0, 100), 0),
                            ((25, 25, 25, 25), 1), ((1, 0, 100, 7), 0)]:
        w = [x / 100.0 for x in weights]
        total = w[1] + w[0] + w[2] + w[3]
        if total == 0.0:
            keys = np.zeros(len(palette))
        else:
            keys = np.array([(w[0] * c[0] / 65535.0 + w[1] * c[1] / 65535.0 + w[2] * c[2] / 65535.0
                              + w[3] * c[3] / 65535.0) / total for c in comps])
        order = np.argsort(keys, kind="stable")
        if invert:
            order = order[::-1]
        mapping = np.empty(len(palette), dtype=int)
        mapping[order] = np.arange(len(palette))
        rows.append(list(weights) + [invert] + [int(m) for m in mapping])
    write("sort.csv", "comp1..comp4,invert (RGB), then the new index of every old entry (numpy stable argsort)",
          palette, rows)


def stretch_table():
    rows = []
    for n, m in [(4, 7), (2, 9), (5, 6), (12, 40), (1, 5)]:
        source = np.array(PALETTE[:n], dtype=np.float64)
        positions = [k * (n - 1) / (m - 1) for k in range(m)]
        out = []
        for q in positions:
            out += [int(np.interp(q, np.arange(n), source[:, k])) for k in range(4)]
        rows.append([n, m] + out)
    write("stretch.csv", "n,m (the first n entries), then r,g,b,a of every result entry (numpy.interp)",
          PALETTE, rows)


def to_space(rgb, space):
    rgb = np.array([[rgb]])
    if space == 3:
        return skcolor.rgb2lab(rgb)[0, 0]
    if space == 4:
        lch = skcolor.lab2lch(skcolor.rgb2lab(rgb))[0, 0]
        return np.array([lch[0], lch[1], math.degrees(lch[2])])
    return skcolor.rgb2luv(rgb)[0, 0]


def from_space(values, space):
    values = np.array([[values]], dtype=np.float64)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        if space == 3:
            return skcolor.lab2rgb(values)[0, 0]
        if space == 4:
            lch = values.copy()
            lch[0, 0, 2] = math.radians(lch[0, 0, 2])
            return skcolor.lab2rgb(skcolor.lch2lab(lch))[0, 0]
        return skcolor.luv2rgb(values)[0, 0]


def gradient_table():
    rows = []
    cases = [(3, 0xaa0000, 20, 0xffff00, 40, 0, 11), (4, 0x00007f, 10, 0x6ed4ff, 40, 2, 9),
             (5, 0x550000, 40, 0xff007f, 5, 0, 12), (3, 0x000000, 100, 0xffffff, 100, 1, 10),
             (4, 0x00ffff, 60, 0xff00ff, 30, 3, 3), (5, 0x008800, 50, 0xaaffff, 90, 5, 8)]
    for space, c1, o1, c2, o2, i1, i2 in cases:
        tints = []
        for c in (c1, c2):
            rgb16 = [((c >> shift) & 0xff) * 256 for shift in (16, 8, 0)]
            tints.append(to_space([v / 65535.0 for v in rgb16], space))
        out = []
        for i, colour in enumerate(PALETTE):
            if i < i1 or i > i2:
                out += list(colour)
                continue
            t = (i - i1) / (i2 - i1) if i2 != i1 else 0.0
            k = tints[0] * (1.0 - t) + tints[1] * t
            tint = [channel(v) for v in from_space(k, space)] + [65535]
            opacity = (o2 / 100.0 - o1 / 100.0) * t + o1 / 100.0
            out += [min(max(int(a * (1.0 - opacity) + b * opacity), 0), 65535) for a, b in zip(colour, tint)]
        rows.append([space, "#%06x" % c1, o1, "#%06x" % c2, o2, i1, i2] + out)
    write("gradient.csv", "space,color1,opacity1,color2,opacity2,index1,index2, then r,g,b,a of every entry "
          "(skimage)", PALETTE, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    hsv_table()
    tint_table()
    filter_table()
    shift_table()
    sort_table()
    stretch_table()
    gradient_table()


if __name__ == "__main__":
    main()
