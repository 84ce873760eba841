#!/usr/bin/python3
"""Writes project files (.vxp) straight from the byte layout of the format, and
parses project files written by the program, as a second implementation.

    make_projects.py write DIR   writes every case to DIR/<name>.vxp and prints a
                                 JSON manifest: per case either "expect" (what
                                 the program must hold after loading, in the
                                 form `parse` prints) or "failure" (the tag
                                 named in the error box, or the cause:
                                 "cut off", "damaged", "unknown mode" or
                                 "too large W H")
    make_projects.py parse FILE  prints the file's contents as JSON
"""
import gzip
import json
import math
import os
import struct
import sys

MODE_NONE, MODE_RGB, MODE_INDEXED_8BIT, MODE_INDEXED_32BIT, MODE_CONTINUOUS = range(5)


def cstring(text):
    data = text.encode("utf-8") if isinstance(text, str) else text
    return data + b"\0"


def u32(value):
    return struct.pack(">I", value & 0xFFFFFFFF)


def pixel_bytes(image):
    mode, pixels = image["mode"], image["pixels"]
    if mode == MODE_INDEXED_8BIT:
        return bytes(pixels)
    if mode == MODE_CONTINUOUS:
        return struct.pack("<%df" % len(pixels), *pixels)
    return struct.pack("<%dI" % len(pixels), *pixels)


def encode(p, version="2.0.0", pixels_override=None):
    out = bytearray()
    out += cstring("Vexillora") + cstring(version)
    out += cstring("settings") + u32(p.get("reserved", 0)) + u32(p["collection"])
    out += cstring("palette") + u32(p.get("count", len(p["colors"])))
    for color in p["colors"]:
        for channel in color:
            out += u32(channel)
    out += cstring(p["name"]) + cstring(p["file"]) + cstring(p["comment"])
    out += cstring(p["palette_file"]) + bytes([p["palette_modified"], p["fix_size"]])
    out += u32(p["default_color"])
    out += cstring("image")
    image = p["image"]
    if image is None:
        out += bytes([0])
    else:
        out += bytes([image["mode"]]) + u32(image["width"]) + u32(image["height"])
        out += bytes([image["interpolate"]])
        out += pixels_override if pixels_override is not None else pixel_bytes(image)
        out += cstring(image["file"]) + bytes([image["modified"]])
    out += cstring("selection") + u32(len(p["selection"]))
    for index in p["selection"]:
        out += u32(index)
    return bytes(out)


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("file ends at byte %d, %d more wanted" % (len(self.data), n))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def string(self):
        end = self.data.index(b"\0", self.pos)
        text = self.data[self.pos:end]
        self.pos = end + 1
        return text.decode("utf-8")

    def int(self):
        return struct.unpack(">I", self.take(4))[0]

    def signed(self):
        return struct.unpack(">i", self.take(4))[0]

    def byte(self):
        return self.take(1)[0]

    def tag(self, expected):
        found = self.string()
        if found != expected:
            raise ValueError("expected tag %r, found %r" % (expected, found))


def parse(data):
    r = Reader(data)
    r.tag("Vexillora")
    p = {"version": r.string()}
    r.tag("settings")
    p["reserved"] = r.int()
    p["collection"] = r.signed()
    r.tag("palette")
    count = r.int()
    p["colors"] = [[r.int() for _ in range(4)] for _ in range(count)]
    for key in ("name", "file", "comment", "palette_file"):
        p[key] = r.string()
    p["palette_modified"] = r.byte()
    p["fix_size"] = r.byte()
    p["default_color"] = r.int()
    r.tag("image")
    mode = r.byte()
    if mode == 0:
        p["image"] = None
    else:
        image = {"mode": mode, "width": r.int(), "height": r.int(), "interpolate": r.byte()}
        n = image["width"] * image["height"]
        if mode == MODE_INDEXED_8BIT:
            image["pixels"] = list(r.take(n))
        elif mode == MODE_CONTINUOUS:
            image["pixels"] = list(struct.unpack("<%df" % n, r.take(4 * n)))
        else:
            image["pixels"] = list(struct.unpack("<%dI" % n, r.take(4 * n)))
        image["file"] = r.string()
        image["modified"] = r.byte()
        p["image"] = image
    r.tag("selection")
    p["selection"] = [r.int() for _ in range(r.int())]
    if r.pos != len(data):
        raise ValueError("%d bytes after the selection" % (len(data) - r.pos))
    return p


def base(**changes):
    p = {
        "version": "2.0.0",
        "reserved": 0,
        "collection": 2,
        "colors": [[0, 0, 0, 65535], [65535, 32768, 0, 65535], [1, 2, 3, 4]],
        "name": "Sample",
        "file": "sample",
        "comment": "three entries",
        "palette_file": "/palettes/sample.gpl",
        "palette_modified": 1,
        "fix_size": 1,
        "default_color": 0x12AB00,
        "image": None,
        "selection": [0, 2],
    }
    p.update(changes)
    return p


def image(mode, width, height, pixels, interpolate=0, file="/images/picture.png", modified=0):
    return {"mode": mode, "width": width, "height": height, "interpolate": interpolate,
            "pixels": pixels, "file": file, "modified": modified}


def cases():
    """(name, contents written, expectation or failure tag, how the file is stored)."""
    rgb = base(image=image(MODE_RGB, 3, 2,
                           [0xFF112233, 0x80445566, 0x00000000, 0xFFFFFFFF, 0x7F010203, 0xFFABCDEF]))
    indexed8 = base(image=image(MODE_INDEXED_8BIT, 5, 3,
                                [0, 1, 2, 1, 0, 2, 2, 2, 2, 2, 1, 0, 1, 0, 1], modified=1),
                    selection=[1])
    indexed32 = base(image=image(MODE_INDEXED_32BIT, 2, 2, [0, 1, 2, 1], file=""), selection=[])
    raw_values = [0.0, 100.5, 65535.0, 32767.5, math.nan, -3.0, 1e9, math.inf]
    continuous = base(image=image(MODE_CONTINUOUS, 4, 2, raw_values, interpolate=1))
    continuous_expect = base(image=image(MODE_CONTINUOUS, 4, 2,
                                         [0.0, 100.5, 65535.0, 32767.5, 0.0, 0.0, 65535.0, 65535.0],
                                         interpolate=1))
    # Entries clamped to 16 bits, one colour outside the 24 bits of the default colour.
    wide = base(colors=[[70000, 65535, 0xFFFFFFFF, 5]], default_color=0xFF123456, selection=[0])
    wide_expect = base(colors=[[65535, 65535, 65535, 5]], default_color=0x123456, selection=[0])
    long_comment = base(collection=-1, comment="0123456789" * 30, palette_file="",
                        palette_modified=0, fix_size=0, default_color=0)
    empty = base(collection=-1, name="", file="", comment="", colors=[], selection=[])
    bad_selection = base(selection=[0xFFFFFFFF, 0x80000000, 3, 7, 1])
    bad_collection = base(collection=99)
    big = base(image=image(MODE_INDEXED_32BIT, 65536, 65536, []))
    bad_mode = base(image=image(5, 1, 1, [0]))
    zero_width = base(image=image(MODE_INDEXED_32BIT, 0, 5, []))
    return [
        ("rgb", encode(rgb), rgb, "gzip"),
        ("indexed8_width5", encode(indexed8), indexed8, "gzip"),
        ("indexed32", encode(indexed32), indexed32, "gzip"),
        ("continuous", encode(continuous), continuous_expect, "gzip"),
        ("channels_clamped", encode(wide), wide_expect, "gzip"),
        ("long_comment_index_minus_one", encode(long_comment), long_comment, "gzip"),
        ("empty_attributes", encode(empty), empty, "gzip"),
        ("selection_out_of_range", encode(bad_selection), base(selection=[1]), "gzip"),
        ("collection_out_of_range", encode(bad_collection), base(collection=-1), "gzip"),
        ("old_version", encode(rgb, version="1.0"), rgb, "gzip"),
        ("uncompressed", encode(indexed8), indexed8, "plain"),
        ("bad_magic", b"Vexilora\0" + encode(rgb)[10:], "Vexillora", "gzip"),
        ("empty_file", b"", "Vexillora", "plain"),
        ("bad_settings_tag", encode(rgb).replace(b"settings\0", b"setting\0", 1), "settings", "gzip"),
        ("truncated_palette", encode(rgb)[:40], "cut off", "gzip"),
        ("huge_colour_count", encode(base(count=0xFFFFFFFF)), "palette", "gzip"),
        ("colour_count_past_65536", encode(base(count=65537)), "palette", "gzip"),
        ("unterminated_name", encode(rgb)[:encode(rgb).index(b"Sample") + 3], "cut off", "gzip"),
        ("truncated_pixels", encode(rgb)[:encode(rgb).index(b"image\0") + 20], "cut off", "gzip"),
        ("oversized_width_height", encode(big, pixels_override=b""), "too large 65536 65536", "gzip"),
        ("zero_width", encode(zero_width), "image", "gzip"),
        ("image_mode_5", encode(bad_mode), "unknown mode", "gzip"),
        ("truncated_selection", encode(rgb)[:-2], "cut off", "gzip"),
        ("truncated_gzip", gzip.compress(encode(rgb))[:-30], "cut off", "plain"),
        ("gzip_trailer_missing", gzip.compress(encode(rgb))[:-8], "cut off", "plain"),
        ("gzip_checksum_wrong", flip_crc(gzip.compress(encode(rgb))), "damaged", "plain"),
    ]


def flip_crc(data):
    """A gzip stream whose trailer (CRC-32, then length) no longer matches its data."""
    return data[:-8] + bytes([data[-8] ^ 0xFF]) + data[-7:]


def json_ready(p):
    """JSON has no NaN or infinity: the files the program writes hold none either."""
    return json.loads(json.dumps(p, allow_nan=True).replace("NaN", "null").replace("Infinity", "null"))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "write":
        manifest = {}
        for name, data, expect, storage in cases():
            with open(os.path.join(sys.argv[2], name + ".vxp"), "wb") as f:
                f.write(gzip.compress(data, 6) if storage == "gzip" else data)
            if isinstance(expect, str):
                manifest[name] = {"failure": expect}
            else:
                manifest[name] = {"expect": json_ready(expect)}
        print(json.dumps(manifest, sort_keys=True))
    elif len(sys.argv) == 3 and sys.argv[1] == "parse":
        with gzip.open(sys.argv[2], "rb") as f:
            print(json.dumps(json_ready(parse(f.read())), sort_keys=True))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
