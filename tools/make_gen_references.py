#!/usr/bin/python3
"""Writes the CPU references of the generator programs that the render tests
compare whole images with: tests/data/img_gen/<name>.txt, one image row per
line (top row first), each pixel the value floor(f * 65536) that a render
decodes. Computed in float32 with numpy from the programs' formulas, written
out again here (noise hashing, gradients, fades and the Apollonian inversions),
at pixel centres: s = (x + 0.5) / width, t = 1 - (y + 0.5) / height. GLSL's
fract, step and mix are spelled out as the language defines them.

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


# Noise at steps (3, 3) and offset (1.5, 2.5, 0.7): the programs' point is (s, t) * 3 + offset;
# the 3D programs take the offset's third value as z.
Z_OFFSET = f32(0.7)


def noise_point():
    s, t = coordinates()
    return s * f32(3) + f32(1.5), t * f32(3) + f32(2.5)


def mod289(x):
    return x - np.floor(x / f32(289)) * f32(289)


def permute(x):
    return mod289((f32(34) * x + f32(10)) * x)


def fract(x):
    return x - np.floor(x)


def step(edge, x):
    return np.where(x < edge, f32(0), f32(1))


def mix(a, b, t):
    return a * (f32(1) - t) + b * t


def taylor_inv_sqrt(r):
    return f32(1.79284291400159) - f32(0.85373472095314) * r


def cellular2d():
    px, py = noise_point()
    cx, cy = mod289(np.floor(px)), mod289(np.floor(py))
    fx, fy = fract(px), fract(py)
    nearest = np.full(px.shape, f32(1e9), dtype=f32)
    for i in (-1, 0, 1):
        for j in (-1, 0, 1):
            h = permute(permute(cx + f32(i)) + cy + f32(j))
            ox = fract(h / f32(7)) - f32(3) / f32(7)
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
        gx = f32(2) * fract(h / f32(41)) - f32(1)
        gy = np.abs(gx) - f32(0.5)
        gx = gx - np.floor(gx + f32(0.5))
        m = m * taylor_inv_sqrt(gx * gx + gy * gy)
        total = total + m * (gx * x + gy * y)
    return np.minimum(f32(130) * total * f32(0.5) + f32(0.5), f32(1))


def noise_point_3d():
    px, py = noise_point()
    return px, py, np.full(px.shape, Z_OFFSET, dtype=f32)


def cellular3d():
    px, py, pz = noise_point_3d()
    cx, cy, cz = mod289(np.floor(px)), mod289(np.floor(py)), mod289(np.floor(pz))
    fx, fy, fz = fract(px), fract(py), fract(pz)
    nearest = np.full(px.shape, f32(1e9), dtype=f32)
    for i in (-1, 0, 1):
        for j in (-1, 0, 1):
            for k in (-1, 0, 1):
                h = permute(permute(permute(cx + f32(i)) + cy + f32(j)) + cz + f32(k))
                ox = fract(h / f32(7)) - f32(3) / f32(7)
                oy = np.mod(np.floor(h / f32(7)), f32(7)) / f32(7) - f32(3) / f32(7)
                oz = np.floor(h / f32(49)) / f32(6) - f32(5) / f32(12)
                dx = fx - f32(i) - f32(0.5) + ox
                dy = fy - f32(j) - f32(0.5) + oy
                dz = fz - f32(k) - f32(0.5) + oz
                nearest = np.minimum(nearest, dx * dx + dy * dy + dz * dz)
    return np.minimum(np.sqrt(nearest), f32(1))


def fade(t):
    return t * t * t * (t * (t * f32(6) - f32(15)) + f32(10))


def classic2d():
    px, py = noise_point()
    lx, ly = np.floor(px), np.floor(py)
    i0 = (mod289(lx), mod289(ly))
    i1 = (mod289(lx + f32(1)), mod289(ly + f32(1)))
    f0 = (fract(px), fract(py))
    f1 = (f0[0] - f32(1), f0[1] - f32(1))

    def corner(cx, cy, x, y):
        h = permute(permute(cx) + cy)
        gx = fract(h / f32(41)) * f32(2) - f32(1)
        gy = np.abs(gx) - f32(0.5)
        gx = gx - np.floor(gx + f32(0.5))
        norm = taylor_inv_sqrt(gx * gx + gy * gy)
        return gx * norm * x + gy * norm * y

    n00 = corner(i0[0], i0[1], f0[0], f0[1])
    n10 = corner(i1[0], i0[1], f1[0], f0[1])
    n01 = corner(i0[0], i1[1], f0[0], f1[1])
    n11 = corner(i1[0], i1[1], f1[0], f1[1])
    tx, ty = fade(f0[0]), fade(f0[1])
    n = f32(2.3) * mix(mix(n00, n10, tx), mix(n01, n11, tx), ty)
    return np.minimum(n * f32(0.5) + f32(0.5), f32(1))


def classic3d():
    p = noise_point_3d()
    low = [np.floor(c) for c in p]
    i0 = [mod289(c) for c in low]
    i1 = [mod289(c + f32(1)) for c in low]
    f0 = [fract(c) for c in p]

    def corner(cx, cy, cz):
        lattice = [mix(i0[a], i1[a], f32(c)) for a, c in enumerate((cx, cy, cz))]
        h = permute(permute(permute(lattice[0]) + lattice[1]) + lattice[2])
        gx = h / f32(7)
        gy = fract(np.floor(gx) / f32(7)) - f32(0.5)
        gx = fract(gx)
        gz = f32(0.5) - np.abs(gx) - np.abs(gy)
        below = step(gz, f32(0))
        gx = gx - below * (step(f32(0), gx) - f32(0.5))
        gy = gy - below * (step(f32(0), gy) - f32(0.5))
        norm = taylor_inv_sqrt(gx * gx + gy * gy + gz * gz)
        d = [f0[a] - f32(c) for a, c in enumerate((cx, cy, cz))]
        return gx * norm * d[0] + gy * norm * d[1] + gz * norm * d[2]

    n = {(a, b, c): corner(a, b, c) for a in (0, 1) for b in (0, 1) for c in (0, 1)}
    tx, ty, tz = (fade(c) for c in f0)
    near = mix(mix(n[0, 0, 0], n[1, 0, 0], tx), mix(n[0, 1, 0], n[1, 1, 0], tx), ty)
    far = mix(mix(n[0, 0, 1], n[1, 0, 1], tx), mix(n[0, 1, 1], n[1, 1, 1], tx), ty)
    v = f32(2.2) * mix(near, far, tz)
    return np.minimum(v * f32(0.5) + f32(0.5), f32(1))


def simplex3d():
    v = noise_point_3d()
    total = v[0] + v[1] + v[2]
    i = [np.floor(c + total / f32(3)) for c in v]
    isum = i[0] + i[1] + i[2]
    x0 = [c - ic + isum / f32(6) for c, ic in zip(v, i)]
    g = [step(x0[1], x0[0]), step(x0[2], x0[1]), step(x0[0], x0[2])]
    l = [f32(1) - c for c in g]
    i1 = [np.minimum(g[0], l[2]), np.minimum(g[1], l[0]), np.minimum(g[2], l[1])]
    i2 = [np.maximum(g[0], l[2]), np.maximum(g[1], l[0]), np.maximum(g[2], l[1])]
    x1 = [a - b + f32(1) / f32(6) for a, b in zip(x0, i1)]
    x2 = [a - b + f32(1) / f32(3) for a, b in zip(x0, i2)]
    x3 = [a - f32(0.5) for a in x0]
    i = [mod289(c) for c in i]

    def share(x, corner):
        h = permute(permute(permute(corner[2]) + corner[1]) + corner[0])
        m = np.maximum(f32(0.5) - (x[0] * x[0] + x[1] * x[1] + x[2] * x[2]), f32(0))
        m = m * m
        j = h - f32(49) * np.floor(h / f32(49))
        column = np.floor(j / f32(7))
        row = np.floor(j - f32(7) * column)
        gx = column * (f32(2) / f32(7)) + (f32(0.5) / f32(7) - f32(1))
        gy = row * (f32(2) / f32(7)) + (f32(0.5) / f32(7) - f32(1))
        gz = f32(1) - np.abs(gx) - np.abs(gy)
        below = step(gz, f32(0))
        gx = gx - below * (np.floor(gx) * f32(2) + f32(1))
        gy = gy - below * (np.floor(gy) * f32(2) + f32(1))
        norm = taylor_inv_sqrt(gx * gx + gy * gy + gz * gz)
        return m * m * (gx * norm * x[0] + gy * norm * x[1] + gz * norm * x[2])

    n = f32(105) * (share(x0, i) + share(x1, [a + b for a, b in zip(i, i1)])
                    + share(x2, [a + b for a, b in zip(i, i2)]) + share(x3, [a + f32(1) for a in i]))
    return np.minimum(n * f32(0.5) + f32(0.5), f32(1))


def rectangle():
    # The rectangle program draws the linear gradient's distance; another offset (-0.4, 0.1).
    s, t = coordinates()
    d = np.hypot(f32(0.5) - (s + f32(0.4)), f32(0.5) - (t - f32(0.1)))
    return np.minimum(f32(1) - d, f32(1))


def apollonian():
    """Inversion count, one palette cycle per 20; 0 where 50 are not enough. The view at offset
    (0.037, -0.021) and zoom 1.1 keeps pixel centres off the circles and the mirror axis, where
    the last bit of rounding would decide the count. With the mouse at rest the program's
    Moebius map turns z into -z."""
    steps = 50
    s, t = coordinates()
    zx = -((f32(2) * s - f32(1)) / f32(1.1) - f32(0.037))
    zy = -((f32(2) * t - f32(1)) / f32(1.1) - f32(-0.021))
    count = np.zeros(zx.shape, dtype=np.int32)
    running = np.ones(zx.shape, dtype=bool)
    circles = [(f32(0), f32(0.2), f32(0.2)), (f32(0.8), f32(0.8), f32(0.8)),
               (f32(-0.8), f32(0.8), f32(0.8))]
    for _ in range(steps):
        moved = np.zeros(zx.shape, dtype=bool)
        for cx, cy, r in circles:
            dx, dy = zx - cx, zy - cy
            d2 = dx * dx + dy * dy
            inside = running & ~moved & (d2 < r * r)
            zx = np.where(inside, dx * r * r / d2 + cx, zx)
            zy = np.where(inside, dy * r * r / d2 + cy, zy)
            moved |= inside
        stop = running & ~moved & (zy >= f32(0))
        running &= ~stop
        flip = running & ~moved
        zy = np.where(flip, -zy, zy)
        count += running.astype(np.int32)
    sigma = f32(0.08) * (f32(4) - np.hypot(zx, zy)) + count.astype(f32)
    return np.where(count == steps, f32(0), fract(sigma / f32(20)))


def encoded(f):
    """The number a render decodes: negative values keep only their place in the palette."""
    v = np.floor(f.astype(np.float64) * 65536)
    return np.where(v < 0, np.mod(v, 65536), v).astype(np.int64)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in [('julia', julia), ('mandelbrot', mandelbrot), ('gradient_radial', radial),
                       ('gradient_linear', linear), ('moiree', moiree), ('cellular2D', cellular2d),
                       ('noise2D', simplex2d), ('cellular3D', cellular3d),
                       ('classicnoise2D', classic2d), ('classicnoise3D', classic3d),
                       ('noise3D', simplex3d), ('gradient_rectangle', rectangle),
                       ('apollonian', apollonian)]:
        values = encoded(make())
        with open(os.path.join(OUT, name + '.txt'), 'w') as out:
            out.write('# %s, %d x %d, made by tools/make_gen_references.py\n' % (name, SIZE, SIZE))
            for row in values:
                out.write(' '.join(str(v) for v in row) + '\n')


if __name__ == '__main__':
    main()
