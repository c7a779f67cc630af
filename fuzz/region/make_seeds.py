#!/usr/bin/env python3
"""Seeds for the region fuzzer: a frame's width and height (16 bits each), then region
data: a few small shapes, a checkerboard, and a grid of bars reaching far out of the
frame.  usage: make_seeds.py OUT_DIR"""
import os
import struct
import sys


def seed(width, height, rects):
    header = struct.pack("<4I4i", 32, 1, len(rects), 16 * len(rects), 0, 0, width, height)
    body = b"".join(struct.pack("<4i", *r) for r in rects)
    return struct.pack("<2H", width, height) + header + body


out = sys.argv[1]
seeds = {
    "square": seed(8, 8, [(1, 1, 5, 5)]),
    "overlap": seed(16, 12, [(0, 0, 8, 8), (4, 4, 12, 12), (-3, 2, 20, 3)]),
    "empty": seed(4, 4, []),
    "checker": seed(24, 16, [(x, y, x + 1, y + 1) for y in range(16) for x in range(y % 2, 24, 2)]),
    "grid": seed(64, 64, [r for i in range(400) for r in ((2 * i, 0, 2 * i + 1, 32000),
                                                       (0, 2 * i, 32000, 2 * i + 1))]),
    "huge": seed(700, 700, [(-2**31, -2**31, 2**31 - 1, 2**31 - 1)]),
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
