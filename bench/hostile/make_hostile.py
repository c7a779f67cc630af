#!/usr/bin/env python3
"""Writes the hostile files of the bench: GIFs that ask the readers for much work or
memory in few bytes, each also as a character file (what the thumbnailer and the check
of `zephlet FILE` read from a file's end).

usage: make_hostile.py OUT_DIR [NAME...]

Each case is one entry of CASES: a name and a function returning the GIF's bytes, or a
Piece of the GIF, a region block and more settings lines. OUT_DIR/NAME.gif is the GIF,
OUT_DIR/NAME.zephlet the character file holding it, OUT_DIR/NAME.ini its settings and,
when it has one, OUT_DIR/NAME.rgn its region block (for zephlet-pack --regions).
"""
import os
import struct
import sys
from typing import NamedTuple

SIGNATURE = b"ZEPHLET\x1a"


def header(width, height):
    # GIF89a, the logical screen, a global table of 2 colours (black, white).
    return b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff"


def descriptor(width, height, flags=0):
    return b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, flags)


class Payload(NamedTuple):
    gif: bytes
    regions: bytes = b""
    settings: str = ""  # more lines of the settings text, "\r\n"-ended (RgnNum, Rgn<n>)


# Minimum code size 2, then the codes clear (4), index 0, end (5) in 3 bits each.
ONE_PIXEL = b"\x02\x02\x44\x01\x00"
# Minimum code size 2 and no data: a reader fills the whole frame itself.
NO_DATA = b"\x02\x00"
TRAILER = b"\x3b"


def vast_frames(interlaced=False):
    """4 frames of 8192 x 8192 on a screen as large, with no image data."""
    flags = 0x40 if interlaced else 0
    return header(8192, 8192) + (descriptor(8192, 8192, flags) + NO_DATA) * 4 + TRAILER


def tiny_frames(count=1_000_000):
    """A million 1 x 1 frames."""
    return header(1, 1) + (descriptor(1, 1) + ONE_PIXEL) * count + TRAILER


def extension_frames(count=4_000_000):
    """Frames of extensions only: an empty comment, then the 0x00 that ends a frame."""
    return header(1, 1) + b"\x21\xfe\x00\x00" * count + descriptor(1, 1) + ONE_PIXEL + TRAILER


def long_payload(size=64 * 1024 * 1024, block_size=255):
    """A 64 MiB GIF: one 256 x 256 frame, its image data padded with sub-blocks."""
    head = header(256, 256) + descriptor(256, 256) + b"\x02" + b"\x02\x44\x01"
    block = bytes([block_size]) + b"\0" * block_size
    count = (size - len(head)) // len(block)
    return head + block * count + b"\x00" + TRAILER


def grid_region(width, height, bars):
    """One opaque width x height frame whose region is `bars` one-pixel vertical and as many
    horizontal bars, each reaching to 32,000: about bars^2 boxes on a display server that
    kept it uncut."""
    rects = []
    for i in range(bars):
        rects.append((2 * i, 0, 2 * i + 1, 32000))
        rects.append((0, 2 * i, 32000, 2 * i + 1))
    body = b"".join(struct.pack("<4i", *r) for r in rects)
    region = struct.pack("<8i", 32, 1, len(rects), len(body), 0, 0, 32000, 32000) + body
    gif = header(width, height) + descriptor(width, height) + NO_DATA + TRAILER
    return Payload(gif, region, "RgnNum=1\r\nRgn0=%d\r\n" % len(region))


def clean_up_frames(count=250_000):
    """Frames the clean-up removes: a comment each, then the 0x00 that ends a frame."""
    return header(1, 1) + b"\x21\xfe\x01x\x00\x00" * count + descriptor(1, 1) + ONE_PIXEL + TRAILER


# name: the GIF's bytes. Add a case with one line.
CASES = {
    "vast4": lambda: vast_frames(False),
    "vast4-interlaced": lambda: vast_frames(True),
    "tiny-1m": tiny_frames,
    "extensions-4m": extension_frames,
    "payload-64m": long_payload,
    "payload-64m-1-byte-blocks": lambda: long_payload(block_size=1),
    # The largest frames the player's budget lets through, on a 1 x 1 screen.
    "grid-16k": lambda: grid_region(64, 64, 16_000),
    "grid-over-budget": lambda: grid_region(600, 600, 300),
    "clean-up-250k": clean_up_frames,
    "budget-edge": lambda: header(1, 1) + descriptor(8000, 8000) + NO_DATA + TRAILER,
    "budget-edge-interlaced": lambda: header(1, 1) + descriptor(5792, 5792, 0x40) + NO_DATA + TRAILER,
}


def settings_text(payload):
    rgn = payload.settings if "RgnNum" in payload.settings else "RgnNum=0\r\n"
    return ("[Gif]\r\nGifSize=%d\r\n[Sound]\r\nOtherSnd=0\r\nBGMusic=0\r\n"
            "[Rgn]\r\nRgnAllSize=%d\r\n%s" % (len(payload.gif), len(payload.regions), rgn))


def character_file(payload, settings):
    """Signature, region block, GIF, settings text, settings length."""
    text = settings.encode()
    return SIGNATURE + payload.regions + payload.gif + text + struct.pack("<i", len(text))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    names = sys.argv[2:] or list(CASES)
    os.makedirs(out, exist_ok=True)
    for name in names:
        made = CASES[name]()
        payload = made if isinstance(made, Payload) else Payload(made)
        settings = settings_text(payload)
        files = {".gif": payload.gif, ".ini": settings.encode(),
                 ".zephlet": character_file(payload, settings)}
        if payload.regions:
            files[".rgn"] = payload.regions
        for ext, data in files.items():
            with open(os.path.join(out, name + ext), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
