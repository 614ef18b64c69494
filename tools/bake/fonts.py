#!/usr/bin/python3
"""Bakes the glyph grids of art/fonts into assets/fonts. The format is told in art/fonts/README.md."""
import configparser
import dataclasses
import pathlib
import sys
import unicodedata

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = ROOT / "art/fonts"
UNITS = 16  # font units to a screen pixel at the face's own size
CREATED = timestampFromString("Thu Jan  1 00:00:00 2026")  # fixed, so that every bake gives the same bytes
CEDILLA, OGONEK = "\u0327", "\u0328"


@dataclasses.dataclass
class Glyph:
    width: int
    dots: set  # (x, y); y grows upwards from the baseline


def read_strip(top, names, rows):
    if any(len(row) != len(names) or list(map(len, row)) != list(map(len, rows[0])) for row in rows):
        sys.exit(f"the strip of {' '.join(names)} has a ragged row")
    for name, grid in zip(names, zip(*rows)):
        dots = {(x, top - 1 - y) for y, row in enumerate(grid) for x, dot in enumerate(row) if dot == "#"}
        yield chr(int(name[2:], 16)) if name.startswith("U+") else name, Glyph(len(grid[0]), dots)


def add_accent(letter, glyphs, ascent):
    base_name, mark_name = unicodedata.normalize("NFD", letter)
    base, mark = glyphs["ı" if base_name in "i\u0456" else base_name], glyphs[mark_name]
    width = max(base.width, mark.width)
    height = max(y for _, y in mark.dots) + 1
    left = width - mark.width if mark_name == OGONEK else (width - mark.width + 1) // 2
    if mark_name in (CEDILLA, OGONEK):
        bottom = -height
    else:
        bottom = min(max(y for _, y in base.dots) + 2, ascent - height)
    return Glyph(width, {(x + (width - base.width) // 2, y) for x, y in base.dots}
                 | {(x + left, y + bottom) for x, y in mark.dots})


def read_glyphs(face):
    glyphs = {}
    for file in face["glyphs"].split():
        lines = (line.split() for line in (SOURCES / file).read_text("utf-8").splitlines())
        for verb, *words in filter(None, lines):
            if verb == "strip":
                glyphs.update(read_strip(int(words[0]), words[1:], list(iter(lambda: next(lines, []), []))))
            elif verb == "same":
                glyphs.update({new: glyphs[old] for new, old in words})
            elif verb == "accented":
                glyphs.update({letter: add_accent(letter, glyphs, face.getint("ascent")) for letter in words})
            elif verb != ";":
                sys.exit(f"{file}: a line starts with {verb}")
    glyphs["\u00a0"] = glyphs[" "]
    return {name: glyph for name, glyph in glyphs.items() if not unicodedata.combining(name[0])}


def trace(pixels):
    """The TrueType outline of a set of screen pixels: clockwise round ink, with points only at corners."""
    edges = set()
    for x, y in pixels:
        corners = [(x, y), (x, y + 1), (x + 1, y + 1), (x + 1, y)]
        edges.update(zip(corners, corners[1:] + corners[:1]))
    edges -= {(end, start) for start, end in edges}
    pen = TTGlyphPen(None)
    while edges:
        start, (x, y) = min(edges)
        dx, dy = x - start[0], y - start[1]
        edges.remove((start, (x, y)))
        pen.moveTo((start[0] * UNITS, start[1] * UNITS))
        while (x, y) != start:
            step = next((i, j) for i, j in ((dy, -dx), (dx, dy), (-dy, dx)) if ((x, y), (x + i, y + j)) in edges)
            if step != (dx, dy):
                pen.lineTo((x * UNITS, y * UNITS))
            dx, dy = step
            edges.remove(((x, y), (x + dx, y + dy)))
            x, y = x + dx, y + dy
        pen.closePath()
    return pen.glyph()


def bake(face):
    pixel, bold, cell = face.getint("pixel"), face.getint("bold", 0), face.getint("cell", 0)
    outlines, metrics, characters = {}, {}, {}
    for name, glyph in sorted(read_glyphs(face).items(), key=lambda item: (item[0] != ".notdef", item[0])):
        if name != ".notdef":
            name = characters.setdefault(ord(name), f"uni{ord(name):04X}")
        left = max(cell - glyph.width, 0) * pixel // 2
        pixels = {(left + x * pixel + i, y * pixel + j)
                  for x, y in glyph.dots for i in range(pixel + bold) for j in range(pixel)}
        advance = ((cell or glyph.width) + 1) * pixel + bold
        outlines[name] = trace(pixels)
        metrics[name] = advance * UNITS, min((x for x, _ in pixels), default=0) * UNITS

    ascent, descent = (face.getint(key) * pixel * UNITS for key in ("ascent", "descent"))
    builder = FontBuilder(face.getint("size") * UNITS)
    builder.updateHead(created=CREATED, modified=CREATED)
    builder.setupGlyphOrder(list(outlines))
    builder.setupCharacterMap(characters)
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ascent, descent=-descent)
    builder.setupNameTable({"familyName": face.name, "styleName": "Regular", "fullName": face.name,
                            "psName": face.name.replace(" ", "-")})
    builder.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, usWinAscent=ascent, usWinDescent=descent, fsType=0)
    builder.setupPost(isFixedPitch=bool(cell))
    target = ROOT / "assets/fonts" / face["file"]
    target.parent.mkdir(parents=True, exist_ok=True)
    builder.save(target)


def main():
    faces = configparser.ConfigParser()
    faces.read_string((SOURCES / "faces.ini").read_text())
    for name in faces.sections():
        bake(faces[name])
    print(f"{len(faces.sections())} fonts baked")


if __name__ == "__main__":
    main()
