#!/usr/bin/python3
"""Writes the two character animations the GIF benchmark times beside the peer files.

Usage: make_character_gifs.py OUTPUT_DIR

character-200x200-40.gif: a 200 x 200 walker of 40 frames on a transparent background,
every frame with disposal 2 (restore to background), as the player's characters are made.
character-64x64-8.gif: a small 64 x 64 figure of 8 frames, the same way.
Everything is drawn by this script with Pillow and seeded: every run writes the same files.
"""

import math
import os
import random
import sys

from PIL import Image, ImageDraw

TRANSPARENT = 0


def palette(rng, colors):
    """Index 0 stays for the transparent background; the rest are the figure's colours."""
    entries = [255, 0, 255]
    for _ in range(colors - 1):
        entries += [rng.randrange(256) for _ in range(3)]
    return entries


def walker_frame(size, phase, rng, colors):
    """One frame of a walking figure: body, head, swinging arms and legs, a few patterns."""
    im = Image.new("P", (size, size), TRANSPARENT)
    draw = ImageDraw.Draw(im)
    s = size / 200.0
    cx = size / 2 + 6 * s * math.sin(phase)
    bob = 4 * s * abs(math.sin(phase))

    def box(x0, y0, x1, y1):
        return [cx + x0 * s, y0 * s - bob, cx + x1 * s, y1 * s - bob]

    swing = 28 * math.sin(phase)
    for side, colour in ((1, 3), (-1, 4)):  # legs
        foot = cx + side * swing * s
        draw.line([cx, 120 * s - bob, foot, 185 * s], fill=colour, width=max(1, int(12 * s)))
        draw.ellipse([foot - 12 * s, 178 * s, foot + 14 * s, 192 * s], fill=5)
    draw.ellipse(box(-38, 60, 38, 135), fill=1, outline=2, width=max(1, int(3 * s)))  # body
    for k in range(6):  # buttons and stripes: a few colour runs inside the body
        draw.rectangle(box(-30, 70 + 10 * k, 30, 74 + 10 * k), fill=6 + k % (colors - 8))
    for side in (1, -1):  # arms
        hand = (cx + side * (45 + 10 * math.cos(phase)) * s, (105 - side * swing * 0.6) * s - bob)
        draw.line([cx + side * 30 * s, 80 * s - bob, hand[0], hand[1]], fill=2,
                  width=max(1, int(9 * s)))
        draw.ellipse([hand[0] - 7 * s, hand[1] - 7 * s, hand[0] + 7 * s, hand[1] + 7 * s], fill=7)
    draw.ellipse(box(-26, 12, 26, 64), fill=7, outline=2, width=max(1, int(2 * s)))  # head
    blink = 1 if int(phase * 10) % 13 == 0 else 5
    for side in (1, -1):
        draw.ellipse(box(side * 10 - 4, 32, side * 10 + 4, 32 + blink * 1.6), fill=2)
    draw.arc(box(-12, 38, 12, 54), 20, 160, fill=2, width=max(1, int(2 * s)))
    # Dither-like texture on the shirt, as drawn characters often have.
    px = im.load()
    for _ in range(int(size * size * 0.02)):
        x, y = rng.randrange(size), rng.randrange(size)
        if px[x, y] == 1:
            px[x, y] = 8 + rng.randrange(colors - 8)
    return im


def write_character(path, size, frames, colors, seed):
    rng = random.Random(seed)
    entries = palette(rng, colors)
    images = []
    for n in range(frames):
        im = walker_frame(size, 2 * math.pi * n / frames, rng, colors)
        im.putpalette(entries)
        images.append(im)
    images[0].save(path, save_all=True, append_images=images[1:], duration=30, loop=0,
                   disposal=2, transparency=TRANSPARENT, optimize=False)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_character_gifs.py OUTPUT_DIR")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    write_character(os.path.join(out_dir, "character-200x200-40.gif"), 200, 40, 32, 200)
    write_character(os.path.join(out_dir, "character-64x64-8.gif"), 64, 8, 16, 64)
    print("wrote the character GIFs to %s" % out_dir)


if __name__ == "__main__":
    main()
