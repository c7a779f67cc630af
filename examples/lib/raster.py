"""A small indexed-colour canvas to draw the example characters with: filled shapes on
a grid of colour indices, no anti-aliasing (every pixel is one palette entry)."""

from typing import List, Sequence, Tuple

Point = Tuple[float, float]


class Canvas:
    def __init__(self, width: int, height: int, fill: int = 0):
        self.width = width
        self.height = height
        self.pixels = [fill] * (width * height)

    def get(self, x: int, y: int) -> int:
        return self.pixels[y * self.width + x]

    def set(self, x: int, y: int, colour: int) -> None:
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def rect(self, left: int, top: int, right: int, bottom: int, colour: int) -> None:
        """Fills left <= x < right, top <= y < bottom."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.set(x, y, colour)

    def ellipse(self, cx: float, cy: float, rx: float, ry: float, colour: int) -> None:
        """Fills the pixels whose centres lie inside the ellipse."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.set(x, y, colour)

    def disc(self, cx: float, cy: float, r: float, colour: int) -> None:
        self.ellipse(cx, cy, r, r, colour)

    def line(self, a: Point, b: Point, thickness: float, colour: int) -> None:
        """A stroke of round discs from a to b."""
        steps = max(1, int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) * 2))
        for i in range(steps + 1):
            t = i / steps
            self.disc(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, thickness / 2, colour)

    def polygon(self, points: Sequence[Point], colour: int) -> None:
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            sy = y + 0.5
            crossings: List[float] = []
            for i, (x0, y0) in enumerate(points):
                x1, y1 = points[(i + 1) % len(points)]
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    crossings.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for left, right in zip(crossings[0::2], crossings[1::2]):
                for x in range(int(left + 0.5), int(right + 0.5)):
                    self.set(x, y, colour)

    def crop(self, left: int, top: int, right: int, bottom: int) -> List[int]:
        """The pixels of a rectangle, rows top to bottom."""
        return [self.get(x, y) for y in range(top, bottom) for x in range(left, right)]

    def bounds(self, background: int) -> Tuple[int, int, int, int]:
        """The smallest rectangle holding every pixel that is not `background`."""
        xs = [i % self.width for i, p in enumerate(self.pixels) if p != background]
        ys = [i // self.width for i, p in enumerate(self.pixels) if p != background]
        if not xs:
            return (0, 0, 1, 1)
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def outline(canvas: Canvas, background: int, colour: int) -> None:
    """Paints `colour` on every background pixel that touches a drawn pixel side by side."""
    edge = []
    for y in range(canvas.height):
        for x in range(canvas.width):
            if canvas.get(x, y) != background:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < canvas.width and 0 <= ny < canvas.height:
                    if canvas.get(nx, ny) not in (background, colour):
                        edge.append((x, y))
                        break
    for x, y in edge:
        canvas.set(x, y, colour)
