#!/usr/bin/python3
"""Bakes the recipes of art/sounds into assets/ost/sounds. The format is told in art/sounds/README.md."""
import argparse
import collections

import numpy as np

import music
import synth

SOURCES = synth.ROOT / "art/sounds"
LEVEL = -21  # LUFS of the loudest fifth of a second; the game plays effects at 0.65
LAYER_OPTIONS = {"times", "step", "scatter", "rise", "fade"}

Recipe = collections.namedtuple("Recipe", "options layers")


def read_recipes(instruments):
    recipes = {}
    for file in sorted(SOURCES.glob("*.sfx")):
        for place, words, options in synth.read_lines(file):
            if words[0] == "sound":
                synth.check_options(place, options, {"level", "echo", "room", "format", "into"})
                recipe = recipes[words[1]] = Recipe(options, [])
            else:
                own = {"gain"} if words[0] == "score" or words[0] in instruments else synth.VOICE_OPTIONS
                synth.check_options(place, options, own | LAYER_OPTIONS)
                recipe.layers.append((words, options))
    return recipes


def layer_clips(words, options, instruments, rng):
    """The (start, samples) of each strike of one layer."""
    gain = synth.decibels(options.get("gain", 0))
    if words[0] == "score":
        signal = music.render(SOURCES / words[1]).mean(axis=0)
        yield 0, gain * signal / signal.std() / 2
        return
    source, start, length, pitches = words[0], float(words[1]), float(words[2]), words[3].split(",")
    strikes = pitches * int(options.get("times", 1))
    late, detune = synth.numbers(options.get("scatter", "0:0"))
    for pitch, progress in zip(strikes, np.linspace(0, 1, len(strikes))):
        ratio = 2 ** ((float(options.get("rise", 0)) * progress + rng.uniform(-detune, detune)) / 12)
        if source in instruments:
            clip = gain * synth.play(instruments[source], pitch, length, rng, ratio)
        else:
            clip = synth.voice(source, pitch, length, options, rng, ratio)
        yield start + rng.uniform(0, late) * (progress > 0), clip * synth.curve(options.get("fade", 1), progress, False)
        start += synth.curve(options.get("step", 0), progress, False)


def render(name, recipe, instruments):
    rng = synth.random_for(name)
    dry = synth.overlay([clip for layer in recipe.layers for clip in layer_clips(*layer, instruments, rng)])
    out = dry = np.pad(dry, (0, 3 * synth.RATE))
    if "echo" in recipe.options:
        amount, delay = synth.numbers(recipe.options["echo"])
        out = out + amount * synth.echo(dry, delay, amount).sum(axis=0)
    if "room" in recipe.options:
        amount, seconds = synth.numbers(recipe.options["room"])
        out = out + amount * synth.room(dry, seconds)[0]
    out = synth.equalise(out, lambda frequency: synth.high_pass(frequency, 30))
    loudest = 10 * np.log10(synth.block_powers(out, .2).max())
    return synth.trim(synth.limit(out * synth.decibels(float(recipe.options.get("level", LEVEL)) - loudest)))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", help="default: all of them")
    names = parser.parse_args().names
    instruments = synth.read_instruments()
    recipes = read_recipes(instruments)
    for name in names or recipes:
        signal = render(name, recipes[name], instruments)
        ending = recipes[name].options.get("format", "ogg")
        folder = synth.ROOT / recipes[name].options.get("into", "assets/ost/sounds")
        synth.write(folder / f"{name}.{ending}", signal, quality=3)
        print(f"{name}: {len(signal) / synth.RATE:.2f} s")


if __name__ == "__main__":
    main()
