#!/usr/bin/python3
"""Bakes the .pix sources of art/pictures into assets/textures. The format is told in art/pictures/README.md."""
import argparse
import dataclasses
import pathlib
import shlex
import sys

import numpy as np
from PIL import Image, ImageDraw, PngImagePlugin

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = ROOT / "art/pictures"
BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]])
FLAGS = {"edge", "inside", "flip", "flipv"}
# Canvas pixels to an art pixel.
ZOOM = 4


@dataclasses.dataclass
class Source:
    name: str
    baked: bool
    size: tuple
    options: dict
    file: pathlib.Path
    colours: dict
    steps: list = dataclasses.field(default_factory=list)


def pack(hex_colour):
    return int.from_bytes(bytes.fromhex(hex_colour.ljust(8, "f")), "little")


def read_palette():
    rows = [line.split() for line in (ROOT / "art/palette.txt").read_text().splitlines() if not line.startswith("#")]
    return {row[0]: pack(row[1]) for row in rows} | {"_": 0}


def parse(file, palette):
    colours, sources = dict(palette), []
    lines = enumerate(file.read_text().splitlines(), 1)
    for number, line in lines:
        if not (words := shlex.split(line, comments=True)):
            continue
        options = dict((w.split("=") + [""])[:2] for w in words[1:] if "=" in w or w in FLAGS)
        verb, *args = [w for w in words if "=" not in w and w not in FLAGS]
        if verb == "colour":
            colours[args[0]] = pack(args[1])
        elif verb in ("picture", "stamp"):
            size = tuple(map(int, args[1].split("x")))
            sources.append(Source(args[0], verb == "picture", size, options, file, colours))
        else:
            if verb == "grid":
                options["rows"] = list(iter(lambda: next(lines)[1].strip(), "end"))
            sources[-1].steps.append((number, verb, args, options))
    return sources


def shifted(mask, dx, dy):
    height, width = mask.shape
    padded = np.pad(mask, ((abs(dy),) * 2, (abs(dx),) * 2))
    return padded[abs(dy) - dy:abs(dy) - dy + height, abs(dx) - dx:abs(dx) - dx + width]


def rim(mask):
    return (shifted(mask, 1, 0) | shifted(mask, -1, 0) | shifted(mask, 0, 1) | shifted(mask, 0, -1)) & ~mask


def numbers(word):
    return tuple(map(int, word.split(",")))


class Drawing:
    """One source's pixels. Each step is painted on a layer with a margin, so that it can wrap round the edges."""

    def __init__(self, source, family):
        self.colours, self.family = source.colours, family
        self.width, self.height = source.size
        self.wrap = source.options.get("wrap", "")
        self.left = self.width if "x" in self.wrap else 16
        self.top = self.height if "y" in self.wrap else 16
        self.pixels = np.zeros((self.height, self.width), np.uint32)
        for number, verb, args, options in source.steps:
            try:
                self.step(verb, args, options)
            except (KeyError, ValueError, IndexError, TypeError) as error:
                sys.exit(f"{source.file}:{number}: cannot draw this {verb}: {error!r}")

    def blank_layer(self):
        return np.full((self.height + 2 * self.top, self.width + 2 * self.left), -1, np.int64)

    def merge(self, layer, options):
        allowed = np.ones_like(self.pixels, bool)
        if "inside" in options:
            letters = options["inside"]
            allowed = np.isin(self.pixels, [self.colours[c] for c in letters]) if letters else self.pixels != 0
        for y in (0, self.top, 2 * self.top) if "y" in self.wrap else (self.top,):
            for x in (0, self.left, 2 * self.left) if "x" in self.wrap else (self.left,):
                part = layer[y:y + self.height, x:x + self.width]
                self.pixels[(part >= 0) & allowed] = part[(part >= 0) & allowed]

    def ink(self, letter):
        return -1 if letter == "." else self.colours[letter]

    def block(self, block, x, y, options):
        layer = self.blank_layer()
        rows, columns = np.nonzero(block >= 0)
        ys, xs = rows + y + self.top, columns + x + self.left
        fits = (ys >= 0) & (ys < layer.shape[0]) & (xs >= 0) & (xs < layer.shape[1])
        layer[ys[fits], xs[fits]] = block[rows[fits], columns[fits]]
        self.finish(layer, layer > 0, options)

    def finish(self, layer, mask, options):
        if "edge" in options:
            layer[rim(mask)] = self.colours[options["edge"] or "K"]
        self.merge(layer, options)

    def mask(self, verb, args, options):
        image = Image.new("1", self.blank_layer().shape[::-1])
        draw = ImageDraw.Draw(image)
        if verb in ("poly", "line", "dots"):
            points = [(x + self.left, y + self.top) for x, y in map(numbers, args)]
            if verb == "line":
                draw.line(points, 1, int(options.get("width", 1)), "curve")
            else:
                (draw.polygon if verb == "poly" else draw.point)(points, 1)
        else:
            x, y, w, h, *radius = (0, 0, self.width, self.height) if verb == "fill" else map(int, args)
            box = (x + self.left, y + self.top, x + self.left + w - 1, y + self.top + h - 1)
            shapes = {"fill": draw.rectangle, "rect": draw.rectangle, "round": draw.rounded_rectangle,
                      "ellipse": draw.ellipse}
            shapes[verb](box, *radius, fill=1)
        return np.array(image)

    def shape(self, mask, ink, options):
        layer = self.blank_layer()
        if "/" in ink:
            ys, xs = np.indices(mask.shape)
            second = BAYER[(ys - self.top) % 4, (xs - self.left) % 4] < int(ink[4:] or 50) * 16 / 100
            layer[mask] = np.where(second, self.ink(ink[2]), self.ink(ink[0]))[mask]
        elif len(ink) == 3:
            across = min(mask.any(0).sum(), mask.any(1).sum())
            depth = int(options.get("shade", min(1 + across // 8, 6)))
            layer[mask] = self.ink(ink[1])
            layer[mask & ~shifted(mask, 1, 1)] = self.ink(ink[0])
            layer[mask & ~shifted(mask, -depth, -depth)] = self.ink(ink[2])
        else:
            layer[mask] = self.ink(ink)
        self.finish(layer, mask, options)

    def put(self, name, places, options):
        stamp = self.family.pixels(name).astype(np.int64)
        if "crop" in options:
            x, y, w, h = numbers(options["crop"])
            stamp = stamp[y:y + h, x:x + w]
        block = np.where(stamp == 0, -1, stamp)
        for old, new in filter(None, options.get("swap", "").split(",")):
            block[stamp == self.colours[old]] = self.ink(new)
        block = block[::-1 if "flipv" in options else 1, ::-1 if "flip" in options else 1]
        zoom = int(options.get("zoom", 1))
        block = np.rot90(block, -int(options.get("turn", 0))).repeat(zoom, 0).repeat(zoom, 1)
        for x, y in map(numbers, places):
            self.block(block, x, y, options)

    def step(self, verb, args, options):
        if verb == "grid":
            width = max(map(len, options["rows"]))
            block = np.array([[self.ink(c) for c in row.ljust(width, ".")] for row in options["rows"]])
            self.block(block, *map(int, args or (0, 0)), options)
        elif verb == "put":
            self.put(args[0], args[1:], options)
        elif verb == "mirror":
            half = self.width // 2
            self.pixels[:, -half:] = self.pixels[:, half - 1::-1]
        elif verb == "outline":
            self.pixels[rim(self.pixels != 0)] = self.colours[args[0] if args else "K"]
        else:
            self.shape(self.mask(verb, args[:-1], options), args[-1], options)


class Family:
    """The sources of one folder, which may use each other as stamps."""

    def __init__(self, folder, palette):
        self.sources, self.drawn = {}, {}
        for file in sorted(folder.glob("*.pix")):
            for source in parse(file, palette):
                if self.sources.setdefault(source.name, source) is not source:
                    sys.exit(f"{file}: {source.name} is drawn twice")

    def pixels(self, name):
        if name not in self.drawn:
            self.drawn[name] = Drawing(self.sources[name], self).pixels
        return self.drawn[name]

    def image(self, source, zoom=1):
        """Enlarged `zoom` times less than it is shown."""
        scale = int(source.options.get("scale", ZOOM)) // zoom
        pixels = self.pixels(source.name).repeat(scale, 0).repeat(scale, 1)
        return Image.frombytes("RGBA", pixels.shape[::-1], pixels.astype("<u4").tobytes())


def save(family, source, target):
    """The game's own pictures are kept at art size, with a chunk that tells the game to show them four times larger;
    that makes them far quicker to load. A mod's are as large as they are shown, as a player would draw them."""
    scale = int(source.options.get("scale", ZOOM))
    zoom = ZOOM if scale % ZOOM == 0 and ROOT / "assets" in target.parents else 1
    info = PngImagePlugin.PngInfo()
    if zoom > 1:
        info.add(b"zoOM", bytes([zoom]))
    family.image(source, zoom).save(target, pnginfo=info)


def draw_sheet(images, target):
    small = max(image.width for _, image in images) <= 256
    images = [(name, image.resize((image.width * 2, image.height * 2), Image.NEAREST) if small else image)
              for name, image in images]
    width = max(1600, *(image.width + 16 for _, image in images))
    x, y, bottom, places = 8, 8, 0, []
    for _, image in images:
        if x + image.width > width:
            x, y = 8, bottom
        places.append((x, y))
        x, bottom = x + max(image.width, 96) + 12, max(bottom, y + image.height + 24)
    sheet = Image.new("RGBA", (width, bottom), "#8d8590")
    for (name, image), (x, y) in zip(images, places):
        sheet.alpha_composite(image, (x, y))
        ImageDraw.Draw(sheet).text((x, y + image.height + 4), name.split("/")[-1], "black")
    sheet.save(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("paths", nargs="*", type=pathlib.Path, default=[SOURCES], help="files or folders to bake")
    parser.add_argument("--sheet", type=pathlib.Path, help="also draw the baked pictures on this sheet")
    args = parser.parse_args()

    files = {file.resolve() for path in args.paths for file in (path.rglob("*.pix") if path.is_dir() else [path])}
    palette, baked = read_palette(), []
    for folder in sorted({file.parent for file in files}):
        family = Family(folder, palette)
        for source in family.sources.values():
            if source.baked and source.file in files:
                target = ROOT / source.options.get("into", "assets/textures") / f"{source.name}.png"
                target.parent.mkdir(parents=True, exist_ok=True)
                save(family, source, target)
                baked.append((source.name, family.image(source)))
    if args.sheet:
        draw_sheet(baked, args.sheet)
    print(f"{len(baked)} pictures baked")


if __name__ == "__main__":
    main()
