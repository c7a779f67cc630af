#!/usr/bin/env python3
"""Draws the benchmark's standing character: a 96 x 64 slime that breathes, 6 frames of
100 ms each on a transparent background, each frame the whole screen (disposal 2).
usage: six_frames.py OUTPUT.gif"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "examples", "lib"))

from gif_bytes import RESTORE_BACKGROUND, Frame, write_gif  # noqa: E402
from raster import Canvas, outline  # noqa: E402

WIDTH, HEIGHT = 96, 64
CLEAR, INK, BODY, SHADE, EYE = range(5)
PALETTE = [(255, 0, 255), (20, 30, 20), (90, 190, 90), (60, 140, 70), (250, 250, 240)]
# How far the body rises in each frame: up and down again.
RISE = [0, 2, 4, 6, 4, 2]


def frame(rise: int) -> Canvas:
    c = Canvas(WIDTH, HEIGHT, CLEAR)
    top = 18 - rise
    c.ellipse(48, (top + 60) / 2, 34 - rise / 2, (60 - top) / 2, BODY)
    c.ellipse(56, (top + 60) / 2 + 6, 20, (60 - top) / 3, SHADE)
    for x in (38, 58):
        c.disc(x, top + 14, 5, EYE)
        c.disc(x + 1, top + 15, 2, INK)
    outline(c, CLEAR, INK)
    return c


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    frames = [Frame(0, 0, WIDTH, HEIGHT, frame(rise).pixels, delay=10,
                    disposal=RESTORE_BACKGROUND, transparent=CLEAR) for rise in RISE]
    write_gif(sys.argv[1], WIDTH, HEIGHT, PALETTE, frames)


if __name__ == "__main__":
    main()
