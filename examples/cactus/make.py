#!/usr/bin/env python3
"""Draws the cactus example: a potted cactus with a flower, one still frame of 80 x 96.
usage: make.py [OUTPUT.gif] (default: cactus.gif beside this script)"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

from gif_bytes import Frame, write_gif  # noqa: E402
from raster import Canvas, outline  # noqa: E402

WIDTH, HEIGHT = 80, 96
CLEAR, POT, POT_SHADE, RIM, SOIL, GREEN, DARK_GREEN, LIGHT_GREEN, SPINE, PETAL, HEART, INK = range(12)
PALETTE = [
    (255, 0, 255),  # transparent
    (196, 98, 52),
    (150, 70, 36),
    (220, 128, 78),
    (84, 56, 36),
    (74, 160, 72),
    (40, 110, 50),
    (134, 204, 112),
    (250, 240, 200),
    (240, 90, 150),
    (255, 210, 60),
    (40, 30, 30),
]


def draw() -> Canvas:
    c = Canvas(WIDTH, HEIGHT, CLEAR)
    # Arms first, so the trunk covers where they join it.
    c.line((31, 46), (20, 46), 9, GREEN)
    c.line((20, 47), (20, 28), 9, GREEN)
    c.line((49, 38), (60, 38), 9, GREEN)
    c.line((60, 39), (60, 24), 9, GREEN)
    c.ellipse(40, 22, 10, 10, GREEN)
    c.rect(30, 22, 50, 66, GREEN)
    # Ribs and a lit side.
    for x in (35, 44):
        c.rect(x, 18, x + 1, 64, DARK_GREEN)
    c.rect(32, 20, 34, 64, LIGHT_GREEN)
    c.rect(18, 28, 19, 45, LIGHT_GREEN)
    c.rect(58, 24, 59, 37, LIGHT_GREEN)
    # Spines in a fixed pattern.
    for x, y in ((31, 30), (39, 27), (48, 33), (37, 42), (46, 50), (31, 55), (40, 58),
                 (17, 34), (22, 40), (62, 28), (57, 33), (42, 18), (49, 44), (33, 48)):
        c.set(x, y, SPINE)
        c.set(x + 1, y - 1, SPINE)
    # The flower on top.
    for dx, dy in ((-4, 0), (4, 0), (0, -4), (0, 4)):
        c.disc(40 + dx, 10 + dy, 3.2, PETAL)
    c.disc(40, 10, 2.2, HEART)
    # The pot: a rim, soil, and a body narrowing downwards.
    c.polygon([(16, 68), (64, 68), (58, 94), (22, 94)], POT)
    c.polygon([(52, 68), (64, 68), (58, 94), (50, 94)], POT_SHADE)
    c.rect(12, 60, 68, 69, RIM)
    c.rect(12, 67, 68, 69, POT_SHADE)
    c.ellipse(40, 62, 24, 2.5, SOIL)
    outline(c, CLEAR, INK)
    return c


def main() -> None:
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "cactus.gif")
    c = draw()
    frame = Frame(0, 0, WIDTH, HEIGHT, c.pixels, delay=0, disposal=1, transparent=CLEAR)
    write_gif(out, WIDTH, HEIGHT, PALETTE, [frame])


if __name__ == "__main__":
    main()
