#!/usr/bin/python3
"""Builds the icons of src/res/images/.

Plain actions (open, save, undo, ...) take the public-domain Tango icons of
Debian's tango-icon-theme. Icons for things Tango has no picture of (a palette,
the palette database, mirroring and rotating, animations, the application
icon) are drawn here; variants put a small Tango badge on such a base.

Usage: /usr/bin/python3 tools/make_icons.py [--tango DIR] [--out DIR]
Needs python3-pil and tango-icon-theme. The output is committed; the build
never runs this script.
"""

import argparse
import math
import pathlib
import sys

from PIL import Image, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "src" / "res" / "images"
DEFAULT_TANGO = pathlib.Path("/usr/share/icons/Tango")

SIZE = 16
SCALE = 4          # drawings are made at 4x and scaled down for smooth edges
BIG = SIZE * SCALE

# Tango colours.
OUTLINE = (46, 52, 54, 255)
SWATCHES = [(252, 233, 79), (252, 175, 62), (233, 185, 110), (138, 226, 52), (114, 159, 207),
            (173, 127, 168), (239, 41, 41), (186, 189, 182), (85, 87, 83)]


class Tango:
    """Looks up Tango icons by name in any context folder."""

    def __init__(self, root):
        self.root = root

    def icon(self, name, size=SIZE):
        # Badges are scaled down from the 32-pixel icons, which keeps them sharper.
        source = 32 if size < SIZE else size
        matches = sorted((self.root / f"{source}x{source}").glob(f"*/{name}.png"))
        if not matches:
            raise FileNotFoundError(f"Tango icon {name} ({source}x{source}) not found in {self.root}")
        image = Image.open(matches[0]).convert("RGBA")
        return image if image.size == (size, size) else image.resize((size, size), Image.LANCZOS)


def canvas(size=BIG):
    return Image.new("RGBA", (size, size), (0, 0, 0, 0))


def shrink(image, size=SIZE):
    return image.resize((size, size), Image.LANCZOS)


def draw_palette():
    """A framed 3 x 3 grid of colour swatches."""
    image = canvas()
    d = ImageDraw.Draw(image)
    d.rounded_rectangle((2, 2, BIG - 3, BIG - 3), radius=8, fill=(238, 238, 236, 255), outline=OUTLINE,
                        width=4)
    cell = (BIG - 16) // 3
    for i, colour in enumerate(SWATCHES):
        x = 8 + (i % 3) * cell
        y = 8 + (i // 3) * cell
        d.rectangle((x + 1, y + 1, x + cell - 2, y + cell - 2), fill=colour + (255,), outline=OUTLINE,
                    width=2)
    return shrink(image)


def draw_database():
    """A cylinder whose bands are palette colours."""
    image = canvas()
    d = ImageDraw.Draw(image)
    left, right, top, bottom, lid = 8, BIG - 9, 4, BIG - 5, 16
    body_top, body_bottom = top + lid // 2, bottom - lid // 2
    bands = [SWATCHES[6], SWATCHES[3], SWATCHES[4]]
    height = (body_bottom - body_top) / len(bands)
    # Lowest band first: each band's curved lower edge overlaps the band below.
    for i in reversed(range(len(bands))):
        y0 = body_top + i * height
        y1 = y0 + height
        colour = bands[i] + (255,)
        d.ellipse((left, y1 - lid // 2, right, y1 + lid // 2), fill=colour, outline=OUTLINE, width=3)
        d.rectangle((left, y0, right, y1), fill=colour)
    d.line((left + 1, body_top, left + 1, body_bottom), fill=OUTLINE, width=3)
    d.line((right - 1, body_top, right - 1, body_bottom), fill=OUTLINE, width=3)
    d.ellipse((left, top, right, top + lid), fill=(238, 238, 236, 255), outline=OUTLINE, width=3)
    return shrink(image)


def badge(base, overlay, size=9):
    """base shrunk to the upper left with overlay in the lower right corner."""
    image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    image.alpha_composite(base.resize((13, 13), Image.LANCZOS), (0, 0))
    image.alpha_composite(overlay.resize((size, size), Image.LANCZOS), (SIZE - size, SIZE - size))
    return image


def draw_dice():
    image = canvas()
    d = ImageDraw.Draw(image)
    d.rounded_rectangle((4, 4, BIG - 5, BIG - 5), radius=12, fill=(255, 255, 255, 255), outline=OUTLINE,
                        width=5)
    for cx, cy in [(18, 18), (32, 32), (46, 46), (46, 18), (18, 46)]:
        d.ellipse((cx - 6, cy - 6, cx + 6, cy + 6), fill=(204, 0, 0, 255))
    return shrink(image)


def draw_mirror_horizontally():
    """A filled triangle left of a dashed axis and its outlined mirror image."""
    image = canvas()
    d = ImageDraw.Draw(image)
    mid = BIG // 2
    for y in range(2, BIG - 2, 12):
        d.line((mid, y, mid, y + 6), fill=OUTLINE, width=3)
    d.polygon([(mid - 6, 10), (mid - 6, BIG - 10), (4, BIG - 10)], fill=(52, 101, 164, 255),
              outline=OUTLINE)
    d.line([(mid + 6, 10), (mid + 6, BIG - 10), (BIG - 5, BIG - 10), (mid + 6, 10)], fill=(52, 101, 164, 255),
           width=4, joint="curve")
    return shrink(image)


def draw_rotate_cw():
    """A picture with a three-quarter clockwise arrow around it."""
    image = canvas()
    d = ImageDraw.Draw(image)
    d.rectangle((22, 22, 42, 42), fill=(114, 159, 207, 255), outline=OUTLINE, width=3)
    green = (78, 154, 6, 255)
    centre, radius, end = BIG / 2, BIG / 2 - 9, 100.0
    # Pillow's angles grow clockwise on screen, so the arc runs clockwise to `end`.
    d.arc((centre - radius, centre - radius, centre + radius, centre + radius), start=190, end=end,
          fill=green, width=7)
    a = math.radians(end)
    px, py = centre + radius * math.cos(a), centre + radius * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # clockwise tangent
    nx, ny = math.cos(a), math.sin(a)   # outward normal
    d.polygon([(px + 14 * tx, py + 14 * ty), (px + 10 * nx, py + 10 * ny), (px - 10 * nx, py - 10 * ny)],
              fill=green)
    return shrink(image)


def draw_arrow(forward):
    """A bold green arrow with a dark rim, pointing right when forward, for badges."""
    image = canvas()
    d = ImageDraw.Draw(image)
    shape = [(4, 22), (30, 22), (30, 4), (60, 32), (30, 60), (30, 42), (4, 42)]
    d.polygon(shape, fill=(78, 154, 6, 255), outline=OUTLINE, width=5)
    return shrink(image if forward else image.transpose(Image.FLIP_LEFT_RIGHT))


def draw_sign(plus):
    """A bold green plus or red minus with a dark rim, for badges."""
    image = canvas()
    d = ImageDraw.Draw(image)
    colour = (78, 154, 6, 255) if plus else (204, 0, 0, 255)
    bars = [(6, 24, BIG - 7, 39)]
    if plus:
        bars.append((24, 6, 39, BIG - 7))
    for bar in bars:
        d.rectangle(bar, fill=OUTLINE)
    for x0, y0, x1, y1 in bars:
        d.rectangle((x0 + 4, y0 + 4, x1 - 4, y1 - 4), fill=colour)
    return shrink(image)


def draw_film():
    """A strip of film with three coloured frames."""
    image = canvas()
    d = ImageDraw.Draw(image)
    d.rectangle((2, 8, BIG - 3, BIG - 9), fill=OUTLINE)
    for x in range(6, BIG - 6, 10):
        d.rectangle((x, 11, x + 4, 15), fill=(255, 255, 255, 255))
        d.rectangle((x, BIG - 16, x + 4, BIG - 12), fill=(255, 255, 255, 255))
    frame = (BIG - 14) // 3
    for i, colour in enumerate([SWATCHES[6], SWATCHES[1], SWATCHES[0]]):
        x = 6 + i * frame
        d.rectangle((x, 20, x + frame - 5, BIG - 21), fill=colour + (255,))
    return shrink(image)


def stack(item, count=3, size=10):
    """count copies of item, each shifted down and right."""
    image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    step = (SIZE - size) // (count - 1)
    small = item.resize((size, size), Image.LANCZOS)
    for i in range(count):
        image.alpha_composite(small, (i * step, i * step))
    return image


def draw_flag(size):
    """The application icon: a flag of palette stripes on a pole."""
    big = size * SCALE
    image = canvas(big)
    d = ImageDraw.Draw(image)
    u = big / 64.0
    d.rectangle((6 * u, 4 * u, 10 * u, 62 * u), fill=(85, 87, 83, 255))
    d.ellipse((4 * u, 1 * u, 12 * u, 9 * u), fill=(196, 160, 0, 255))
    colours = [SWATCHES[6], SWATCHES[1], SWATCHES[0], SWATCHES[3], SWATCHES[4], SWATCHES[5]]
    stripe = 6 * u
    for i, colour in enumerate(colours):
        y = 8 * u + i * stripe
        # A gentle wave: each stripe is a sheared band.
        d.polygon([(10 * u, y), (60 * u, y + 4 * u), (60 * u, y + 4 * u + stripe), (10 * u, y + stripe)],
                  fill=colour + (255,))
    d.line([(10 * u, 8 * u), (60 * u, 12 * u), (60 * u, 12 * u + 6 * stripe), (10 * u, 8 * u + 6 * stripe)],
           fill=OUTLINE, width=max(1, int(2 * u)))
    return image.resize((size, size), Image.LANCZOS)


def build(tango):
    """Name (without the 16x16.png suffix) to 16 x 16 image."""
    palette = draw_palette()
    database = draw_database()
    picture = tango.icon("image-x-generic")
    mirror_h = draw_mirror_horizontally()
    rotate_cw = draw_rotate_cw()

    def t(name):
        return tango.icon(name, 9)

    icons = {
        "new": tango.icon("document-new"),
        "open": tango.icon("document-open"),
        "save": tango.icon("document-save"),
        "saveas": tango.icon("document-save-as"),
        "open_image": badge(picture, t("document-open")),
        "save_image": badge(picture, t("document-save")),
        "saveas_image": badge(picture, t("document-save-as")),
        "close_image": badge(picture, t("process-stop")),
        "open_palette": badge(palette, t("document-open")),
        "save_palette": badge(palette, t("document-save")),
        "saveas_palette": badge(palette, t("document-save-as")),
        "exit": tango.icon("system-log-out"),
        "undo": tango.icon("edit-undo"),
        "redo": tango.icon("edit-redo"),
        "cut": tango.icon("edit-cut"),
        "copy": tango.icon("edit-copy"),
        "paste": tango.icon("edit-paste"),
        "delete": tango.icon("edit-delete"),
        "edit": tango.icon("accessories-text-editor"),
        "db": database,
        "db_random": badge(database, draw_dice()),
        "db_prev": badge(database, draw_arrow(False)),
        "db_next": badge(database, draw_arrow(True)),
        "db_save": badge(database, t("document-save")),
        "db_remove": badge(database, draw_sign(False)),
        "db_rename": badge(database, t("accessories-text-editor")),
        "db_reload": badge(database, t("view-refresh")),
        "empty": Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0)),
        "vexillora_batchconvert": stack(palette),
        "vexillora_batchapply": badge(stack(picture), palette, 8),
        "shape_mirror_horizontally": mirror_h,
        "shape_mirror_vertically": mirror_h.transpose(Image.ROTATE_90),
        "shape_rotate_cw": rotate_cw,
        "shape_rotate_ccw": rotate_cw.transpose(Image.FLIP_LEFT_RIGHT),
        "anim": draw_film(),
        "magnify": tango.icon("system-search"),
        "magnify_plus": badge(tango.icon("system-search"), draw_sign(True)),
        "magnify_minus": badge(tango.icon("system-search"), draw_sign(False)),
        "help": tango.icon("help-browser"),
        "nav_home": tango.icon("go-home"),
        "nav_back": tango.icon("go-previous"),
        "nav_fore": tango.icon("go-next"),
        "record": tango.icon("media-record"),
    }
    return {f"{name}16x16.png": image for name, image in icons.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tango", type=pathlib.Path, default=DEFAULT_TANGO)
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    args = parser.parse_args()

    args.out.mkdir(parents=True, exist_ok=True)
    for file_name, image in build(Tango(args.tango)).items():
        assert image.size == (SIZE, SIZE), file_name
        image.save(args.out / file_name, optimize=True)
    # The colour buttons repaint this one; it only has to be transparent.
    Image.new("RGBA", (32, 32), (0, 0, 0, 0)).save(args.out / "empty32x32.png", optimize=True)
    flag = draw_flag(256)
    flag.save(args.out / "vexillora.ico", sizes=[(16, 16), (32, 32), (48, 48), (64, 64)])
    # The about box shows the same flag large.
    draw_flag(128).save(args.out / "vexillora2_logo.png", optimize=True)
    print(f"icons written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
