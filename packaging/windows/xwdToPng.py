#!/usr/bin/python3
"""Turns what xwd writes of a 24-bit screen, in pixels of 3 or 4 bytes, into a PNG, and cuts it to the given
rectangle.
Usage: xwdToPng.py SCREEN.xwd OUT.png [X Y WIDTH HEIGHT]"""
import struct
import sys

from PIL import Image


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colormap_entries = fields[19]
    if pixmap_format != 2 or depth != 24 or bits_per_pixel not in (24, 32):
        sys.exit(f"xwdToPng.py: only a 24-bit screen is read, not depth {depth} in {bits_per_pixel} bits")
    start = header_size + 12 * colormap_entries
    raw = ("BGRX" if byte_order == 0 else "XRGB") if bits_per_pixel == 32 else ("BGR" if byte_order == 0 else "RGB")
    return Image.frombuffer("RGB", (width, height), data[start:start + bytes_per_line * height], "raw", raw,
                            bytes_per_line, 1)


def main():
    picture = read_xwd(sys.argv[1])
    if len(sys.argv) == 7:
        x, y, w, h = map(int, sys.argv[3:7])
        picture = picture.crop((x, y, x + w, y + h))
    picture.save(sys.argv[2])


if __name__ == "__main__":
    main()
