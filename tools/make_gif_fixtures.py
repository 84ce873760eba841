#!/usr/bin/python3
"""Writes the small hand-built GIF files of tests/data/gif/.

Each file exercises one corner of GIF reading that ordinary writers never
produce: no colour map at all, a first image smaller than, offset inside or
reaching past the logical screen, pixel indices past the colour map, a screen
too large for any picture, no image, and image data that ends too early.

The image data is LZW with 9-bit codes holding every pixel as a literal (a
clear code every 200 pixels keeps the code width at 9 bits), which every GIF
decoder reads. Usage: /usr/bin/python3 tools/make_gif_fixtures.py [--out DIR]
"""

import argparse
import os
import struct

MIN_CODE_SIZE = 8


def lzw_literals(pixels):
    clear = 1 << MIN_CODE_SIZE
    codes = [clear]
    for i, p in enumerate(pixels):
        if i and i % 200 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(clear + 1)
    bits = nbits = 0
    packed = bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += MIN_CODE_SIZE + 1
        while nbits >= 8:
            packed.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        packed.append(bits & 0xFF)
    data = bytearray([MIN_CODE_SIZE])
    for i in range(0, len(packed), 255):
        chunk = packed[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data.append(0)
    return bytes(data)


def color_map(colors):
    """Flag bits and bytes of a colour map of 2, 4, ..., 256 (r, g, b) entries."""
    size = len(colors)
    bits = size.bit_length() - 1
    assert size == 1 << bits and 1 <= bits <= 8
    return 0x80 | (bits - 1), b"".join(bytes(c) for c in colors)


def gif(width, height, global_colors, images):
    """images: (left, top, w, h, local_colors or None, pixels) each."""
    out = bytearray(b"GIF87a")
    flags, table = (0, b"") if global_colors is None else color_map(global_colors)
    if global_colors is not None:
        flags |= 0x70  # colour resolution 8
    out += struct.pack("<HHBBB", width, height, flags, 0, 0) + table
    for left, top, w, h, local_colors, pixels in images:
        assert len(pixels) == w * h
        flags, table = (0, b"") if local_colors is None else color_map(local_colors)
        out += b"," + struct.pack("<HHHHB", left, top, w, h, flags) + table
        out += lzw_literals(pixels)
    out += b";"
    return bytes(out)


def grays(n):
    return [(i * 255 // (n - 1),) * 3 for i in range(n)]


FOUR = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]
EIGHT = [(i * 30, 255 - i * 30, 7) for i in range(8)]


def fixtures():
    yield "no_color_map.gif", gif(4, 2, None, [(0, 0, 4, 2, None, list(range(0, 80, 10)))])
    yield "small_offset_image.gif", gif(6, 5, FOUR, [(2, 1, 3, 2, None, [1, 2, 3, 3, 2, 1])])
    yield "image_past_screen.gif", gif(4, 3, FOUR, [(2, 1, 5, 4, None, [(x + y) % 4 for y in range(4) for x in range(5)])])
    yield "local_color_map.gif", gif(3, 1, FOUR, [(0, 0, 3, 1, EIGHT, [7, 5, 0])])
    yield "index_past_map.gif", gif(4, 1, FOUR, [(0, 0, 4, 1, None, [3, 4, 200, 1])])
    yield "huge_screen.gif", gif(65535, 65535, FOUR, [(0, 0, 1, 1, None, [1])])
    yield "no_image.gif", gif(4, 4, FOUR, [])
    whole = gif(16, 16, grays(256), [(0, 0, 16, 16, None, list(range(256)))])
    yield "truncated.gif", whole[: len(whole) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "tests", "data", "gif"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, data in fixtures():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
