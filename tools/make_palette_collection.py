#!/usr/bin/python3
"""Builds the built-in palette collection src/res/texts/db.txt.

One palette per line: "collection/name;RRGGBBRRGGBB...;" with lower-case hex
digits, CR LF line ends. The collections, in file order:

  fractint     the Fractint .map files of tests/data/palettes (or --data DIR)
  gimp         the GIMP .gpl palettes of tests/data/palettes (or --data DIR)
  matplotlib   matplotlib's own colour maps, 256 entries (short listed maps as they are)
  colorbrewer  Cynthia Brewer's schemes, at their largest class count
  hardware     palettes of classic display hardware
  gradients    simple computed gradients, among them a full hue rainbow

Usage: /usr/bin/python3 tools/make_palette_collection.py [--data DIR] [--out FILE]
Needs numpy and matplotlib from Debian (python3-numpy, python3-matplotlib).
The output is committed; the build never runs this script.
"""

import argparse
import colorsys
import pathlib
import re
import sys

import numpy as np
from matplotlib import _cm, colormaps

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DATA = ROOT / "tests" / "data" / "palettes"
DEFAULT_OUT = ROOT / "src" / "res" / "texts" / "db.txt"

# Brewer's schemes as matplotlib names them; they go to their own collection.
COLORBREWER = [
    # sequential
    "Blues", "BuGn", "BuPu", "GnBu", "Greens", "Greys", "Oranges", "OrRd", "PuBu",
    "PuBuGn", "PuRd", "Purples", "RdPu", "Reds", "YlGn", "YlGnBu", "YlOrBr", "YlOrRd",
    # diverging
    "BrBG", "PiYG", "PRGn", "PuOr", "RdBu", "RdGy", "RdYlBu", "RdYlGn", "Spectral",
    # qualitative
    "Accent", "Dark2", "Paired", "Pastel1", "Pastel2", "Set1", "Set2", "Set3",
]

PRESET_PALETTES = ["gradients/rainbow", "hardware/gameboy"]

LINE_RE = re.compile(r"^[^;/]+/[^;]+;(?:[0-9a-f]{6})+;$")


def to_byte(v):
    """A channel in [0, 1] as the nearest 8-bit value."""
    return int(np.clip(np.round(v * 255.0), 0, 255))


def read_triplet_lines(path, skip_prefixes=()):
    """The first three integers of every line that starts with them.

    Fractint maps carry free comments after the numbers of some lines and
    GIMP palettes a colour name; both are ignored. Channels are clamped to 255."""
    colours = []
    text = path.read_bytes().decode("latin-1")
    for line in text.splitlines():
        if line.startswith(skip_prefixes):
            continue
        m = re.match(r"^\s*(\d+)\s+(\d+)\s+(\d+)(?:\s|$)", line)
        if not m:
            continue
        # hlsrain5 and ribbon20 hold a few 256s, an off-by-one of their
        # generator; full intensity is what they mean.
        rgb = tuple(min(int(g), 255) for g in m.groups())
        colours.append(rgb)
    if not colours:
        raise ValueError(f"{path}: no colours")
    return colours


def fractint_palettes(data):
    files = sorted((data / "fractint").glob("*.map"), key=lambda p: p.name.lower())
    return [(p.stem, read_triplet_lines(p)) for p in files]


def gimp_palettes(data):
    files = sorted((data / "gimp").glob("*.gpl"), key=lambda p: p.name.lower())
    # "GIMP Palette", "Name:", "Columns:" and "#" lines hold no colours.
    return [(p.stem, read_triplet_lines(p, ("GIMP", "Name:", "Columns:", "#"))) for p in files]


def sample_colormap(cmap):
    """Listed maps shorter than 256 keep their entries; others give 256 samples."""
    if hasattr(cmap, "colors") and len(cmap.colors) < 256:
        rgba = np.array([np.array(c, dtype=float) for c in cmap.colors])
    else:
        rgba = cmap(np.linspace(0.0, 1.0, 256))
    return [tuple(to_byte(v) for v in row[:3]) for row in rgba]


def matplotlib_palettes():
    names = sorted((set(_cm.datad) | set(colormaps)) - set(COLORBREWER), key=str.lower)
    names = [n for n in names if not n.endswith("_r")]
    return [(n, sample_colormap(colormaps[n])) for n in names]


def colorbrewer_palettes():
    out = []
    for name in COLORBREWER:
        data = _cm.datad[name]
        if isinstance(data, dict):
            data = data["listed"]
        out.append((name, [tuple(to_byte(v) for v in c) for c in data]))
    return out


def six_to_eight(v):
    """A 6-bit VGA DAC value as an 8-bit channel."""
    return (v * 255 + 31) // 63


def cga16():
    # The 16 text colours of CGA/EGA/VGA: intensity adds 0x55, and dark
    # yellow is turned into brown by halving its green.
    out = []
    for i in range(16):
        hi = 0x55 if i & 8 else 0
        r = (0xAA if i & 4 else 0) + hi
        g = (0xAA if i & 2 else 0) + hi
        b = (0xAA if i & 1 else 0) + hi
        if i == 6:
            g = 0x55
        out.append((r, g, b))
    return out


def ega64():
    # Index bits: 0 blue, 1 green, 2 red (2/3 each), 3 blue, 4 green, 5 red (1/3 each).
    out = []
    for i in range(64):
        def ch(hi_bit, lo_bit):
            return (0xAA if i & hi_bit else 0) + (0x55 if i & lo_bit else 0)
        out.append((ch(4, 32), ch(2, 16), ch(1, 8)))
    return out


def hue_cycle(levels):
    """The 24-step hue ring of the VGA default palette for five levels."""
    l0, l1, l2, l3, l4 = levels
    ring = [(l0, l0, l4)]
    ring += [(x, l0, l4) for x in (l1, l2, l3)] + [(l4, l0, l4)]
    ring += [(l4, l0, x) for x in (l3, l2, l1)] + [(l4, l0, l0)]
    ring += [(l4, x, l0) for x in (l1, l2, l3)] + [(l4, l4, l0)]
    ring += [(x, l4, l0) for x in (l3, l2, l1)] + [(l0, l4, l0)]
    ring += [(l0, l4, x) for x in (l1, l2, l3)] + [(l0, l4, l4)]
    ring += [(l0, x, l4) for x in (l3, l2, l1)]
    assert len(ring) == 24
    return ring


def vga_default():
    # BIOS mode 13h palette: the 16 text colours, 16 grays, nine hue rings
    # (three brightnesses at three saturations) and eight black entries.
    grays = [0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63]
    rings = [
        (0, 16, 31, 47, 63), (31, 39, 47, 55, 63), (45, 49, 54, 58, 63),
        (0, 7, 14, 21, 28), (14, 17, 21, 24, 28), (20, 22, 24, 26, 28),
        (0, 4, 8, 12, 16), (8, 10, 12, 14, 16), (11, 12, 13, 15, 16),
    ]
    out = cga16()
    out += [(six_to_eight(g),) * 3 for g in grays]
    for levels in rings:
        out += [tuple(six_to_eight(c) for c in rgb) for rgb in hue_cycle(levels)]
    out += [(0, 0, 0)] * 8
    assert len(out) == 256
    return out


def websafe():
    steps = range(0, 256, 0x33)
    return [(r, g, b) for r in steps for g in steps for b in steps]


def cga_mode4(palette, bright):
    # Background black plus colours 1..3 of the chosen mode-4 palette.
    c = cga16()
    idx = [2, 4, 6] if palette == 0 else [3, 5, 7]
    return [c[0]] + [c[i + 8] if bright else c[i] for i in idx]


def zx_spectrum():
    # Bit 0 blue, 1 red, 2 green; bright entries use full level instead of 0xD7.
    out = []
    for bright in (False, True):
        level = 0xFF if bright else 0xD7
        for i in range(8):
            out.append((level if i & 2 else 0, level if i & 4 else 0, level if i & 1 else 0))
    return out


def amstrad_cpc():
    # 27 colours: each gun off, half or full, in the order of the firmware
    # colour numbers (9 x green + 3 x red + blue).
    levels = (0x00, 0x80, 0xFF)
    return [(levels[r], levels[g], levels[b])
            for g in range(3) for r in range(3) for b in range(3)]


def gameboy():
    # The four greens of the original handheld, dark to light, then four
    # grays of its successor, dark to light.
    greens = [(0x0F, 0x38, 0x0F), (0x30, 0x62, 0x30), (0x8B, 0xAC, 0x0F), (0x9B, 0xBC, 0x0F)]
    grays = [(0, 0, 0), (0x55, 0x55, 0x55), (0xAA, 0xAA, 0xAA), (0xFF, 0xFF, 0xFF)]
    return greens + grays


def hardware_palettes():
    return [
        ("amstrad_cpc", amstrad_cpc()),
        ("cga16", cga16()),
        ("cga_mode4_palette0", cga_mode4(0, False)),
        ("cga_mode4_palette0_bright", cga_mode4(0, True)),
        ("cga_mode4_palette1", cga_mode4(1, False)),
        ("cga_mode4_palette1_bright", cga_mode4(1, True)),
        ("ega64", ega64()),
        ("gameboy", gameboy()),
        ("vga_default", vga_default()),
        ("websafe", websafe()),
        ("zx_spectrum", zx_spectrum()),
    ]


def gradient(stops, n=256):
    """n entries linearly interpolated in RGB between equally spaced stops."""
    stops = np.array(stops, dtype=float)
    x = np.linspace(0.0, len(stops) - 1, n)
    channels = [np.interp(x, np.arange(len(stops)), stops[:, k]) for k in range(3)]
    return [tuple(int(np.round(c[i])) for c in channels) for i in range(n)]


def rainbow(n=256):
    """A full turn of hue at full saturation and value, starting at red."""
    out = []
    for i in range(n):
        r, g, b = colorsys.hsv_to_rgb(i / n, 1.0, 1.0)
        out.append((to_byte(r), to_byte(g), to_byte(b)))
    return out


GRADIENTS = [
    ("black_to_white", [(0, 0, 0), (255, 255, 255)]),
    ("blue_to_red", [(0, 0, 255), (255, 0, 0)]),
    ("copper", [(0, 0, 0), (184, 115, 51), (255, 200, 128)]),
    ("deep_sea", [(0, 0, 32), (0, 64, 128), (0, 192, 192), (224, 255, 255)]),
    ("fire", [(0, 0, 0), (255, 0, 0), (255, 255, 0), (255, 255, 255)]),
    ("forest", [(16, 32, 0), (34, 139, 34), (173, 255, 47)]),
    ("ice", [(0, 0, 0), (0, 0, 255), (0, 255, 255), (255, 255, 255)]),
    ("lava", [(0, 0, 0), (128, 0, 0), (255, 96, 0), (255, 224, 64)]),
    ("sepia", [(0, 0, 0), (112, 66, 20), (255, 240, 200)]),
    ("sunset", [(32, 0, 64), (192, 32, 96), (255, 128, 0), (255, 240, 128)]),
    ("white_to_black", [(255, 255, 255), (0, 0, 0)]),
]


def gradient_palettes():
    out = [(name, gradient(stops)) for name, stops in GRADIENTS]
    out.append(("rainbow", rainbow()))
    return sorted(out)


def collections(data):
    return [
        ("fractint", fractint_palettes(data)),
        ("gimp", gimp_palettes(data)),
        ("matplotlib", matplotlib_palettes()),
        ("colorbrewer", colorbrewer_palettes()),
        ("hardware", hardware_palettes()),
        ("gradients", gradient_palettes()),
    ]


def format_line(collection, name, colours):
    hexes = "".join(f"{r:02x}{g:02x}{b:02x}" for r, g, b in colours)
    return f"{collection}/{name};{hexes};"


def check(text, cols):
    """Every line must parse; names unique; no collection a prefix of another; presets present."""
    names = [c for c, _ in cols]
    for a in names:
        for b in names:
            if a != b and b.startswith(a):
                raise ValueError(f"collection {a!r} is a prefix of {b!r}")
    assert text.endswith("\r\n"), "file must end with CR LF"
    seen = set()
    lines = text.split("\n")
    assert lines[-1] == ""
    for number, raw in enumerate(lines[:-1], 1):
        assert raw.endswith("\r"), f"line {number}: no CR before LF"
        line = raw[:-1]
        if not LINE_RE.match(line):
            raise ValueError(f"line {number} does not parse: {line[:60]!r}")
        full, hexes, tail = line.split(";")
        assert tail == "" and len(hexes) % 6 == 0
        if full in seen:
            raise ValueError(f"line {number}: duplicate name {full!r}")
        seen.add(full)
        if full.split("/", 1)[0] not in names:
            raise ValueError(f"line {number}: unknown collection in {full!r}")
    # The convert dialog's presets name these two.
    for required in PRESET_PALETTES:
        if required not in seen:
            raise ValueError(f"palette {required!r} is missing")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", type=pathlib.Path, default=DEFAULT_DATA)
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    args = parser.parse_args()

    cols = collections(args.data)
    text = "".join(format_line(c, n, colours) + "\r\n" for c, pals in cols for n, colours in pals)
    check(text, cols)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_bytes(text.encode("ascii"))
    for c, pals in cols:
        print(f"{c}: {len(pals)} palettes")
    print(f"{args.out}: {len(text)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
