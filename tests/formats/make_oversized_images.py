#!/usr/bin/python3
"""Writes image files that declare more pixels than any image may have
(16384 x 16384), for the tests of the size limit. The pixels the large ones
would hold are holes in the files, so they take next to no disk.

  wide.png   PNG header of 20000 x 20000 and a few compressed rows
  wide.gif   GIF screen of 16385 x 16384 with one 1 x 1 image
  wide.npy   '|u1' array of shape (16385, 16384)
  tall.npy   '<f8' array of shape (1, 268435457)
  wide.npz   stored member a.npy, '|u1' of shape (16384, 16385)

Usage: /usr/bin/python3 make_oversized_images.py DIR
"""

import os
import struct
import sys
import zlib


def sparse(path, parts):
    """Writes bytes parts as they are and int parts as holes of that many zero bytes."""
    with open(path, "wb") as f:
        for part in parts:
            if isinstance(part, int):
                f.seek(part, 1)
            else:
                f.write(part)
        f.truncate()


def npy_header(descr, shape):
    text = "{'descr': '%s', 'fortran_order': False, 'shape': %s, }" % (descr, shape)
    text += " " * (63 - (10 + len(text)) % 64) + "\n"
    return b"\x93NUMPY\x01\x00" + struct.pack("<H", len(text)) + text.encode()


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def stored_npz(path, member, zeros):
    size = len(member) + zeros
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 0, 0, 0x21, 0, size, size, 5, 0) + b"a.npy"
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 0, 0, 0x21, 0, size, size, 5, 0, 0, 0,
                          0, 0, 0) + b"a.npy"
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local) + size, 0)
    sparse(path, [local, member, zeros, central, end])


def main():
    out = sys.argv[1]
    png = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 20000, 20000, 8, 0, 0, 0, 0))
           + png_chunk(b"IDAT", zlib.compress(b"\0" * 20001 * 4)) + png_chunk(b"IEND", b""))
    with open(os.path.join(out, "wide.png"), "wb") as f:
        f.write(png)
    gif = (b"GIF89a" + struct.pack("<HHBBB", 16385, 16384, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff"
           + b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00;")
    with open(os.path.join(out, "wide.gif"), "wb") as f:
        f.write(gif)
    sparse(os.path.join(out, "wide.npy"), [npy_header("|u1", "(16385, 16384)"), 16385 * 16384])
    sparse(os.path.join(out, "tall.npy"), [npy_header("<f8", "(1, 268435457)"), 8 * 268435457])
    stored_npz(os.path.join(out, "wide.npz"), npy_header("|u1", "(16384, 16385)"), 16384 * 16385)


if __name__ == "__main__":
    main()
