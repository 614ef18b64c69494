#!/usr/bin/env python3
"""Makes the icons of the packages from the game's own: PNG files of the given sizes, or a Windows .ico that holds them.

Each size is a whole-number enlargement of the picture's art pixels, so that the pixel art stays sharp.
Usage: icons.py ICON.png png SIZE OUT.png
       icons.py ICON.png ico OUT.ico SIZE...
"""
import struct
import sys
import zlib


def read_png(path):
    """The width, height and rows of RGBA bytes of an 8-bit RGBA picture."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path} is not a PNG")
    at, packed, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlaced = header
    if (depth, colour, interlaced) != (8, 6, 0):
        sys.exit(f"{path} is not 8-bit RGBA without interlacing")
    raw, stride, rows, previous = zlib.decompress(packed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1) : (y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                row[x] = (row[x] + near[2]) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def art_pixel(width, height, rows):
    """The side of the squares of one colour that the picture is made of."""
    for side in range(min(width, height), 1, -1):
        if width % side or height % side:
            continue
        if all(
            rows[y][x * 4 : x * 4 + 4] == rows[y - y % side][(x - x % side) * 4 : (x - x % side) * 4 + 4]
            for y in range(height)
            for x in range(width)
        ):
            return side
    return 1


def enlarged(path, size):
    """The picture at `size`×`size`, each art pixel a square of whole pixels."""
    width, height, rows = read_png(path)
    if width != height:
        sys.exit(f"{path} is not square")
    side = art_pixel(width, height, rows)
    art = width // side
    if size % art:
        sys.exit(f"{size} is not a whole-number enlargement of the {art}×{art} art pixels of {path}")
    scale = size // art
    out = []
    for y in range(size):
        source = rows[y // scale * side]
        out.append(b"".join(source[x // scale * side * 4 : x // scale * side * 4 + 4] for x in range(size)))
    return out


def png_bytes(rows):
    size = len(rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def ico_bytes(images):
    """An icon file whose pictures are PNG files, as Windows has read them since Vista."""
    out = struct.pack("<HHH", 0, 1, len(images))
    at = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), at)
        at += len(data)
    return out + b"".join(data for _, data in images)


def main():
    if len(sys.argv) == 5 and sys.argv[2] == "png":
        made = png_bytes(enlarged(sys.argv[1], int(sys.argv[3])))
        open(sys.argv[4], "wb").write(made)
    elif len(sys.argv) >= 5 and sys.argv[2] == "ico":
        sizes = [int(size) for size in sys.argv[4:]]
        made = ico_bytes([(size, png_bytes(enlarged(sys.argv[1], size))) for size in sizes])
        open(sys.argv[3], "wb").write(made)
    else:
        sys.exit(__doc__)


main()
