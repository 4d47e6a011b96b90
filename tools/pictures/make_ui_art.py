#!/usr/bin/env python3
"""Draws the interface artwork into assets/UI/: the rounded rows, cards, frames and slots the
screens swap between locked and unlocked looks. Each picture is small and drawn as a nine-slice
(its 40-pixel corners keep their size when stretched). Colours follow assets/UI/Theme.json.
Beside them, the icons that go with short words (a gear for Settings, a chart for Progress, a
star for show points, a lock for a locked trick, a sun for the Daily Trick), drawn white with
round ends so the screens tint them in the theme's colours; and the soft shade laid behind the
home menu's text and buttons, ramps of the theme's dark background from clear to dense.
Only the standard library is used; the output is committed.

    python3 tools/pictures/make_ui_art.py [ASSETS_FOLDER]
"""

import json
import math
import pathlib
import struct
import sys
import zlib

SIZE = 128
RADIUS = 40


def write_rgba_png(path, size, pixel):
    """Writes a square 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a), y from the top."""
    write_rgba(path, size, size, pixel)


def hex_colour(text):
    text = text.lstrip("#")
    parts = [int(text[i:i + 2], 16) for i in range(0, len(text), 2)]
    return tuple(parts + [255] * (4 - len(parts)))


def inside_distance(x, y):
    """How far the pixel centre lies inside the rounded square (negative: outside)."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, RADIUS), SIZE - RADIUS)
    cy = min(max(py, RADIUS), SIZE - RADIUS)
    return RADIUS - ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def rounded(fill, edge, edge_width):
    """A rounded square filled with `fill` inside an edge line of `edge_width` pixels."""
    def pixel(x, y):
        depth = inside_distance(x, y)
        coverage = max(0.0, min(1.0, depth + 0.5))
        colour = edge if depth < edge_width else fill
        if edge_width > 0 and edge_width - 1.0 < depth < edge_width:
            t = depth - (edge_width - 1.0)
            colour = tuple(round(edge[i] * (1 - t) + fill[i] * t) for i in range(4))
        return (colour[0], colour[1], colour[2], round(colour[3] * coverage))
    return pixel


def write_rgba(path, width, height, pixel):
    """Writes an 8-bit RGBA PNG of any size; pixel(x, y) gives (r, g, b, a), y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


ICON = 96
SAMPLES = 3


def in_box(x, y, left, top, right, bottom, radius=0.0):
    """Whether the point lies in the rounded box."""
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 + 1e-9


def gear(x, y):
    dx, dy = x - 48, y - 48
    r = math.hypot(dx, dy)
    if r < 13:
        return False
    if r <= 30:
        return True
    if r > 43:
        return False
    # Eight square-ended teeth round the wheel.
    for k in range(8):
        a = k * math.pi / 4
        along = dx * math.cos(a) + dy * math.sin(a)
        across = -dx * math.sin(a) + dy * math.cos(a)
        if along > 0 and abs(across) <= 7.5:
            return True
    return False


def chart(x, y):
    bars = ((14, 52), (38, 32), (62, 12))
    for left, top in bars:
        if in_box(x, y, left, top, left + 20, 84, 5):
            return True
    return False


STAR = [(48 + (44 if k % 2 == 0 else 18) * math.sin(k * math.pi / 5),
         51 - (44 if k % 2 == 0 else 18) * math.cos(k * math.pi / 5)) for k in range(10)]


def star(x, y):
    """A five-pointed star, point up: inside its ten-cornered outline (even-odd rule)."""
    inside = False
    for i in range(len(STAR)):
        (ax, ay), (bx, by) = STAR[i], STAR[i - 1]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def lock(x, y):
    if in_box(x, y, 18, 42, 78, 88, 9):
        return not (in_box(x, y, 43, 55, 53, 75, 5))
    dx, dy = x - 48, y - 40
    r = math.hypot(dx, dy)
    if y <= 40:
        return 14 <= r <= 24
    return 14 <= abs(dx) <= 24 and y <= 46


def sun(x, y):
    dx, dy = x - 48, y - 48
    r = math.hypot(dx, dy)
    if r <= 20:
        return True
    if r < 28 or r > 44:
        return False
    for k in range(8):
        a = k * math.pi / 4
        along = dx * math.cos(a) + dy * math.sin(a)
        across = -dx * math.sin(a) + dy * math.cos(a)
        if along > 0 and abs(across) <= 4.5:
            return True
    return False


def icon(shape):
    """A white icon, its edges smoothed by sampling each pixel SAMPLES x SAMPLES times."""
    step = 1.0 / SAMPLES
    def pixel(x, y):
        hits = sum(1 for i in range(SAMPLES) for j in range(SAMPLES)
                   if shape(x + (i + 0.5) * step, y + (j + 0.5) * step))
        return (255, 255, 255, round(255 * hits / (SAMPLES * SAMPLES)))
    return pixel


def shade(colour, dense_at_top, reach):
    """A vertical ramp of the colour from clear to dense (eased) over the share `reach` of its
    height from the clear edge, then dense; dense at the top or at the bottom."""
    def pixel(x, y):
        t = (y + 0.5) / 64
        if dense_at_top:
            t = 1 - t
        t = min(t / reach, 1.0)
        eased = t * t * (3 - 2 * t)
        return (colour[0], colour[1], colour[2], round(235 * eased))
    return pixel


def main():
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets"
    theme = json.loads((assets / "UI" / "Theme.json").read_text())["colors"]
    c = {name: hex_colour(value) for name, value in theme.items()}
    clear = (255, 255, 255, 0)
    art = {
        "RowLocked": rounded(c["lockedPanel"], c["locked"], 4),
        "RowUnlocked": rounded(c["panel"], c["panelEdge"], 8),
        "CardLocked": rounded(c["lockedPanel"], c["locked"], 4),
        "CardUnlocked": rounded(c["panel"], c["gold"], 8),
        "FrameLocked": rounded(clear, c["locked"], 10),
        "FrameUnlocked": rounded(clear, c["gold"], 12),
        "RoutineTrick": rounded(c["panel"], c["secondary"], 8),
        "SlotEmpty": rounded((255, 255, 255, 40), (255, 248, 238, 170), 5),
    }
    for name, pixel in art.items():
        write_rgba_png(assets / "UI" / f"{name}.png", SIZE, pixel)
    icons = {"IconGear": gear, "IconChart": chart, "IconStar": star, "IconLock": lock, "IconSun": sun}
    for name, shape in icons.items():
        write_rgba(assets / "UI" / f"{name}.png", ICON, ICON, icon(shape))
    write_rgba(assets / "UI" / "ShadeTop.png", 4, 64, shade(c["background"], True, 1.0))
    write_rgba(assets / "UI" / "ShadeBottom.png", 4, 64, shade(c["background"], False, 0.55))
    print(f"wrote {len(art) + len(icons) + 2} pictures under {assets / 'UI'}")


if __name__ == "__main__":
    main()
