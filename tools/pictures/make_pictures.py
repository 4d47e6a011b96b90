#!/usr/bin/env python3
"""Draws the game's placeholder tutorial pages into assets/ (the trick thumbnails are drawn
from the ring by scripts/pictures.sh). Only the standard library is used,
so the pictures can be made again on any machine; the output is committed.

    python3 tools/pictures/make_pictures.py [ASSETS_FOLDER]
"""

import pathlib
import struct
import sys
import zlib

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
    for page in range(1, 8):
        write_png(assets / "Tutorial" / f"Page{page}.png", PAGE_WIDTH, PAGE_HEIGHT, tutorial_page(page))
    print(f"wrote 7 tutorial pages under {assets}")


if __name__ == "__main__":
    main()
