#!/usr/bin/env python3
"""Writes GIFs whose clean-up removes very many frames or blocks.

make_tidy_gifs.py DIR [MEGABYTES]  (default 1) writes into DIR, each about that size:
  frames.gif       a 1 x 1 frame, then frames of an empty comment alone, which the
                   clean-up frees, then as many bytes of frames of a graphic control
                   block alone (delay 10), which stay
  blocks.gif       one 1 x 1 frame whose first half of blocks are empty comments, which
                   the clean-up drops, and second half further graphic control blocks,
                   which stay
  interleaved.gif  frames alternating between the freed and the kept kind of frames.gif
Dropping first and keeping after is the worst order for removing items one at a time.
"""
import os
import sys


def header():
    # 1 x 1 screen, a global table of two entries.
    return b"GIF89a" + bytes([1, 0, 1, 0, 0x80, 0, 0]) + bytes([0, 0, 0, 255, 255, 255])


def control(delay):
    # Disposal 1, no transparency, no user input.
    return bytes([0x21, 0xF9, 4, 0x04, delay & 0xFF, delay >> 8, 0, 0])


COMMENT = bytes([0x21, 0xFE, 0])  # no sub-blocks
# A 1 x 1 frame of index 0: code size 2, clear, 0, end.
PIXEL_FRAME = bytes([0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0])
# A frame of extensions alone ends at a 0x00 byte where an image descriptor would be.
FREED_FRAME = COMMENT + b"\0"
KEPT_FRAME = control(10) + b"\0"


def repeat_to(unit, size):
    return unit * max(1, size // len(unit))


def main():
    out = sys.argv[1]
    size = int(float(sys.argv[2] if len(sys.argv) > 2 else 1) * 1024 * 1024)
    half = size // 2
    os.makedirs(out, exist_ok=True)
    gifs = {
        "frames.gif": PIXEL_FRAME + repeat_to(FREED_FRAME, half) + repeat_to(KEPT_FRAME, half),
        "blocks.gif": control(10)
        + repeat_to(COMMENT, half)
        + repeat_to(control(0), half)
        + PIXEL_FRAME,
        "interleaved.gif": PIXEL_FRAME + repeat_to(FREED_FRAME + KEPT_FRAME, size),
    }
    for name, body in gifs.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(header() + body + b";")


if __name__ == "__main__":
    main()
