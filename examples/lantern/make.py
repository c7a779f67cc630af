#!/usr/bin/env python3
"""Draws the lantern example: a hanging lantern that lights up, flickers and goes dark,
7 frames on an 80 x 80 screen. Frame 0 is the unlit lantern, kept; frames 1 to 6 are
the flame and its glow over the glass, each with its own local colour table and
restored to the unlit lantern (disposal 3) before the next. Every frame is interlaced.
usage: make.py [OUTPUT.gif] (default: lantern.gif beside this script)"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

from gif_bytes import KEEP, RESTORE_PREVIOUS, Frame, write_gif  # noqa: E402
from raster import Canvas, outline  # noqa: E402

SIZE = 80
CLEAR, INK, IRON, IRON_LIGHT, BRASS, BRASS_DARK, GLASS, GLASS_SHINE = range(8)
PALETTE = [
    (255, 0, 255),  # transparent
    (26, 20, 24),
    (64, 60, 72),
    (110, 106, 124),
    (212, 160, 60),
    (150, 104, 36),
    (52, 70, 92),
    (120, 150, 180),
]
# The glass pane between the posts, and the area a flame frame covers.
GLASS_BOX = (25, 30, 55, 62)
FLAME_BOX = (10, 22, 70, 70)

# Local tables of the flame frames: index 0 transparent, then the glass lit, the glow,
# the flame's outside, its inside, its core, and the sparks.
FLAME_CLEAR, LIT_GLASS, GLOW, FLAME, FLAME_INNER, CORE, SPARK = range(7)


def flame_palette(brightness: float):
    def warm(r, g, b):
        return (min(255, int(r * brightness)), min(255, int(g * brightness)),
                min(255, int(b * brightness)))
    return [(255, 0, 255), warm(150, 100, 50), warm(210, 150, 70), warm(230, 90, 30),
            warm(250, 170, 40), (255, 244, 200), warm(255, 220, 120)]


def lantern() -> Canvas:
    c = Canvas(SIZE, SIZE, CLEAR)
    # The ring it hangs by.
    c.disc(40, 7, 6, IRON)
    c.disc(40, 7, 3, CLEAR)
    # Cap: a roof narrowing upwards, and its rim.
    c.polygon([(30, 13), (50, 13), (60, 26), (20, 26)], BRASS)
    c.polygon([(42, 13), (50, 13), (60, 26), (48, 26)], BRASS_DARK)
    c.rect(18, 25, 62, 30, IRON)
    # Glass between two posts, with a shine.
    c.rect(*GLASS_BOX, GLASS)
    c.rect(28, 33, 30, 50, GLASS_SHINE)
    c.rect(21, 30, 25, 62, IRON)
    c.rect(55, 30, 59, 62, IRON)
    c.rect(22, 30, 23, 62, IRON_LIGHT)
    # Base.
    c.rect(18, 62, 62, 67, IRON)
    c.polygon([(22, 67), (58, 67), (52, 74), (28, 74)], BRASS)
    c.polygon([(46, 67), (58, 67), (52, 74), (44, 74)], BRASS_DARK)
    outline(c, CLEAR, INK)
    return c


def flame(n: int) -> Canvas:
    """Flame frame n (1 to 6) in the coordinates of the whole screen."""
    c = Canvas(SIZE, SIZE, FLAME_CLEAR)
    left, top, right, bottom = GLASS_BOX
    c.rect(left, top, right, bottom, LIT_GLASS)
    sway = 2.0 * math.sin(n * 1.7)
    height = 14 + 3 * math.sin(n * 2.3)
    c.ellipse(40, 50, 13, 11, GLOW)
    c.ellipse(40 + sway / 2, 54 - height / 2, 6, height / 2 + 2, FLAME)
    c.ellipse(40 + sway / 3, 55 - height / 3, 4, height / 3 + 1, FLAME_INNER)
    c.ellipse(40, 56, 2, 3, CORE)
    c.rect(39, 57, 41, 61, CORE)  # the wick's light
    # On the bright frames, sparks outside the lantern.
    if n in (2, 3, 5):
        for i in range(6):
            angle = 2 * math.pi * i / 6 + n * 0.4
            x = 40 + 26 * math.cos(angle)
            y = 46 + 20 * math.sin(angle)
            if not (left - 4 <= x < right + 4 and top - 8 <= y < bottom + 12):
                c.disc(x, y, 1.6, SPARK)
    return c


def main() -> None:
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "lantern.gif")
    frames = [Frame(0, 0, SIZE, SIZE, lantern().pixels, delay=40, disposal=KEEP,
                    transparent=CLEAR, interlaced=True)]
    brightness = [1.0, 1.15, 1.1, 0.85, 1.12, 0.95]
    for n in range(1, 7):
        left, top, right, bottom = FLAME_BOX
        frames.append(Frame(left, top, right - left, bottom - top,
                            flame(n).crop(left, top, right, bottom), delay=12,
                            disposal=RESTORE_PREVIOUS, transparent=FLAME_CLEAR,
                            local_palette=flame_palette(brightness[n - 1]), interlaced=True))
    write_gif(out, SIZE, SIZE, PALETTE, frames)


if __name__ == "__main__":
    main()
