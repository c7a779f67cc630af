#!/usr/bin/env python3
"""Makes the program's icon from a picture of a character (a PNG, transparent around the
character): the character cropped to its pixels, centred in a square, at each size the
hicolor theme asks for. Scaled down smoothly, and up (for sizes beyond the character's)
pixel for pixel, as the character is pixel art.
usage: make_icons.py FRAME.png OUT_DIR SIZE...   writes OUT_DIR/SIZE.png"""

import os
import sys

from PIL import Image


def main():
    frame_path, out_dir, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
    frame = Image.open(frame_path).convert("RGBA")
    frame = frame.crop(frame.getbbox())
    side = max(frame.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(frame, ((side - frame.width) // 2, (side - frame.height) // 2))
    os.makedirs(out_dir, exist_ok=True)
    for size in sizes:
        resample = Image.LANCZOS if size < side else Image.NEAREST
        square.resize((size, size), resample).save(os.path.join(out_dir, "%d.png" % size))


if __name__ == "__main__":
    main()
