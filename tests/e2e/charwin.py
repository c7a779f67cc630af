#!/usr/bin/python3
"""Helpers of the end-to-end tests of the character window (Python 3 + PIL).

  charwin.py regions EXE       prints the region entries the player file carries
  charwin.py settings EXE      prints the settings text of a player file
  charwin.py point EXE         prints "x y": a pixel inside the region of every frame,
                               as far from the regions' edges as can be
  charwin.py watch ...         captures the window's rectangle from the X screen for a
                               while and checks every capture against the composed frames
                               (see watch_main)
  charwin.py differ A B        prints where two pictures of one size differ (see differ_main)
  charwin.py screens ...       checks whole-screen screenshots (a Wayland compositor's) for
                               the character at one place (see screens_main)
  charwin.py find ...          finds the character on a whole-screen screenshot, wherever
                               it is (see find_main)

The player file ends with: regions | GIF | settings text | settings length (32-bit LE).
Region data (one entry per frame): a 32-byte header (size 32, type 1, count n, 16 x n,
bounding rectangle), then n rectangles left, top, right, bottom (right, bottom exclusive).
"""
import ctypes
import ctypes.util
import os
import struct
import sys
import time

from PIL import Image, ImageChops

# ---------------------------------------------------------------------------
# Player files and region data


def read_settings(data):
    length = struct.unpack_from("<I", data, len(data) - 4)[0]
    if length + 4 > len(data):
        raise ValueError("settings length %d is larger than the file" % length)
    text = data[len(data) - 4 - length:len(data) - 4]
    return text.split(b"\0", 1)[0].decode("latin-1"), len(data) - 4 - length


def settings_value(text, section, key, default=None):
    """A key's value in the first section of that name (letter case ignored)."""
    inside = False
    seen_section = False
    for line in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            if inside:
                break
            inside = not seen_section and line[1:-1].lower() == section.lower()
            seen_section = seen_section or inside
            continue
        if inside and "=" in line:
            k, v = line.split("=", 1)
            if k.lower() == key.lower():
                return v
    return default


def parse_region(entry):
    if len(entry) < 32:
        raise ValueError("region entry of %d bytes" % len(entry))
    size, kind, count = struct.unpack_from("<3i", entry, 0)
    if size != 32 or kind != 1 or len(entry) < 32 + 16 * count:
        raise ValueError("damaged region entry")
    rects = [struct.unpack_from("<4i", entry, 32 + 16 * i) for i in range(count)]
    return [r for r in rects if r[0] < r[2] and r[1] < r[3]]


def player_regions(exe):
    """The region entries of a player file, found from its settings as the player does."""
    data = open(exe, "rb").read()
    text, settings_start = read_settings(data)
    num = lambda section, key: int(settings_value(text, section, key, "0") or 0)
    gif_start = settings_start - num("Gif", "GifSize")
    region_start = gif_start - num("Rgn", "RgnAllSize")
    entries = []
    at = region_start
    for n in range(num("Rgn", "RgnNum")):
        size = num("Rgn", "Rgn%d" % n)
        entries.append(parse_region(data[at:at + size]))
        at += size
    return entries


def region_pixels(rects):
    return {(x, y) for l, t, r, b in rects for y in range(t, b) for x in range(l, r)}


# ---------------------------------------------------------------------------
# Screen capture through libX11 (XGetImage of the root window): a few milliseconds per
# capture, so that short transitions between two frames can be told from what stays.


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Screen:
    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                  ctypes.POINTER(XWindowAttributes)]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        self.x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        number = self.x11.XDefaultScreen(self.display)
        self.width = self.x11.XDisplayWidth(self.display, number)
        self.height = self.x11.XDisplayHeight(self.display, number)
        # A window that goes away between two calls is an answer, not an error that ends us.
        self.on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        self.x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.x11.XSetErrorHandler(ctypes.cast(self.on_error, ctypes.c_void_p))

    def window(self, wid):
        """(x, y, width, height, viewable) of a top-level window, or None when it is gone."""
        attrs = XWindowAttributes()
        if not self.x11.XGetWindowAttributes(self.display, wid, ctypes.byref(attrs)):
            return None
        return attrs.x, attrs.y, attrs.width, attrs.height, attrs.map_state == 2

    def grab(self, x, y, w, h):
        """The screen's pixels in the rectangle, clipped to the screen, as an RGB image."""
        img = self.x11.XGetImage(self.display, self.root, x, y, w, h, 0xFFFFFFFF, 2)
        if not img:
            return None
        i = img.contents
        if i.bits_per_pixel != 32:
            raise SystemExit("capture with %d bits per pixel" % i.bits_per_pixel)
        raw = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        picture = Image.frombuffer("RGB", (i.width, i.height), raw, "raw", "BGRX",
                                   i.bytes_per_line, 1).copy()
        self.x11.XFree(i.data)
        self.x11.XFree(img)
        return picture


# ---------------------------------------------------------------------------
# Checking captures


def parse_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Expected:
    """Composed frames (from the player's own capture code) and the player file's regions."""

    def __init__(self, frames_dir, exe, root):
        names = sorted(f for f in os.listdir(frames_dir) if f.startswith("frame-") and f.endswith(".bmp"))
        self.frames = [Image.open(os.path.join(frames_dir, f)).convert("RGB") for f in names]
        if not self.frames:
            raise SystemExit("no composed frames in %s" % frames_dir)
        self.width, self.height = self.frames[0].size
        self.regions = [region_pixels(r) for r in player_regions(exe)]
        self.root = root
        self.pixels = [list(f.getdata()) for f in self.frames]
        # What each frame must look like on the screen: its picture on its region, the
        # root colour elsewhere (a frame without a region entry keeps the window's shape).
        self.looks = []
        for n, pixels in enumerate(self.pixels):
            region = self.regions[n] if n < len(self.regions) else set()
            self.looks.append([pixels[i] if (i % self.width, i // self.width) in region else root
                               for i in range(self.width * self.height)])
        self.look_bytes = [b"".join(bytes(p) for p in look) for look in self.looks]

    def match(self, shot):
        """The frame whose look the capture is exactly, or None."""
        raw = shot.tobytes()
        for n, want in enumerate(self.look_bytes):
            if raw == want:
                return n
        return None

    def mismatches(self, shot, n):
        """Pixels of the capture (the window's rectangle) that differ from frame n's look."""
        got = list(shot.getdata())
        want = self.looks[n]
        return [i for i in range(len(want)) if got[i] != want[i]]

    def describe(self, shot, n, bad):
        got = list(shot.getdata())
        region = self.regions[n] if n < len(self.regions) else set()
        inside = [i for i in bad if (i % self.width, i // self.width) in region]
        outside = [i for i in bad if i not in set(inside)]
        parts = []
        if inside:
            i = inside[0]
            parts.append("%d pixels of the region differ from the composed frame (first at %d,%d: "
                         "%s, expected %s)" % (len(inside), i % self.width, i // self.width,
                                                hexc(got[i]), hexc(self.pixels[n][i])))
        if outside:
            i = outside[0]
            parts.append("%d pixels outside the region are not the root colour (first at %d,%d: "
                         "%s)" % (len(outside), i % self.width, i // self.width, hexc(got[i])))
        return "; ".join(parts)


def hexc(c):
    return "#%02x%02x%02x" % c


def watch_main(args):
    """watch WID EXE FRAMES_DIR ROOT_COLOUR SECONDS OUT_PREFIX [still] [scale=N]

    Captures the window's rectangle plus a margin of 2 pixels as often as it can for
    SECONDS. Every capture is compared with every frame's look. Prints:
      RESULT shape ok|fail TEXT       every frame was seen exactly (a still character: every
                                      capture is frame 0 exactly) and the margin is root colour
      RESULT animation ok|fail TEXT   the frames seen follow each other in order, 0 after N-1
      RESULT place X Y                the window's position at the last capture
    With scale=N the window is on a desktop of scale N: N times the frames' size, and every
    capture a frame with each pixel an N x N block of its colour.
    Captures that match no frame are transitions (the region and the picture of a frame
    change one after the other on the X server); the worst ones are saved as PNG files.
    """
    wid, exe, frames_dir, root, seconds, prefix = args[:6]
    still = "still" in args[6:]
    scale = next((int(a[6:]) for a in args[6:] if a.startswith("scale=")), 1)
    root = parse_colour(root)
    expected = Expected(frames_dir, exe, root)
    n_frames = len(expected.frames)
    screen = Screen()
    wid = int(wid, 0)
    m = 2
    seen = []  # (time, frame or None, capture, place)
    margin_faults = []
    size_fault = None
    end = time.monotonic() + float(seconds)
    while time.monotonic() < end:
        geom = screen.window(wid)
        if geom is None or not geom[4]:
            print("RESULT shape fail the window %#x is gone or not viewable" % wid)
            print("RESULT animation fail the window %#x is gone or not viewable" % wid)
            return 1
        x, y, w, h, _ = geom
        if (w, h) != (expected.width * scale, expected.height * scale):
            size_fault = "the window is %dx%d, the frames are %dx%d at scale %d" % (
                w, h, expected.width, expected.height, scale)
            break
        # The capture: the window and a margin around it, clipped to the screen.
        bx, by = max(0, x - m), max(0, y - m)
        ex, ey = min(screen.width, x + w + m), min(screen.height, y + h + m)
        if x < 0 or y < 0 or x + w > screen.width or y + h > screen.height:
            size_fault = "the window (%d,%d %dx%d) is not wholly on the screen" % (x, y, w, h)
            break
        big = screen.grab(bx, by, ex - bx, ey - by)
        after = screen.window(wid)
        if big is None or after is None or after[:2] != (x, y):
            continue  # moved while captured: take another
        cx, cy = x - bx, y - by  # the window's corner within the capture
        shot = big.crop((cx, cy, cx + w, cy + h))
        bw, bh = big.size
        bpix = big.load()
        for yy in range(bh):
            for xx in range(bw):
                if cx <= xx < cx + w and cy <= yy < cy + h:
                    continue
                if bpix[xx, yy] != root:
                    margin_faults.append((bx + xx, by + yy, bpix[xx, yy]))
        blocks = True
        if scale > 1:
            # Each pixel an exact block: the capture is its own picture made small and
            # made large again.
            small = shot.resize((w // scale, h // scale), Image.NEAREST)
            blocks = not ImageChops.difference(small.resize((w, h), Image.NEAREST), shot).getbbox()
            shot = small
        match = expected.match(shot) if blocks else None
        seen.append((time.monotonic(), match, shot, (x, y)))
        if margin_faults:
            break
    if size_fault:
        print("RESULT shape fail " + size_fault)
        print("RESULT animation fail " + size_fault)
        print("RESULT place %d %d" % (x, y))
        return 1
    exact = [s for s in seen if s[1] is not None]
    transitions = [s for s in seen if s[1] is None]
    frames_seen = sorted({s[1] for s in exact})
    summary = "%d captures, %d exact, %d in transition, frames seen %s of %d" % (
        len(seen), len(exact), len(transitions), frames_seen, n_frames)
    # Save the captures that tell most: one of each frame seen, and the transitions.
    for n in frames_seen:
        next(s for s in exact if s[1] == n)[2].save("%s-frame%03d.png" % (prefix, n))
    shape_ok = True
    reasons = []
    if margin_faults:
        shape_ok = False
        fx, fy, c = margin_faults[0]
        reasons.append("%d pixels around the window are not the root colour (first at %d,%d: %s)"
                       % (len(margin_faults), fx, fy, hexc(c)))
    if not seen:
        shape_ok = False
        reasons.append("no capture")
    missing = [n for n in range(n_frames) if n not in frames_seen]
    if still and transitions:
        shape_ok = False
    if missing and seen:
        shape_ok = False
        # Tell how the closest capture differs from each frame never seen exactly.
        for n in missing[:3]:
            best = min(seen, key=lambda s: len(expected.mismatches(s[2], n)))
            bad = expected.mismatches(best[2], n)
            best[2].save("%s-closest-to-frame%03d.png" % (prefix, n))
            expected.frames[n].save("%s-expected-frame%03d.png" % (prefix, n))
            reasons.append("frame %d never shown exactly; closest capture: %s" % (n, expected.describe(best[2], n, bad)))
    for i, s in enumerate(transitions[:4]):
        s[2].save("%s-transition%d.png" % (prefix, i))
    print("RESULT shape %s %s%s" % ("ok" if shape_ok else "fail", summary,
                                    ("; " + "; ".join(reasons)) if reasons else ""))
    # Animation: consecutive exact captures show the same frame or a later one, in order.
    order_faults = []
    for a, b in zip(exact, exact[1:]):
        if b[1] not in (a[1], (a[1] + 1) % n_frames):
            order_faults.append("%d then %d" % (a[1], b[1]))
    if still:
        anim_ok = frames_seen == [0]
        text = "the still character shows frame 0 only: %s" % frames_seen
    else:
        changes = sum(1 for a, b in zip(exact, exact[1:]) if a[1] != b[1])
        anim_ok = len(frames_seen) >= 2 and not order_faults
        text = "%d frame changes seen, frames %s" % (changes, frames_seen)
        if order_faults:
            text += "; out of order: " + ", ".join(order_faults[:5])
    print("RESULT animation %s %s" % ("ok" if anim_ok else "fail", text))
    if seen:
        print("RESULT place %d %d" % seen[-1][3])
    return 0


def point_main(exe):
    """Prints "x y count": a pixel that lies in the regions of as many frames as can be
    (count of them), as far inside them as can be."""
    regions = [region_pixels(r) for r in player_regions(exe)]
    counts = {}
    for region in regions:
        for p in region:
            counts[p] = counts.get(p, 0) + 1
    if not counts:
        raise SystemExit("no frame has a region")
    most = max(counts.values())
    layer = {p for p, c in counts.items() if c == most}
    # Peel the shape until one more layer would leave nothing: the last layer is deep inside.
    while True:
        inner = {(x, y) for x, y in layer
                 if all((x + dx, y + dy) in layer for dx in (-1, 0, 1) for dy in (-1, 0, 1))}
        if not inner:
            break
        layer = inner
    x, y = min(layer, key=lambda p: (p[1], p[0]))
    print(x, y, most)


def differ_main(first, second):
    """Prints "W H" (the size of both) and then "x0 y0 x1 y1", the smallest rectangle
    that holds every pixel in which the pictures differ (x1, y1 exclusive), or "none"."""
    a = Image.open(first).convert("RGB")
    b = Image.open(second).convert("RGB")
    if a.size != b.size:
        raise SystemExit("the pictures are %dx%d and %dx%d" % (a.size + b.size))
    print(*a.size)
    box = ImageChops.difference(a, b).getbbox()
    print(*box if box else ["none"])


def screens_main(args):
    """screens EXE FRAMES_DIR ROOT_COLOUR X Y PNG...

    Each PNG is a screenshot of a whole screen on which the character's window (the
    frames' size) is at X, Y. Prints one line per screenshot ("SHOT NAME frame N" or
    "SHOT NAME fail TEXT") and then:
      RESULT ok|fail TEXT    every screenshot shows one frame's look exactly in the window's
                             rectangle (its picture on its region, the root colour around it)
                             and the root colour everywhere else
    """
    exe, frames_dir, root, x, y = args[:5]
    root = parse_colour(root)
    x, y = int(x), int(y)
    expected = Expected(frames_dir, exe, root)
    w, h = expected.width, expected.height
    faults = []
    frames_seen = set()
    for name in args[5:]:
        shot = Image.open(name).convert("RGB")
        # Everything outside the window's rectangle: the root colour. Painting the
        # rectangle over with it leaves a picture of one colour.
        rest = shot.copy()
        rest.paste(root, (x, y, x + w, y + h))
        outside = [c for c in rest.getcolors(1 << 24) if c[1] != root]
        if outside:
            box = ImageChops.difference(rest, Image.new("RGB", rest.size, root)).getbbox()
            text = "%d pixels outside the window's rectangle are not the root colour, in %s" % (
                sum(n for n, _ in outside), box)
        else:
            window = shot.crop((x, y, x + w, y + h))
            n = expected.match(window)
            if n is not None:
                frames_seen.add(n)
                print("SHOT %s frame %d" % (name, n))
                continue
            n = min(range(len(expected.frames)),
                    key=lambda k: len(expected.mismatches(window, k)))
            text = "no frame; closest frame %d: %s" % (
                n, expected.describe(window, n, expected.mismatches(window, n)))
        faults.append(text)
        print("SHOT %s fail %s" % (name, text))
    summary = "%d screenshots, %d exact, frames seen %s of %d" % (
        len(args) - 5, len(args) - 5 - len(faults), sorted(frames_seen), len(expected.frames))
    if faults or len(args) == 5:
        print("RESULT fail %s; %s" % (summary, faults[0] if faults else "no screenshot"))
        return 1
    print("RESULT ok %s" % summary)
    return 0


def find_main(args):
    """find EXE FRAMES_DIR ROOT_COLOUR PNG

    PNG is a screenshot of a whole screen that shows the character's window (the frames'
    size) somewhere on the root colour. Prints:
      RESULT ok X Y frame N    the window is at X, Y and shows frame N's look exactly (its
                               picture on its region, the root colour around it), and the
                               root colour is everywhere else
      RESULT fail TEXT         no place and frame show that
    """
    exe, frames_dir, root, name = args[:4]
    root = parse_colour(root)
    expected = Expected(frames_dir, exe, root)
    w, h = expected.width, expected.height
    shot = Image.open(name).convert("RGB")
    box = ImageChops.difference(shot, Image.new("RGB", shot.size, root)).getbbox()
    if box is None:
        print("RESULT fail nothing but the root colour")
        return 1
    x0, y0, x1, y1 = box
    if x1 - x0 > w or y1 - y0 > h:
        print("RESULT fail what is not the root colour, %s, is larger than the window (%d x %d)"
              % (box, w, h))
        return 1
    # Every place of the window that holds all of it, nearest the box's corner first.
    for y in range(max(y1 - h, 0), y0 + 1):
        for x in range(max(x1 - w, 0), x0 + 1):
            if x + w > shot.width or y + h > shot.height:
                continue
            n = expected.match(shot.crop((x, y, x + w, y + h)))
            if n is not None:
                print("RESULT ok %d %d frame %d" % (x, y, n))
                return 0
    print("RESULT fail no frame's look at any place around %s" % (box,))
    return 1


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    cmd = argv[1]
    if cmd == "regions":
        for n, rects in enumerate(player_regions(argv[2])):
            print("region %d: %d rectangles, %d pixels" % (n, len(rects), len(region_pixels(rects))))
    elif cmd == "settings":
        print(read_settings(open(argv[2], "rb").read())[0])
    elif cmd == "point":
        point_main(argv[2])
    elif cmd == "watch":
        return watch_main(argv[2:])
    elif cmd == "differ":
        differ_main(argv[2], argv[3])
    elif cmd == "screens":
        return screens_main(argv[2:])
    elif cmd == "find":
        return find_main(argv[2:])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
