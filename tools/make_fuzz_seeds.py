#!/usr/bin/python3
"""Writes the seed inputs of the fuzz targets into tests/fuzz/corpus/<target>/.

Small valid files of each format, so that the fuzzers start from inputs that
reach deep into the readers: NumPy arrays of several element types and
versions, .npz archives (stored, deflated, zip64 central directory), an
animated GIF, and palette files of the binary and hex formats. The GIMP and
Fractint targets and the GIF targets also read tests/data/gif and the palette
folders of tests/data/palettes (scripts/fuzz passes them). Needs python3-numpy and
python3-pil. Usage: /usr/bin/python3 tools/make_fuzz_seeds.py [--out DIR]
"""

import argparse
import io
import os
import struct
import zlib

import numpy as np
from PIL import Image


def npy(array, version=None):
    buf = io.BytesIO()
    if version is None:
        np.save(buf, array)
    else:
        np.lib.format.write_array(buf, array, version)
    return buf.getvalue()


def npz(compressed, **arrays):
    buf = io.BytesIO()
    (np.savez_compressed if compressed else np.savez)(buf, **arrays)
    return buf.getvalue()


def npz_zip64(array):
    data = npy(array)
    name = b"arr.npy"
    crc, n = zlib.crc32(data), len(data)
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 0, 0, 0x21, crc, 0xFFFFFFFF, 0xFFFFFFFF,
                        len(name), 20) + name + struct.pack("<HHQQ", 1, 16, n, n)
    extra = struct.pack("<HHQQQ", 1, 24, n, n, 0)
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 0, 0, 0x21, crc, 0xFFFFFFFF,
                          0xFFFFFFFF, len(name), len(extra), 0, 0, 0, 0, 0xFFFFFFFF) + name + extra
    offset = len(local) + n
    end64 = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, 1, 1, len(central), offset)
    locator = struct.pack("<IIQI", 0x07064B50, 0, offset + len(central), 1)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    return local + data + central + end64 + locator + end


def animated_gif():
    frames = []
    for shift in range(3):
        im = Image.new("P", (8, 4))
        im.putpalette([v for c in range(4) for v in (c * 80, 255 - c * 80, 40)])
        im.putdata([(x + y + shift) % 4 for y in range(4) for x in range(8)])
        frames.append(im)
    buf = io.BytesIO()
    frames[0].save(buf, "GIF", save_all=True, append_images=frames[1:], duration=[100, 50, 70], loop=0)
    return buf.getvalue()


def interlaced_gif():
    im = Image.new("P", (20, 17))
    im.putpalette([v for c in range(16) for v in (c * 16, c * 8, 255 - c * 16)])
    im.putdata([(x * 3 + y) % 16 for y in range(17) for x in range(20)])
    buf = io.BytesIO()
    im.save(buf, "GIF", interlace=True)
    return buf.getvalue()


def aco(version, colors):
    out = struct.pack(">HH", version, len(colors))
    for space, r, g, b in colors:
        out += struct.pack(">HHHHH", space, r, g, b, 0)
        if version == 2:
            name = "c%d" % r
            out += struct.pack(">HH", 0, len(name) + 1) + (name + "\0").encode("utf-16-be")
    return out


def riff_pal(colors):
    entries = b"".join(struct.pack("BBBB", r, g, b, 0) for r, g, b in colors)
    chunk = struct.pack("<HH", 0x0300, len(colors)) + entries
    return b"RIFF" + struct.pack("<I", 4 + 8 + len(chunk)) + b"PAL data" + struct.pack("<I", len(chunk)) + chunk


a23 = np.arange(6.0).reshape(2, 3)
SEEDS = {
    "npy_image": {
        "f8.npy": npy(a23),
        "f8_big_endian.npy": npy(a23.astype(">f8")),
        "f4.npy": npy(a23.astype("<f4")),
        "f2.npy": npy(a23.astype("<f2")),
        "i2_big_endian.npy": npy(a23.astype(">i2")),
        "u1.npy": npy(a23.astype("u1")),
        "u8.npy": npy(a23.astype("<u8")),
        "fortran.npy": npy(np.asfortranarray(a23)),
        "version2.npy": npy(a23, (2, 0)),
        "version3.npy": npy(a23, (3, 0)),
        "three_dimensions.npy": npy(np.zeros((1, 2, 2))),
    },
    "npz_image": {
        "stored.npz": npz(False, a=np.arange(3.0), b=a23),
        "deflated.npz": npz(True, img=a23.astype("<i4")),
        "zip64.npz": npz_zip64(a23),
    },
    "gif_image": {
        "animated.gif": animated_gif(),
        "interlaced.gif": interlaced_gif(),
    },
    "palette_photoshop": {
        "v1.aco": aco(1, [(0, 65535, 0, 0), (0, 0, 32768, 65535)]),
        "v2.aco": aco(2, [(0, 1, 2, 3), (0, 4000, 5000, 6000)]),
        "other_space.aco": aco(1, [(2, 1, 2, 3)]),
    },
    "palette_microsoft": {
        "two.pal": riff_pal([(255, 0, 0), (0, 128, 255)]),
    },
    "palette_gif": {
        "animated.gif": animated_gif(),
    },
    "palette_hextext": {
        "colors.hextxt": b"ff8000 # orange\r\n00ff00\n\n#comment\nABCDEF\n",
    },
    "palette_hex": {
        "colors.hex": b"ff000000ff00\n0000ff\r\n\nabcdef123456",
    },
    "text_line_reader": {
        "mixed.txt": b"a\r\nb\n\nlast line without end\t",
        "long_line.txt": b"x" * 1500 + b"\n" + b"y" * 1030,
    },
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "tests", "fuzz", "corpus"))
    args = parser.parse_args()
    for target, files in SEEDS.items():
        folder = os.path.join(args.out, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
