#!/usr/bin/env python3
"""Draws the interface artwork into assets/UI/: the rounded rows, cards, frames and slots the
screens swap between locked and unlocked looks. Each picture is small and drawn as a nine-slice
(its 40-pixel corners keep their size when stretched). Colours follow assets/UI/Theme.json.
Only the standard library is used; the output is committed.

    python3 tools/pictures/make_ui_art.py [ASSETS_FOLDER]
"""

import json
import pathlib
import struct
import sys
import zlib

SIZE = 128
RADIUS = 40


def write_rgba_png(path, size, pixel):
    """Writes an 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a), y from the top."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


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
    print(f"wrote {len(art)} pictures under {assets / 'UI'}")


if __name__ == "__main__":
    main()
