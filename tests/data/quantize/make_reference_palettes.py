#!/usr/bin/python3
"""Makes the fixture image and the reference palettes of the deterministic
quantisers (median cut, popularity, Wu, uniform), written independently of
the C++ code from the published algorithms: per pixel, in plain Python.

Run with the system Python (Pillow): /usr/bin/python3 make_reference_palettes.py
Writes clusters.png and reference_palettes.txt next to this script; each
line of the text file is: algorithm size colour colour ... (0xRRGGBB, hex).
"""
import os
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 48, 40


def make_pixels():
    # Colour clusters with noise from a fixed linear congruential generator.
    state = 12345

    def rand():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        return state >> 8

    centres = [(200, 30, 40), (20, 180, 60), (40, 60, 220), (240, 240, 230), (10, 10, 10), (128, 100, 20)]
    pixels = []
    for _ in range(WIDTH * HEIGHT):
        c = centres[rand() % len(centres)]
        spread = 1 + rand() % 40
        pixels.append(tuple(min(255, max(0, v + rand() % (2 * spread + 1) - spread)) for v in c))
    return pixels


def feed_order(pixels):
    # The driver feeds rows from the last to the first, columns from the last to the first.
    for y in range(HEIGHT - 1, -1, -1):
        for x in range(WIDTH - 1, -1, -1):
            yield pixels[y * WIDTH + x]


def octree_key(c):
    key = 0
    for bit in range(7, -1, -1):
        key = key << 3 | ((c[0] >> bit) & 1) << 2 | ((c[1] >> bit) & 1) << 1 | ((c[2] >> bit) & 1)
    return key


def median_cut(pixels, size):
    counts = {}
    for c in feed_order(pixels):
        counts[c] = counts.get(c, 0) + 1
    boxes = [sorted(counts.items(), key=lambda e: octree_key(e[0]))]
    stuck = 0
    while len(boxes) < size:
        box = boxes.pop(0)
        if len(box) <= 1:
            boxes.append(box)
            stuck += 1
            if stuck >= len(boxes):
                break
            continue
        stuck = 0
        ranges = [max(e[0][ch] for e in box) - min(e[0][ch] for e in box) for ch in range(3)]
        if ranges[0] >= ranges[1] and ranges[0] >= ranges[2]:
            ch = 0
        elif ranges[1] >= ranges[2]:
            ch = 1
        else:
            ch = 2
        box = sorted(box, key=lambda e: e[0][ch])
        half = sum(e[1] for e in box) // 2
        running, upper = 0, len(box) - 1
        for i, e in enumerate(box):
            running += e[1]
            if running > half:
                upper = i
                break
        upper = max(upper, 1)
        boxes.append(box[:upper])
        boxes.append(box[upper:])
    out = []
    for box in boxes:
        total = float(sum(e[1] for e in box))
        out.append(tuple(int(sum(e[0][ch] * e[1] for e in box) / total) for ch in range(3)))
    return out


def popularity(pixels, size):
    cells = {}
    for c in feed_order(pixels):
        key = (c[0] >> 2) << 12 | (c[1] >> 2) << 6 | (c[2] >> 2)
        s = cells.setdefault(key, [0, 0, 0, 0])
        for ch in range(3):
            s[ch] += c[ch]
        s[3] += 1
    ordered = sorted((cells[k] for k in sorted(cells)), key=lambda s: -s[3])
    return [tuple(s[ch] // s[3] for ch in range(3)) for s in ordered[:size]]


def uniform(pixels, _size):
    sums = [[[0, 0] for _ in range(n)] for n in (8, 8, 4)]
    for c in feed_order(pixels):
        for ch, shift in enumerate((5, 5, 6)):
            sums[ch][c[ch] >> shift][0] += c[ch]
            sums[ch][c[ch] >> shift][1] += 1
    mean = lambda s: s[0] // s[1] if s[1] else 0
    return [(mean(r), mean(g), mean(b)) for r in sums[0] for g in sums[1] for b in sums[2]]


def wu(pixels, size):
    # Wu, "Efficient statistical computations for optimal color quantization",
    # Graphics Gems II (1991): moments on a 33^3 grid, greedy variance cuts,
    # then one pass assigning every pixel to the nearest box colour.
    N = 33
    wt = [[[0] * N for _ in range(N)] for _ in range(N)]
    mr = [[[0] * N for _ in range(N)] for _ in range(N)]
    mg = [[[0] * N for _ in range(N)] for _ in range(N)]
    mb = [[[0] * N for _ in range(N)] for _ in range(N)]
    m2 = [[[0.0] * N for _ in range(N)] for _ in range(N)]
    fed = list(feed_order(pixels))
    for r, g, b in fed:
        i, j, k = (r >> 3) + 1, (g >> 3) + 1, (b >> 3) + 1
        wt[i][j][k] += 1
        mr[i][j][k] += r
        mg[i][j][k] += g
        mb[i][j][k] += b
        m2[i][j][k] += r * r + g * g + b * b
    for m in (wt, mr, mg, mb, m2):  # three-dimensional prefix sums
        for i in range(1, N):
            for j in range(1, N):
                for k in range(1, N):
                    m[i][j][k] += (m[i - 1][j][k] + m[i][j - 1][k] + m[i][j][k - 1] - m[i - 1][j - 1][k]
                                   - m[i - 1][j][k - 1] - m[i][j - 1][k - 1] + m[i - 1][j - 1][k - 1])

    def vol(box, m):
        r0, r1, g0, g1, b0, b1 = box
        return (m[r1][g1][b1] - m[r1][g1][b0] - m[r1][g0][b1] + m[r1][g0][b0]
                - m[r0][g1][b1] + m[r0][g1][b0] + m[r0][g0][b1] - m[r0][g0][b0])

    def part(box, axis, pos):
        b = list(box)
        b[2 * axis + 1] = pos  # the lower half ends at pos
        return tuple(b)

    def variance(box):
        w = vol(box, wt)
        return vol(box, m2) - (vol(box, mr) ** 2 + vol(box, mg) ** 2 + vol(box, mb) ** 2) / w

    def maximize(box, axis):
        whole = [vol(box, m) for m in (mr, mg, mb, wt)]
        best, cut = 0.0, -1
        for pos in range(box[2 * axis] + 1, box[2 * axis + 1]):
            low = part(box, axis, pos)
            h = [vol(low, m) for m in (mr, mg, mb, wt)]
            if h[3] == 0:
                continue
            value = float(h[0] ** 2 + h[1] ** 2 + h[2] ** 2) / h[3]
            u = [whole[t] - h[t] for t in range(4)]
            if u[3] == 0:
                continue
            value += float(u[0] ** 2 + u[1] ** 2 + u[2] ** 2) / u[3]
            if value > best:
                best, cut = value, pos
        return best, cut

    boxes = [(0, 32, 0, 32, 0, 32)]
    spread = [0.0]
    nxt = 0
    while len(boxes) < size:
        box = boxes[nxt]
        results = [maximize(box, axis) for axis in range(3)]
        (mxr, cr), (mxg, cg), (mxb, cb) = results
        if mxr >= mxg and mxr >= mxb:
            axis, cut = 0, cr
        elif mxg >= mxr and mxg >= mxb:
            axis, cut = 1, cg
        else:
            axis, cut = 2, cb
        if cut < 0:
            spread[nxt] = 0.0
        else:
            low = list(box)
            high = list(box)
            low[2 * axis + 1] = cut
            high[2 * axis] = cut
            boxes[nxt] = tuple(low)
            boxes.append(tuple(high))
            spread.append(0.0)
            for k in (nxt, len(boxes) - 1):
                b = boxes[k]
                volume = (b[1] - b[0]) * (b[3] - b[2]) * (b[5] - b[4])
                spread[k] = variance(b) if volume > 1 else 0.0
        nxt = max(range(len(boxes)), key=lambda k: (spread[k], -k))
        if spread[nxt] <= 0.0:
            break
    colours = []
    for b in boxes:
        w = vol(b, wt)
        colours.append(tuple(vol(b, m) // w for m in (mr, mg, mb)) if w > 0 else (0, 0, 0))
    sums = [[0, 0, 0, 0] for _ in boxes]
    for p in fed:
        best, dist = 0, 100000000
        for k, c in enumerate(colours):
            d = sum((p[ch] - c[ch]) ** 2 for ch in range(3))
            if d < dist:
                best, dist = k, d
        for ch in range(3):
            sums[best][ch] += p[ch]
        sums[best][3] += 1
    return [tuple(s[ch] // s[3] for ch in range(3)) if s[3] else (0, 0, 0) for s in sums]


def main():
    pixels = make_pixels()
    image = Image.new("RGB", (WIDTH, HEIGHT))
    image.putdata(pixels)
    image.save(os.path.join(HERE, "clusters.png"))
    lines = []
    for algorithm, function in ((0, median_cut), (1, popularity), (2, wu), (6, uniform)):
        for size in (1, 5, 16, 64):
            palette = function(pixels, size)
            lines.append(" ".join([str(algorithm), str(size)] + ["%06x" % (r << 16 | g << 8 | b) for r, g, b in palette]))
    with open(os.path.join(HERE, "reference_palettes.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
