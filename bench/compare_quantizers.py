#!/usr/bin/python3
"""Runs our quantiser and other quantisers on the same pictures and prints
one table: wall and CPU time, peak memory, PSNR against the original and the
mean CIEDE2000 colour difference.

Called by compare_quantizers.sh, which installs the tools and finds the
pictures; run with the system Python (Pillow, scikit-image):
  /usr/bin/python3 compare_quantizers.py --driver PATH --work DIR --colors N IMAGE.png...
Dithered results are compared after a Gaussian blur of sigma 1 on both
pictures (column "PSNR blur"), as the eye averages a dither pattern; the plain
PSNR is given for every result.
"""
import argparse
import os
import re
import subprocess
import sys

import numpy as np
from PIL import Image
from skimage.color import deltaE_ciede2000, rgb2lab

TIME = "/usr/bin/time"

PILLOW_SNIPPET = r"""
import sys, time
from PIL import Image
src, dst, colors, method, dither = sys.argv[1:6]
image = Image.open(src).convert("RGB")
image.load()
start = time.perf_counter()
# quantize() ignores its dither argument unless it maps onto a given palette:
# the palette is made first, then the picture is mapped with or without dither.
palette = image.quantize(colors=int(colors), method=getattr(Image.Quantize, method))
result = image.quantize(palette=palette, dither=getattr(Image.Dither, dither))
print("in-process %.1f ms" % ((time.perf_counter() - start) * 1000))
result.save(dst)
"""

def pillow_has_libimagequant():
    from PIL import features
    return bool(features.check_feature("libimagequant"))


def variants(driver, colors):
    """(tool, variant, dithered, command builder(src, dst)) for every result."""
    out = []
    for name, algorithm in (("Wu", 2), ("median cut", 0), ("octree", 4)):
        for dither in (0, 3):
            out.append(("ours", name, dither != 0,
                        lambda s, d, a=algorithm, t=dither: [driver, "--input", s, "--output", d,
                                                            "--palette-method", "2", "--algorithm", str(a),
                                                            "--size", str(colors), "--dither", str(t)]))
    out.append(("ImageMagick", "-colors", False, lambda s, d: ["convert", s, "+dither", "-colors", str(colors), d]))
    out.append(("ImageMagick", "-colors", True,
                lambda s, d: ["convert", s, "-dither", "FloydSteinberg", "-colors", str(colors), d]))
    out.append(("pngquant", "--nofs", False,
                lambda s, d: ["pngquant", "--force", "--nofs", "--output", d, str(colors), s]))
    out.append(("pngquant", "default", True, lambda s, d: ["pngquant", "--force", "--output", d, str(colors), s]))
    methods = ["MEDIANCUT", "FASTOCTREE"] + (["LIBIMAGEQUANT"] if pillow_has_libimagequant() else [])
    for method in methods:
        for dither in ("NONE", "FLOYDSTEINBERG"):
            out.append(("Pillow", method, dither != "NONE",
                        lambda s, d, m=method, t=dither: [sys.executable, "-c", PILLOW_SNIPPET, s, d, str(colors), m,
                                                          t]))
    return out


def run_timed(command, log):
    """Wall seconds, CPU seconds, peak resident MB and the command's own output."""
    result = subprocess.run([TIME, "-v", "-o", log] + command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed:\n%s%s" % (" ".join(command[:3]), result.stdout, result.stderr))
    report = open(log).read()
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", report)
    seconds = (int(wall.group(1) or 0) * 3600 + int(wall.group(2)) * 60 + float(wall.group(3)))
    cpu = float(re.search(r"User time \(seconds\): ([\d.]+)", report).group(1)) \
        + float(re.search(r"System time \(seconds\): ([\d.]+)", report).group(1))
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report).group(1)) / 1024.0
    return seconds, cpu, peak, result.stdout + result.stderr


def psnr(a, b):
    """compare -metric PSNR; 'inf' for identical pictures."""
    result = subprocess.run(["compare", "-metric", "PSNR", a, b, "null:"], capture_output=True, text=True)
    text = result.stderr.strip().split()[0] if result.stderr.strip() else "nan"
    return float("inf") if text == "inf" else float(text)


def blurred(path, work):
    out = os.path.join(work, "blur_" + os.path.basename(path))
    subprocess.run(["convert", path, "-gaussian-blur", "0x1", out], check=True)
    return out


def mean_ciede2000(original, result, rows=256):
    """Mean CIEDE2000 over all pixels, in bands of rows to bound memory."""
    a = np.asarray(Image.open(original).convert("RGB"))
    b = np.asarray(Image.open(result).convert("RGB"))
    total = 0.0
    for y in range(0, a.shape[0], rows):
        la = rgb2lab(a[y:y + rows] / 255.0)
        lb = rgb2lab(b[y:y + rows] / 255.0)
        total += float(deltaE_ciede2000(la, lb).sum())
    return total / (a.shape[0] * a.shape[1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--colors", type=int, default=256)
    parser.add_argument("images", nargs="+")
    args = parser.parse_args()

    rows = []
    for image in args.images:
        stem = os.path.splitext(os.path.basename(image))[0]
        with Image.open(image) as picture:
            size = picture.size
        rgba_mb = size[0] * size[1] * 4 / (1024.0 * 1024.0)
        original_blur = blurred(image, args.work)
        for index, (tool, variant, dithered, build) in enumerate(variants(args.driver, args.colors)):
            out = os.path.join(args.work, "%s_%02d.png" % (stem, index))
            wall, cpu, peak, text = run_timed(build(image, out), os.path.join(args.work, "time.txt"))
            inner = re.search(r"([\d.]+) ms", text)
            plain = psnr(image, out)
            blur = psnr(original_blur, blurred(out, args.work)) if dithered else None
            rows.append((stem, "%dx%d" % size, tool, variant, "FS" if dithered else "none", wall, cpu,
                         float(inner.group(1)) / 1000.0 if inner else None, peak, peak / rgba_mb, plain, blur,
                         mean_ciede2000(image, out)))
            print("done: %s %s %s %s" % (stem, tool, variant, "FS" if dithered else "none"), file=sys.stderr)

    header = ("image", "size", "tool", "variant", "dither", "wall s", "cpu s", "in-proc s", "peak MB", "peak/RGBA",
              "PSNR dB", "PSNR blur", "dE2000")
    table = [header]
    for r in rows:
        table.append((r[0], r[1], r[2], r[3], r[4], "%.2f" % r[5], "%.2f" % r[6],
                      "%.2f" % r[7] if r[7] is not None else "-", "%.0f" % r[8], "%.2f" % r[9], "%.2f" % r[10],
                      "%.2f" % r[11] if r[11] is not None else "-", "%.3f" % r[12]))
    widths = [max(len(str(row[i])) for row in table) for i in range(len(header))]
    for n, row in enumerate(table):
        print(" | ".join(str(cell).ljust(widths[i]) for i, cell in enumerate(row)))
        if n == 0:
            print("-+-".join("-" * w for w in widths))


if __name__ == "__main__":
    main()
