"""Characters whose region is a grid of one-pixel bars, for the hostile-region cases.

  region_grid.py grid WIDTH HEIGHT BARS OUT.gif OUT.rgn
      a GIF of one opaque WIDTH x HEIGHT frame, and region data of BARS vertical bars at
      x = 0, 2, 4, ... and BARS horizontal bars at y = 0, 2, 4, ..., each reaching to 32,000
  region_grid.py swap FILE RGN OUT
      FILE (a character or player file of one region entry) with that entry replaced by
      RGN and its size keys set to match: a file no packer would write
"""
import re
import struct
import sys


def grid(width, height, bars, gif_path, region_path):
    from PIL import Image

    img = Image.new("P", (width, height), 1)
    img.putpalette([0, 0, 0, 200, 40, 40] + [0] * 762)
    img.save(gif_path)
    rects = []
    for i in range(bars):
        rects.append((2 * i, 0, 2 * i + 1, 32000))
        rects.append((0, 2 * i, 32000, 2 * i + 1))
    body = b"".join(struct.pack("<4i", *r) for r in rects)
    header = struct.pack("<8i", 32, 1, len(rects), len(body), 0, 0, 32000, 32000)
    with open(region_path, "wb") as f:
        f.write(header + body)


def swap(path, region_path, out_path):
    data = open(path, "rb").read()
    region = open(region_path, "rb").read()
    length = struct.unpack_from("<I", data, len(data) - 4)[0]
    text = data[len(data) - 4 - length:len(data) - 4].decode("latin-1")
    keys = dict(line.split("=", 1) for line in text.replace("\r", "").split("\n") if "=" in line)
    gif_end = len(data) - 4 - length
    gif_start = gif_end - int(keys["GifSize"])
    regions_start = gif_start - int(keys["RgnAllSize"])
    text = re.sub(r"RgnAllSize=\d+", "RgnAllSize=%d" % len(region), text)
    text = re.sub(r"Rgn0=\d+", "Rgn0=%d" % len(region), text)
    settings = text.encode("latin-1")
    with open(out_path, "wb") as f:
        f.write(data[:regions_start] + region + data[gif_start:gif_end] + settings +
                struct.pack("<I", len(settings)))


if __name__ == "__main__":
    if sys.argv[1] == "grid":
        grid(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], sys.argv[6])
    else:
        swap(sys.argv[2], sys.argv[3], sys.argv[4])
