#!/usr/bin/python3
"""Draws the tileset pictures that a map of art/maps names, and writes the map's copy that is exported for the game.

usage: tilesets.py MAP COPY

A map names its tileset picture beside the maps, as art/maps/NAME.png, with tiles of the map's grid. That picture
is drawn from the game's assets/textures/NAME.png as large as the game shows it, so that Tiled draws each tile filling
its cell. COPY is the map with its tilesets told as the game's pictures are stored, at art size.
"""
import pathlib
import struct
import sys
import xml.etree.ElementTree as ET

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parents[2]
MAPS = ROOT / "art/maps"
TEXTURES = ROOT / "assets/textures"


def zoom(picture):
    """How many times larger the game shows a picture: the byte of its zoOM chunk, or 1 without one."""
    data, at = picture.read_bytes(), 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"zoOM":
            return data[at + 8]
        at += 12 + length
    return 1


def size(element, prefix=""):
    return int(element.get(prefix + "width")), int(element.get(prefix + "height"))


def bake(source, copy):
    tree = ET.parse(source)
    grid = size(tree.getroot(), "tile")
    for tileset in tree.getroot().iter("tileset"):
        where = f"{source}: the tileset {tileset.get('name') or tileset.get('source')}"
        if (image := tileset.find("image")) is None:
            sys.exit(f"{where} is not kept in the map or has no picture")
        shown = (source.resolve().parent / image.get("source")).resolve()
        if not shown.is_relative_to(MAPS):
            sys.exit(f"{where} shows {image.get('source')}, not a picture beside the maps")
        stored = TEXTURES / shown.relative_to(MAPS)
        if not stored.is_file():
            sys.exit(f"{where} shows {image.get('source')}, but there is no {stored.relative_to(ROOT)}")
        if size(tileset, "tile") != grid:
            sys.exit(f"{where} has tiles of %dx%d px, not the map's %dx%d" % (*size(tileset, "tile"), *grid))
        times = zoom(stored)
        if any(side % times for side in grid):
            sys.exit(f"{where}: the map's grid of %dx%d px does not divide by {times}" % grid)

        picture = Image.open(stored)
        shown.parent.mkdir(parents=True, exist_ok=True)
        picture.resize((picture.width * times, picture.height * times), Image.NEAREST).save(shown)
        print(shown.relative_to(ROOT))

        tileset.set("tilewidth", str(grid[0] // times))
        tileset.set("tileheight", str(grid[1] // times))
        image.set("source", str(stored))
        image.set("width", str(picture.width))
        image.set("height", str(picture.height))
    tree.write(copy, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    bake(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
