#!/usr/bin/env python3
"""Makes the web page's home-screen icons from the title mark's square (AppMark.png beside this
script, drawn by tools/pictures' titlemark): resampled to the 192 and 512 pixel squares that
browsers ask an installable page for. The mark's colour runs to the edges and its letter lies inside
the circle a launcher may cut any shape from (the middle 80 percent), so the 512 pixel icon serves as
the maskable one too. Only the standard library is used; the output is committed in app/web/site/.

    python3 tools/webicons/make_icons.py [SOURCE_PNG [OUTPUT_FOLDER]]
"""

import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIZES = (192, 512)


def read_png(path):
    """Reads an 8-bit RGB or RGBA PNG without interlacing; returns (width, height, rows of RGB)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    offset, idat, header = 8, b"", None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        offset += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + predictor) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def resampled(width, height, rows, size):
    """Bilinear resampling of the source to a size x size square."""
    def pixel(x, y):
        sx = min(max((x + 0.5) * width / size - 0.5, 0.0), width - 1.0)
        sy = min(max((y + 0.5) * height / size - 0.5, 0.0), height - 1.0)
        x0, y0 = int(sx), int(sy)
        x1, y1 = min(x0 + 1, width - 1), min(y0 + 1, height - 1)
        fx, fy = sx - x0, sy - y0
        top = [a + (b - a) * fx for a, b in zip(rows[y0][x0], rows[y0][x1])]
        bottom = [a + (b - a) * fx for a, b in zip(rows[y1][x0], rows[y1][x1])]
        return tuple(int(round(t + (b - t) * fy)) for t, b in zip(top, bottom))
    return pixel


def main():
    source = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "tools" / "webicons" / "AppMark.png"
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "app" / "web" / "site"
    width, height, rows = read_png(source)
    output.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        write_png(output / f"icon-{size}.png", size, resampled(width, height, rows, size))
    print(f"wrote icons of {', '.join(map(str, SIZES))} pixels from {source} into {output}")


if __name__ == "__main__":
    main()
