#!/usr/bin/python3
"""Times numpy.load and numpy.save on the 24-megapixel .npy file of
bench/image_formats_bench.cpp, in the same MB/s (file data bytes per second).

Run the benchmark first: it leaves <temp>/vexillora-bench/image24mp.npy. When
the file is missing this script writes one of the same shape and content.
Usage: /usr/bin/python3 bench/npy_numpy_compare.py [--file PATH] [--repeat N]
"""

import argparse
import os
import statistics
import tempfile
import time

import numpy as np


def timed(action, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--file", default=os.path.join(tempfile.gettempdir(), "vexillora-bench", "image24mp.npy"))
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    if not os.path.exists(args.file):
        os.makedirs(os.path.dirname(args.file), exist_ok=True)
        y, x = np.mgrid[0:4000, 0:6000]
        values = ((x * 7 + y * 13) % 65536 + 0.25).astype(np.float32).astype(np.float64)
        np.save(args.file, values.reshape(6000, 4000))  # the image's rows, shape (width, height)

    array = np.load(args.file)
    megabytes = array.nbytes / 1e6
    load = timed(lambda: np.load(args.file), args.repeat)
    copy = args.file + ".numpy-save.npy"
    save = timed(lambda: np.save(copy, array), args.repeat)
    os.remove(copy)
    print("numpy %s, array %s %s, %.0f MB" % (np.__version__, array.dtype, array.shape, megabytes))
    print("numpy.load  %8.1f ms  %8.1f MB/s" % (load * 1e3, megabytes / load))
    print("numpy.save  %8.1f ms  %8.1f MB/s" % (save * 1e3, megabytes / save))


if __name__ == "__main__":
    main()
