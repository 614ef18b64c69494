#!/usr/bin/python3
"""Bakes the scores of art/music into assets/ost/music. The format is told in art/music/README.md."""
import argparse
import collections
import dataclasses
import functools
import multiprocessing
import pathlib
import re

import numpy as np

import synth

LOUDNESS = -12  # LUFS; the game plays music at a tenth of full volume
TAIL = 4  # seconds for the last notes and their echoes to die away
MIX_OPTIONS = {"level", "pan", "echo", "room", "low", "gate"}
STROKES = {"X": 1.25, "x": 1, "o": .45}
CHORDS = {
    "": (0, 4, 7), "m": (0, 3, 7), "5": (0, 7), "dim": (0, 3, 6), "aug": (0, 4, 8), "sus2": (0, 2, 7), "sus4": (0, 5, 7),
    "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "m7b5": (0, 3, 6, 10), "dim7": (0, 3, 6, 9), "7sus4": (0, 5, 7, 10),
}

Chord = collections.namedtuple("Chord", "root bass steps")
Note = collections.namedtuple("Note", "start end pitch strength")  # times in bars


@dataclasses.dataclass
class Line:
    place: str
    bars: list
    shift: int = 0
    under: bool = False


@dataclasses.dataclass
class Score:
    settings: dict
    mixes: dict
    sections: dict


def split_bars(words):
    bars = []
    for text in " ".join(words).split("|"):
        bar, _, count = text.partition("*")
        bars += [bar.split()] * int(count or 1)
    return bars


def parse(file, instruments):
    score = Score({"meter": ["4", "16"], "swing": [".5", "1"], "echo": [".75", ".35"], "room": ["1.4"]}, {}, {})
    section, written = None, set()
    for place, (verb, *words), options in synth.read_lines(file):
        if verb in ("tempo", "meter", "swing", "echo", "room", "form", "loop"):
            score.settings[verb] = words
        elif verb == "mix":
            synth.check_options(place, options, MIX_OPTIONS)
            score.mixes[words[0]] = options
        elif verb == "section":
            section = score.sections[words[0]] = dict(score.sections[words[2]]) if words[1:] else {}
            written = set()
        elif verb == "off":
            for name in words:
                if not section.pop(name, None):
                    raise ValueError(f"{place}: {name} is not playing")
        elif verb != "chords" and verb not in instruments:
            raise ValueError(f"{place}: no instrument is called {verb}")
        elif words[0] == "=":
            source = section[words[1]]
            shift = source.shift + sum(int(word) for word in words[2:] if word != "under")
            section[verb] = Line(place, source.bars, shift, "under" in words)
        else:
            section[verb] = Line(place, (section[verb].bars if verb in written else []) + split_bars(words))
            written.add(verb)
    return score


def read_chord(name):
    root, quality, bass = re.fullmatch(r"([A-G][#b]?)([^/]*)/?(.*)", name).groups()
    return Chord(*(synth.note_number(n.lower() + "0") % 12 for n in (root, bass or root)), CHORDS[quality])


def spans(line, length, steps, drum=False):
    """The line's (start, end, word) over `length` bars, with holds joined and rests left out."""
    if length % len(line.bars):
        raise ValueError(f"{line.place}: {len(line.bars)} bars do not fit a section of {length}")
    found = []
    for index in range(length):
        bar = line.bars[index % len(line.bars)]
        cells = "".join(bar) if drum else bar
        if steps % len(cells):
            raise ValueError(f"{line.place}: bar {index + 1} has {len(cells)} cells")
        for position, cell in enumerate(cells):
            words = cell.split(",")
            for piece, word in enumerate(words):
                start, end = (index + (position + (piece + edge) / len(words)) / len(cells) for edge in (0, 1))
                if word == "-":
                    found[-1][1] = end
                else:
                    found.append([start, end, word])
    return [span for span in found if span[2] != "."]


def chord_pitches(word, chord, following, low):
    """What an accompaniment sign means over a chord, in the octave that starts at `low`."""
    def placed(pitch):
        return low + (pitch - low) % 12

    tones = sorted(placed(chord.root + step) for step in chord.steps)
    if word == "x":
        return tones
    if word.isdigit():
        octave, index = divmod(int(word) - 1, len(tones))
        return [tones[index] + 12 * octave]
    bass = placed(chord.bass)
    third, fifth, seventh = (bass + (chord.root + step - bass) % 12 for step in (
        chord.steps[1], chord.steps[:3][-1], chord.steps[-1]))
    return {"r": [bass], "R": [bass + 12], "t": [third], "f": [fifth], "F": [fifth - 12], "s": [seventh],
            "p": [bass, fifth, bass + 12], "n": [placed(following.bass) - 1]}[word]


def line_notes(line, harmony, length, steps, low):
    """The notes of one instrument in one section. An instrument without a `low` is a drum."""
    for start, end, word in spans(line, length, steps, drum=low is None):
        if low is None:
            yield Note(start, end, 69, STROKES[word])
            continue
        strength = 1 if start * 4 % 1 == 0 else .88
        covered = [i for i, (since, until, _) in enumerate(harmony) if since < end - 1e-6 and until > start + 1e-6]
        if pitch := synth.note_number(word):
            pitch += line.shift
            if line.under:
                chord = harmony[covered[0]][2]
                pitch = chord_pitches("x", chord, chord, pitch - 14)[-1]
            yield Note(start, end, pitch, strength)
            continue
        for index in covered:
            since, until, chord = harmony[index]
            for pitch in chord_pitches(word, chord, harmony[(index + 1) % len(harmony)][2], low):
                yield Note(max(start, since), min(end, until), pitch + line.shift, strength)


def arrange(score, instruments):
    """Every instrument's notes through the whole form, and the number of bars."""
    parts, bar = collections.defaultdict(list), 0
    steps = int(score.settings["meter"][1])
    for entry in score.settings["form"]:
        title, _, lift = entry.partition("+")
        lines = dict(score.sections[title])
        chords = lines.pop("chords")
        length = len(chords.bars)
        harmony = [(start, end, read_chord(word)) for start, end, word in spans(chords, length, steps)]
        for name, line in lines.items():
            low = synth.note_number((instruments[name].mix | score.mixes.get(name, {})).get("low", ""))
            for start, end, pitch, strength in line_notes(line, harmony, length, steps, low):
                parts[name].append(Note(bar + start, bar + end, pitch + int(lift or 0) * bool(low), strength))
        bar += length
    return parts, bar


def tone_control(frequency):
    """Removes rumble and lifts the treble by 4 dB, which the ear misses in music played quietly."""
    return synth.high_pass(frequency, 30) * (1 + 1.6j * frequency / 2400) / (1 + 1j * frequency / 2400)


def render(file):
    """The score's stereo samples, not yet mastered."""
    instruments = synth.read_instruments()
    score = parse(file, instruments)
    parts, bars = arrange(score, instruments)
    beat, beats = 60 / float(score.settings["tempo"][0]), float(score.settings["meter"][0])
    share, pair = map(float, score.settings["swing"])
    rng = synth.random_for(file.stem)

    def seconds(bar):
        whole, part = divmod(bar * beats / pair, 1)
        return (whole + np.interp(part, (0, .5, 1), (0, share, 1))) * pair * beat

    @functools.cache
    def sample(name, pitch, length):
        return synth.play(instruments[name], synth.hertz(pitch), length, rng)

    end, tail = round(seconds(bars) * synth.RATE), TAIL * synth.RATE
    out, to_echo, to_room = np.zeros((2, end + tail)), np.zeros(end + tail), np.zeros(end + tail)
    for name, notes in parts.items():
        mix = instruments[name].mix | score.mixes.get(name, {})
        track = np.zeros(end + tail)
        for note in notes:
            start = seconds(note.start)
            clip = sample(name, note.pitch, round((seconds(note.end) - start) * float(mix.get("gate", .92)), 3))
            track[round(start * synth.RATE):][:len(clip)] += clip * note.strength * rng.uniform(.92, 1)
        track *= synth.decibels(float(mix["level"]) - synth.loudness(track))
        angle = (float(mix.get("pan", 0)) + 1) * np.pi / 4
        out += np.outer((np.cos(angle), np.sin(angle)), track)
        to_echo += track * float(mix.get("echo", 0))
        to_room += track * float(mix.get("room", 0))
    delay, feedback = map(float, score.settings["echo"])
    out += synth.echo(to_echo, delay * beat, feedback) + synth.room(to_room, float(score.settings["room"][0]))
    out = synth.equalise(out, tone_control)
    if "loop" not in score.settings:
        return synth.trim(out)
    out[:, :tail] += out[:, end:]
    return out[:, :end]


def bake(file):
    signal = render(file)
    signal = synth.limit(signal * synth.decibels(LOUDNESS - synth.loudness(signal)))
    synth.write(synth.ROOT / "assets/ost/music" / (file.stem.replace("-", " ") + ".ogg"), signal, quality=4)
    return f"{file.stem}: {signal.shape[1] / synth.RATE:.1f} s, {synth.loudness(signal):.1f} LUFS"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("scores", nargs="*", type=pathlib.Path, help="default: all of them")
    files = parser.parse_args().scores or sorted((synth.ROOT / "art/music").glob("*.score"))
    with multiprocessing.Pool(3) as pool:
        for report in pool.imap(bake, files):
            print(report)


if __name__ == "__main__":
    main()
