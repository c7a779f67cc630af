#!/usr/bin/env python3
"""Draws the walker example: a round little creature walking right on two legs, 12 frames
on a 96 x 96 screen. Each frame holds only the creature's bounding box, is transparent
around it and is restored to the background (disposal 2) before the next one.
usage: make.py [OUTPUT.gif] (default: walker.gif beside this script)"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

from gif_bytes import RESTORE_BACKGROUND, Frame, write_gif  # noqa: E402
from raster import Canvas, outline  # noqa: E402

SIZE = 96
FRAMES = 12
CLEAR, BODY, SHADE, BELLY, WHITE, PUPIL, LEG, BACK_LEG, SHOE, TIP, CHEEK, INK = range(12)
PALETTE = [
    (255, 0, 255),  # transparent
    (70, 170, 200),
    (40, 120, 160),
    (205, 236, 240),
    (255, 255, 255),
    (20, 24, 40),
    (60, 64, 86),
    (40, 42, 60),
    (232, 92, 60),
    (255, 204, 40),
    (255, 150, 172),
    (28, 22, 30),
]
GROUND = 90  # the soles rest on this row


def leg(c: Canvas, hip, phase: float, colour: int) -> None:
    # A foot swings forwards while lifted, backwards while on the ground.
    foot_x = hip[0] + 9 * math.sin(phase)
    lift = max(0.0, 6 * math.cos(phase))
    foot_y = GROUND - 3 - lift
    c.line(hip, (foot_x, foot_y), 5, colour)
    c.ellipse(foot_x + 3, foot_y + 1.5, 6, 3, SHOE)


def draw(n: int) -> Canvas:
    phase = 2 * math.pi * n / FRAMES
    bob = 2 * abs(math.sin(phase))  # the body rises while a foot passes under it
    cx, cy = 48, 52 - bob
    c = Canvas(SIZE, SIZE, CLEAR)
    leg(c, (cx - 7, cy + 20), phase + math.pi, BACK_LEG)
    # Antennae, swaying a little behind the walk.
    sway = 2 * math.sin(phase - 1)
    for base, tip in (((cx - 6, cy - 20), (cx - 12 + sway, cy - 34)),
                      ((cx + 6, cy - 20), (cx + 6 + sway, cy - 35))):
        c.line(base, tip, 2.5, SHADE)
        c.disc(tip[0], tip[1], 3, TIP)
    c.ellipse(cx, cy, 24, 22, BODY)
    c.ellipse(cx + 3, cy + 4, 21, 18, BODY)
    c.ellipse(cx - 6, cy + 8, 14, 11, SHADE)
    c.ellipse(cx - 4, cy + 7, 14, 11, BODY)
    c.ellipse(cx + 4, cy + 9, 13, 10, BELLY)
    # Eyes looking where it goes; a blink on two frames.
    for ex in (cx + 4, cx + 15):
        if n in (5, 6):
            c.rect(int(ex) - 4, int(cy - 6), int(ex) + 5, int(cy - 4), PUPIL)
        else:
            c.ellipse(ex, cy - 6, 5, 6, WHITE)
            c.disc(ex + 2, cy - 5, 2.6, PUPIL)
    c.disc(cx + 20, cy + 3, 2.5, CHEEK)
    c.line((cx + 9, cy + 4), (cx + 14, cy + 5), 1.5, PUPIL)
    leg(c, (cx + 8, cy + 20), phase, LEG)
    outline(c, CLEAR, INK)
    return c


def main() -> None:
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "walker.gif")
    frames = []
    for n in range(FRAMES):
        c = draw(n)
        left, top, right, bottom = c.bounds(CLEAR)
        frames.append(Frame(left, top, right - left, bottom - top,
                            c.crop(left, top, right, bottom), delay=8,
                            disposal=RESTORE_BACKGROUND, transparent=CLEAR))
    write_gif(out, SIZE, SIZE, PALETTE, frames)


if __name__ == "__main__":
    main()
