#!/usr/bin/env python3
"""Draws the game's placeholder pictures into assets/: two thumbnails per trick (in colour and
greyed out, for locked tricks) and the seven tutorial pages. Only the standard library is used,
so the pictures can be made again on any machine; the output is committed.

    python3 tools/pictures/make_pictures.py [ASSETS_FOLDER]
"""

import math
import pathlib
import struct
import sys
import zlib

TRICKS = [
    "Ombry_No_Hand", "Side_Hang_and_Wave", "Stand_Up", "Arabesque", "Standing_Spin",
    "Cartwheel_on_Drovan", "On_Back_Flip", "Back_Handstand", "Upside_Down_Side_Hang",
    "A_Hand_Stand_Split", "Flaming_Hoop",
]
THUMBNAIL_SIZE = 256
PAGE_WIDTH, PAGE_HEIGHT = 540, 960


def write_png(path, width, height, pixel):
    """Writes an 8-bit RGB PNG; pixel(x, y) gives (r, g, b), y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def hue_colour(hue):
    """A saturated colour for a hue in [0, 1)."""
    h = hue * 6.0
    c = 0.85
    x = c * (1.0 - abs(h % 2.0 - 1.0))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    return tuple(int(255 * (v + 0.1)) for v in (r, g, b))


def grey(colour):
    level = int(0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2])
    level = 90 + level // 3
    return (level, level, level)


def thumbnail(index, greyed):
    """A coloured disc with one dot per step of difficulty round its rim."""
    colour = hue_colour(index / len(TRICKS))
    background = (32, 40, 56)
    centre = THUMBNAIL_SIZE / 2
    dots = [(centre + 92 * math.cos(2 * math.pi * k / (index + 1) - math.pi / 2),
             centre + 92 * math.sin(2 * math.pi * k / (index + 1) - math.pi / 2))
            for k in range(index + 1)]

    def pixel(x, y):
        d = math.hypot(x - centre, y - centre)
        if any(math.hypot(x - dx, y - dy) < 11 for dx, dy in dots):
            value = (250, 250, 240)
        elif d < 70:
            value = colour
        elif d < 112:
            value = tuple(v // 2 for v in colour)
        else:
            value = background
        return grey(value) if greyed else value

    return pixel


def tutorial_page(page):
    """A phone-shaped frame with as many bars as the page number, on a soft gradient."""
    top, bottom = (250, 236, 210), (214, 170, 120)
    left, right = PAGE_WIDTH * 0.2, PAGE_WIDTH * 0.8
    upper, lower = PAGE_HEIGHT * 0.15, PAGE_HEIGHT * 0.85

    def pixel(x, y):
        t = y / PAGE_HEIGHT
        base = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        inside = left <= x <= right and upper <= y <= lower
        edge = inside and (x - left < 10 or right - x < 10 or y - upper < 10 or lower - y < 10)
        if edge:
            return (60, 40, 30)
        if inside:
            slot = (y - upper - 40) / 70
            if 0 <= slot < page and (slot % 1) < 0.6 and left + 40 < x < right - 40:
                return hue_colour(page / 7)
            return (245, 245, 240)
        return base

    return pixel


def main():
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets"
    for index, name in enumerate(TRICKS):
        write_png(assets / "Thumbnails" / f"{name}.png", THUMBNAIL_SIZE, THUMBNAIL_SIZE, thumbnail(index, False))
        write_png(assets / "ThumbnailsDisabled" / f"{name}.png", THUMBNAIL_SIZE, THUMBNAIL_SIZE, thumbnail(index, True))
    for page in range(1, 8):
        write_png(assets / "Tutorial" / f"Page{page}.png", PAGE_WIDTH, PAGE_HEIGHT, tutorial_page(page))
    print(f"wrote {2 * len(TRICKS)} thumbnails and 7 tutorial pages under {assets}")


if __name__ == "__main__":
    main()
