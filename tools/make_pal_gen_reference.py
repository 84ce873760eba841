#!/usr/bin/python3
"""Writes the reference tables of tests/data/pal_gen/, computed independently of
our C++ code:

- ramps.csv: two-tick palettes (ticks at 0 and 255, 256 entries) blended in
  Lab, LCH and XYZ through colorspacious and in HSV through colorsys;
- cosine.csv: the cosine formula of every predefined cosine preset, vectorised
  with numpy, at 256 entries (period 256) and at 100 entries with the period
  spread over the palette;
- rainbow.csv: the fixed 256- and 1024-entry rainbows through colorsys;
- interpolate_selected.csv: an 8-entry palette with entries 2 and 6 selected,
  the entries between them blended with Python floats.

Channels are 16-bit (8-bit values x 256). colorspacious uses the rounded sRGB
matrix of IEC 61966-2-1, so its ramps differ from ours by a few 16-bit units.

Run with the system interpreter: /usr/bin/python3 tools/make_pal_gen_reference.py
"""

import colorsys
import math
import os

import numpy as np
from colorspacious import cspace_convert

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "..", "tests", "data", "pal_gen")

# (name, colour space id, first 0xRRGGBB, last 0xRRGGBB)
RAMPS = [
    ("Lab", 3, 0x1428C8, 0xF0DC0A),
    ("LCH", 4, 0x1428C8, 0xF0DC0A),
    ("XYZ", 1, 0x000000, 0xFFFFFF),
    ("XYZ", 1, 0xC81E32, 0x1EC8B4),
    ("HSV", 9, 0xFF0000, 0x2040FF),
]

# a, b, c, d for red, green and blue, as the cosine presets hold them.
COSINE_PRESETS = [
    [0.2, 1.1, 1.5, 0.4, 0.5, 0.4, 1.6, 0.55, -0.2, 0.6, 0.6, -0.95],
    [0.5, 0.9, 2, 0.5, 0.5, 0.8, 0.5, 0.6, -0.4, 1.6, -0.4, 0.15],
    [0.6, 2, 0.2, -0.8, 0.3, 0.7, 0.9, -0.5, 0.3, 0.4, 1.7, -1.55],
    [0.5, 0.5, 1, 0, 0.5, 0.5, 1, 0.33, 0.5, 0.5, 1, 0.67],
    [0.5, 0.5, 1, 0, 0.5, 0.5, 1, 0.1, 0.5, 0.5, 1, 0.2],
    [0.5, 0.5, 1, 0.3, 0.5, 0.5, 1, 0.2, 0.5, 0.5, 1, 0.2],
    [0.5, 0.5, 1, 0.8, 0.5, 0.5, 1, 0.9, 0.5, 0.5, 0.5, 0.3],
    [0.5, 0.5, 1, 0, 0.5, 0.5, 0.7, 0.15, 0.5, 0.5, 0.4, 0.2],
    [0.5, 0.5, 2, 0.5, 0.5, 0.5, 1, 0.2, 0.5, 0.5, 0, 0.25],
    [0.8, 0.2, 2, 0, 0.5, 0.4, 1, 0.25, 0.4, 0.2, 1, 0.25],
    [-0.2, 2, -0.2, -0.7, 0.1, -0.6, 1.6, 2, 0.5, 1.1, 1.1, -0.55],
]


def channels16(rgb):
    return [((rgb >> shift) & 0xFF) * 256 for shift in (16, 8, 0)]


def from255(values):
    """Back from the 0..255 scale to 16 bits, truncated and clamped."""
    return [min(65535, max(0, int(v * 65535.0 / 255.0))) for v in values]


def ramp(space, first, last):
    # Our conversions see a channel c (16 bits) as c / 257 on the 0..255 scale.
    a = [v / 257.0 for v in channels16(first)]
    b = [v / 257.0 for v in channels16(last)]
    if space == "HSV":
        ca = colorsys.rgb_to_hsv(*[v / 255.0 for v in a])
        cb = colorsys.rgb_to_hsv(*[v / 255.0 for v in b])
        back = lambda c: [v * 255.0 for v in colorsys.hsv_to_rgb(c[0] % 1.0, c[1], c[2])]
    else:
        name = {"Lab": "CIELab", "LCH": "CIELCh", "XYZ": "XYZ100"}[space]
        ca = cspace_convert(np.array(a), "sRGB255", name)
        cb = cspace_convert(np.array(b), "sRGB255", name)
        back = lambda c: list(cspace_convert(np.array(c), name, "sRGB255"))
    out = []
    for k in range(255):
        t = k / 255.0
        mixed = [x * (1.0 - t) + y * t for x, y in zip(ca, cb)]
        out.append(from255(back(mixed)))
    out.append(channels16(last))
    return out


def cosine(coefficients, size, keep_aspect):
    i = np.arange(size, dtype=np.float64)
    t = i / size if keep_aspect else i * 0.00390625
    columns = []
    for channel in range(3):
        a, b, c, d = coefficients[channel * 4 : channel * 4 + 4]
        v = (np.cos((t * c + d) * 6.28318530718) * b + a) * 65535.0
        columns.append(np.clip(np.trunc(v), 0, 65535).astype(np.int64))
    return np.stack(columns, axis=1)


def rainbow(n):
    out = []
    for i in range(n):
        r, g, b = colorsys.hsv_to_rgb(i / n, 1.0, 1.0)
        out.append([int(r * 65535.0), int(g * 65535.0), int(b * 65535.0)])
    return out


INTERPOLATE_PALETTE = [
    (0x0000, 0x0000, 0x0000, 0xFFFF),
    (0x1111, 0x2222, 0x3333, 0xFFFF),
    (0xFF00, 0x1000, 0x0300, 0xFFFF),
    (0x4444, 0x4444, 0x4444, 0xFFFF),
    (0x5555, 0x5555, 0x5555, 0xFFFF),
    (0x6666, 0x6666, 0x6666, 0xFFFF),
    (0x0100, 0xEE00, 0xABCD, 0x8000),
    (0x7777, 0x7777, 0x7777, 0xFFFF),
]


def interpolate_selected(palette, selected):
    out = [list(c) for c in palette]
    for a, b in zip(selected, selected[1:]):
        for j in range(1, b - a):
            t = j * (1.0 / (b - a))
            out[a + j] = [int(x * (1.0 - t) + y * t) for x, y in zip(palette[a], palette[b])]
    return out


def write(name, header, rows):
    with open(os.path.join(TARGET, name), "w") as out:
        out.write("# " + header + " (made by tools/make_pal_gen_reference.py)\n")
        for row in rows:
            out.write(",".join(str(v) for v in row) + "\n")


def main():
    os.makedirs(TARGET, exist_ok=True)
    write(
        "ramps.csv",
        "space id,first RRGGBB,last RRGGBB,entry,r16,g16,b16",
        [
            [space_id, "%06x" % first, "%06x" % last, k] + rgb
            for name, space_id, first, last in RAMPS
            for k, rgb in enumerate(ramp(name, first, last))
        ],
    )
    cosine_rows = []
    for number, coefficients in enumerate(COSINE_PRESETS, start=1):
        for size, keep in ((256, 0), (100, 1)):
            for i, rgb in enumerate(cosine(coefficients, size, keep)):
                if keep or i % 4 == 0 or i in (64, 128, 255):
                    cosine_rows.append([number, size, keep, i] + [int(v) for v in rgb])
    write("cosine.csv", "preset,size,keep aspect,entry,r16,g16,b16", cosine_rows)
    write(
        "rainbow.csv",
        "entries,entry,r16,g16,b16",
        [[n, i] + rgb for n in (256, 1024) for i, rgb in enumerate(rainbow(n)) if n == 256 or i % 4 == 1],
    )
    palette = INTERPOLATE_PALETTE
    write(
        "interpolate_selected.csv",
        "selected 2 and 6: entry,r16,g16,b16,a16 before,r16,g16,b16,a16 after",
        [[i] + list(palette[i]) + row for i, row in enumerate(interpolate_selected(palette, [2, 6]))],
    )


if __name__ == "__main__":
    main()
