#!/usr/bin/env python3
"""Writes the names of the game's sounds, which a mod's playSound takes, into the modding guide, from the game's own
table of them. With --check it changes nothing, and fails when the guide's list is not the table's.

Usage: tools/guideSounds.py [--check]
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
table = root / "src/services/audioNames.hpp"
guide = root / "docs/modding.md"


def names():
    source = table.read_text(encoding="utf-8")
    body = re.search(r"soundNames\[\]\s*=\s*\{(.*?)\};", source, re.S)
    if not body:
        sys.exit(f"{table} has no table soundNames")
    found = re.findall(r'"([^"\\]*)"', body.group(1))
    if not found:
        sys.exit(f"the table soundNames in {table} is empty")
    return sorted(found, key=lambda name: (name.lower(), name))


def paragraph(listed):
    """The names as one paragraph, in alphabetical order, wrapped at 120 characters."""
    lines, line = [], ""
    for index, name in enumerate(listed):
        word = f"`{name}`" + ("," if index + 1 < len(listed) else ".")
        if line and len(line) + 1 + len(word) > 120:
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    lines.append(line)
    return "\n".join(lines) + "\n"


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    text = guide.read_text(encoding="utf-8")
    # Under the heading: a paragraph that introduces the list, then the list, each ended by a blank line or the end.
    section = re.search(r"^## The game's sounds\n\n(?:.+\n)+\n((?:.+\n)*)", text, re.M)
    if not section:
        sys.exit(f"{guide} has no section \"The game's sounds\" with a paragraph before its list")
    begin, end = section.span(1)
    wanted = text[:begin] + paragraph(names()) + text[end:]
    if wanted == text:
        return
    if check:
        sys.exit(f"the sounds in {guide.relative_to(root)} are not those of {table.relative_to(root)}: "
                 f"run tools/guideSounds.py")
    guide.write_text(wanted, encoding="utf-8")


if __name__ == "__main__":
    main()
