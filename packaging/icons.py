#!/usr/bin/env python3
"""Makes the icons of the packages from drawings of the game's icon: a PNG file of one size, or a Windows .ico that
holds several.

Each size is a whole-number enlargement of the art pixels of one of the drawings, the one with the most of them, so
that the pixel art stays sharp.
Usage: icons.py OUT.png SIZE --from DRAWING.png...
       icons.py OUT.ico SIZE... --from DRAWING.png...
"""
import argparse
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


def drawing(path):
    """The art pixels of a square picture: their number on a side, and a function giving the RGBA bytes of one."""
    width, height, rows = read_png(path)
    if width != height:
        sys.exit(f"{path} is not square")
    side = art_pixel(width, height, rows)
    return width // side, lambda x, y: rows[y * side][x * side * 4 : x * side * 4 + 4]


def enlarged(drawings, size):
    """The icon at `size`×`size`, each art pixel of the finest drawing that fits a square of whole pixels."""
    fitting = [(art, pixel) for art, pixel in drawings if size % art == 0]
    if not fitting:
        arts = ", ".join(f"{art}×{art}" for art, _ in drawings)
        sys.exit(f"{size} is not a whole-number enlargement of any of the drawings, of {arts} art pixels")
    art, pixel = max(fitting, key=lambda fit: fit[0])
    scale = size // art
    return [b"".join(pixel(x // scale, y // scale) for x in range(size)) for y in range(size)]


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
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", help="the icon to make: .png for one size, .ico for several")
    parser.add_argument("sizes", nargs="+", type=int)
    parser.add_argument("--from", dest="drawings", nargs="+", required=True, help="PNG drawings of the icon")
    args = parser.parse_args()
    drawings = [drawing(path) for path in args.drawings]
    if args.out.endswith(".ico"):
        made = ico_bytes([(size, png_bytes(enlarged(drawings, size))) for size in args.sizes])
    elif len(args.sizes) == 1:
        made = png_bytes(enlarged(drawings, args.sizes[0]))
    else:
        sys.exit("a PNG holds one size")
    open(args.out, "wb").write(made)


main()
