#!/usr/bin/python3
"""Tells whether the real screen shows the same screen of the game as the driver's pictures of it, taken at
several moments. Only what stays still in those pictures counts, so that a backdrop that scrolls or a character that
bobs is not held against the screen; a screen that is still fading in, or another one, differs in most of it.
The game's canvas fills the rectangle of the screen that is given, at its own size or enlarged, and both are compared
in squares of 8 canvas pixels.
Usage: showsScreen.py SCREEN.xwd X,Y,WIDTH,HEIGHT PICTURE.png...
Ends with 0 if it shows that screen, and 1 if not."""
import sys

from PIL import Image, ImageChops

from xwdToPng import read_xwd

SQUARE = 8
# Levels that a square's average may differ by: the screen's scaling repeats some pixels more than others.
LEVELS = 12
# The share of still squares that must match. The right screen matches in 96 % or more of them, another one that
# shares its backdrop in under 70 %.
SHARE = 0.9


def squares(picture, width, height):
    return picture.convert("RGB").resize((width, height), Image.BOX)


def main():
    x, y, w, h = map(int, sys.argv[2].split(","))
    pictures = [Image.open(path) for path in sys.argv[3:]]
    width, height = pictures[0].width // SQUARE, pictures[0].height // SQUARE
    references = [squares(picture, width, height) for picture in pictures]
    screen = squares(read_xwd(sys.argv[1]).crop((x, y, x + w, y + h)), width, height)

    def close(first, second):
        return ImageChops.difference(first, second).convert("L").point(lambda level: 255 if level <= LEVELS else 0)

    still = Image.new("L", (width, height), 255)
    for other in references[1:]:
        still = ImageChops.multiply(still, close(references[0], other))
    matching = ImageChops.multiply(still, close(references[0], screen))
    counted, matched = still.histogram()[255], matching.histogram()[255]
    sys.exit(0 if counted and matched >= SHARE * counted else 1)


main()
