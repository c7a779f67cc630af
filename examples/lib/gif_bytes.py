"""Writes GIF89a files byte by byte, so that every property of a frame is what we ask:
disposal, transparency, delay, interlaced rows, a local colour table, the position and
size of the frame on the logical screen."""

from dataclasses import dataclass, field
from typing import List, Optional, Sequence, Tuple

Rgb = Tuple[int, int, int]

# Disposal methods, the graphic control extension's bits 2-4.
KEEP = 1
RESTORE_BACKGROUND = 2
RESTORE_PREVIOUS = 3


@dataclass
class Frame:
    left: int
    top: int
    width: int
    height: int
    pixels: Sequence[int]  # width * height colour indices, rows top to bottom
    delay: int = 10  # hundredths of a second
    disposal: int = KEEP
    transparent: Optional[int] = None  # the transparent colour index, if any
    local_palette: Optional[List[Rgb]] = None
    interlaced: bool = False


def _table_bits(palette: Sequence[Rgb]) -> int:
    """The table size code: the table holds 2 ** (code + 1) entries."""
    bits = 1
    while (1 << bits) < len(palette):
        bits += 1
    if bits > 8:
        raise ValueError("a colour table holds at most 256 colours")
    return bits - 1


def _table(palette: Sequence[Rgb]) -> bytes:
    size = 2 << _table_bits(palette)
    padded = list(palette) + [(0, 0, 0)] * (size - len(palette))
    return bytes(channel for rgb in padded for channel in rgb)


def _word(value: int) -> bytes:
    return bytes((value & 0xFF, value >> 8))


def lzw_encode(indices: Sequence[int], min_code_size: int) -> bytes:
    """Variable-width LZW codes, least significant bit first, starting with a clear code
    and starting afresh with a clear code when the table is full."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def put(code: int, width: int) -> None:
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {(i,): i for i in range(clear)}

    width = min_code_size + 1
    table = fresh_table()
    next_code = end + 1
    put(clear, width)
    prefix: Tuple[int, ...] = ()
    for index in indices:
        candidate = prefix + (index,)
        if candidate in table:
            prefix = candidate
            continue
        put(table[prefix], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            # The decoder widens its codes once the next entry no longer fits.
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            put(clear, width)
            table = fresh_table()
            next_code = end + 1
            width = min_code_size + 1
        prefix = (index,)
    if prefix:
        put(table[prefix], width)
    put(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def _sub_blocks(data: bytes) -> bytes:
    out = bytearray()
    for start in range(0, len(data), 255):
        chunk = data[start : start + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def _interlaced_rows(pixels: Sequence[int], width: int, height: int) -> List[int]:
    out: List[int] = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        for y in range(start, height, step):
            out += pixels[y * width : (y + 1) * width]
    return out


def _frame_bytes(frame: Frame, colours: int) -> bytes:
    if len(frame.pixels) != frame.width * frame.height:
        raise ValueError("a frame needs width * height pixels")
    if any(p < 0 or p >= colours for p in frame.pixels):
        raise ValueError("a pixel outside the colour table")
    out = bytearray()
    flags = frame.disposal << 2 | (1 if frame.transparent is not None else 0)
    out += b"\x21\xF9\x04" + bytes((flags,)) + _word(frame.delay)
    out += bytes((frame.transparent or 0, 0))
    out += b"\x2C" + _word(frame.left) + _word(frame.top)
    out += _word(frame.width) + _word(frame.height)
    flags = 0x40 if frame.interlaced else 0
    if frame.local_palette is not None:
        flags |= 0x80 | _table_bits(frame.local_palette)
    out.append(flags)
    if frame.local_palette is not None:
        out += _table(frame.local_palette)
    rows = list(frame.pixels)
    if frame.interlaced:
        rows = _interlaced_rows(rows, frame.width, frame.height)
    min_code_size = max(2, (colours - 1).bit_length())
    out.append(min_code_size)
    out += _sub_blocks(lzw_encode(rows, min_code_size))
    return bytes(out)


def write_gif(path: str, width: int, height: int, palette: List[Rgb], frames: List[Frame],
              loop: int = 0, background: int = 0) -> None:
    """A GIF89a of a width x height logical screen with a global colour table, a loop
    block (0: for ever) and the frames in order."""
    out = bytearray(b"GIF89a")
    out += _word(width) + _word(height)
    out += bytes((0x80 | 0x70 | _table_bits(palette), background, 0))
    out += _table(palette)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + _word(loop) + b"\x00"
    for frame in frames:
        table = frame.local_palette if frame.local_palette is not None else palette
        if frame.left + frame.width > width or frame.top + frame.height > height:
            raise ValueError("a frame outside the logical screen")
        out += _frame_bytes(frame, 2 << _table_bits(table))
    out += b"\x3B"
    with open(path, "wb") as f:
        f.write(out)
