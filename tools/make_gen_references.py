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


# Noise at steps (3, 3) and offset (1.5, 2.5): the programs' point is (s, t) * 3 + offset.
def noise_point():
    s, t = coordinates()
    return s * f32(3) + f32(1.5), t * f32(3) + f32(2.5)


def mod289(x):
    return x - np.floor(x / f32(289)) * f32(289)


def permute(x):
    return mod289((f32(34) * x + f32(10)) * x)


def cellular2d():
    px, py = noise_point()
    cx, cy = mod289(np.floor(px)), mod289(np.floor(py))
    fx, fy = px - np.floor(px), py - np.floor(py)
    nearest = np.full(px.shape, f32(1e9), dtype=f32)
    for i in (-1, 0, 1):
        for j in (-1, 0, 1):
            h = permute(permute(cx + f32(i)) + cy + f32(j))
            ox = h / f32(7) - np.floor(h / f32(7)) - f32(3) / f32(7)
            oy = np.mod(np.floor(h / f32(7)), f32(7)) / f32(7) - f32(3) / f32(7)
            dx = fx - f32(i + 0.5) + ox
            dy = fy - f32(j + 0.5) + oy
            nearest = np.minimum(nearest, dx * dx + dy * dy)
    return np.minimum(np.sqrt(nearest), f32(1))


def simplex2d():
    vx, vy = noise_point()
    skew, unskew = f32(0.366025403784439), f32(0.211324865405187)
    ix = np.floor(vx + (vx + vy) * skew)
    iy = np.floor(vy + (vx + vy) * skew)
    x0 = vx - ix + (ix + iy) * unskew
    y0 = vy - iy + (ix + iy) * unskew
    i1x = np.where(x0 > y0, f32(1), f32(0))
    i1y = f32(1) - i1x
    corners = [(x0, y0, f32(0), f32(0)), (x0 - i1x + unskew, y0 - i1y + unskew, i1x, i1y),
               (x0 - f32(1) + f32(2) * unskew, y0 - f32(1) + f32(2) * unskew, f32(1), f32(1))]
    ix, iy = mod289(ix), mod289(iy)
    total = np.zeros(vx.shape, dtype=f32)
    for x, y, ox, oy in corners:
        h = permute(permute(iy + oy) + ix + ox)
        m = np.maximum(f32(0.5) - (x * x + y * y), f32(0))
        m = m * m
        m = m * m
        gx = f32(2) * (h / f32(41) - np.floor(h / f32(41))) - f32(1)
        gy = np.abs(gx) - f32(0.5)
        gx = gx - np.floor(gx + f32(0.5))
        m = m * (f32(1.79284291400159) - f32(0.85373472095314) * (gx * gx + gy * gy))
        total = total + m * (gx * x + gy * y)
    return np.minimum(f32(130) * total * f32(0.5) + f32(0.5), f32(1))


def encoded(f):
    """The number a render decodes: negative values keep only their place in the palette."""
    v = np.floor(f.astype(np.float64) * 65536)
    return np.where(v < 0, np.mod(v, 65536), v).astype(np.int64)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in [('julia', julia), ('mandelbrot', mandelbrot), ('gradient_radial', radial),
                       ('gradient_linear', linear), ('moiree', moiree), ('cellular2D', cellular2d),
                       ('noise2D', simplex2d)]:
        values = encoded(make())
        with open(os.path.join(OUT, name + '.txt'), 'w') as out:
            out.write('# %s, %d x %d, made by tools/make_gen_references.py\n' % (name, SIZE, SIZE))
            for row in values:
                out.write(' '.join(str(v) for v in row) + '\n')


if __name__ == '__main__':
    main()
