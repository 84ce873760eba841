#!/usr/bin/python3
"""Writes the CPU references of the generator programs that the render tests
compare whole images with: tests/data/img_gen/<name>.txt, one image row per
line (top row first), each pixel the value floor(f * 65536) that a render
decodes. Computed in float32 with numpy from the programs' formulas, at pixel
centres: s = (x + 0.5) / width, t = 1 - (y + 0.5) / height.

Run: /usr/bin/python3 tools/make_gen_references.py
"""
import os

import numpy as np

SIZE = 33
OUT = os.path.join(os.path.dirname(__file__), '..', 'tests', 'data', 'img_gen')
f32 = np.float32


def coordinates(size=SIZE):
    x = (np.arange(size, dtype=f32) + f32(0.5)) / f32(size)
    s, t = np.meshgrid(x, f32(1) - x)
    return s, t


def escape(zx, zy, cx, cy, iterations, norm):
    """Escape-time value of the quadratic map, 0 for points that never leave."""
    count = np.full(zx.shape, iterations, dtype=np.int32)
    zx, zy = zx.copy(), zy.copy()
    for i in range(iterations):
        x = zx * zx - zy * zy + cx
        y = f32(2) * zx * zy + cy
        escaped = (x * x + y * y > f32(4)) & (count == iterations)
        count[escaped] = i
        zx, zy = np.where(count == iterations, x, zx), np.where(count == iterations, y, zy)
    value = np.mod(count.astype(f32) / f32(norm), f32(1))
    return np.where(count == iterations, f32(0), value)


def julia():
    s, t = coordinates()
    zx = f32(3) * (s - f32(0.5))
    zy = f32(2) * (t - f32(0.5))
    return escape(zx, zy, f32(-0.6), f32(0.6), 60, 60)


def mandelbrot():
    s, t = coordinates()
    cx = f32(-0.5) + (s - f32(0.5)) * f32(3)
    cy = (t - f32(0.5)) * f32(3)
    return escape(cx, cy, cx, cy, 70, 60)


def radial():
    s, t = coordinates()
    d = np.hypot(f32(0.5) - s, f32(0.5) - t) * f32(2)
    return np.maximum(f32(0), np.minimum(f32(1) - d, f32(1)))


def linear():
    # Centre moved by the offset (0.3, -0.2): values run below 0 and wrap.
    s, t = coordinates()
    d = np.hypot(f32(0.5) - (s - f32(0.3)), f32(0.5) - (t + f32(0.2)))
    return np.minimum(f32(1) - d, f32(1))


def moiree():
    s, t = coordinates()
    a = np.arctan2(f32(0.5) - s, f32(0.5) - t) / f32(np.pi / 2)
    return np.minimum(np.sin(a) * f32(0.5) + f32(0.5), f32(1))


def encoded(f):
    """The number a render decodes: negative values keep only their place in the palette."""
    v = np.floor(f.astype(np.float64) * 65536)
    return np.where(v < 0, np.mod(v, 65536), v).astype(np.int64)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in [('julia', julia), ('mandelbrot', mandelbrot), ('gradient_radial', radial),
                       ('gradient_linear', linear), ('moiree', moiree)]:
        values = encoded(make())
        with open(os.path.join(OUT, name + '.txt'), 'w') as out:
            out.write('# %s, %d x %d, made by tools/make_gen_references.py\n' % (name, SIZE, SIZE))
            for row in values:
                out.write(' '.join(str(v) for v in row) + '\n')


if __name__ == '__main__':
    main()
