"""The synthesiser behind sounds.py and music.py. Its voices are told in art/sounds/README.md.

Tones are sums of sine partials, each weighted by the filters at its own frequency, so nothing aliases
however a pitch or a filter sweeps.
"""
import dataclasses
import io
import pathlib
import re
import subprocess
import zlib
from wave import open as open_wave

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[2]
RATE = 44100
CEILING = 10 ** (-2 / 20)  # leaves room for the encoder's overshoot
LETTERS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
VOICE_OPTIONS = {"gain", "attack", "decay", "sustain", "release", "swell", "slide", "vibrato", "tremolo", "chorus",
                 "lp", "res", "sweep", "hp", "q", "vowel", "damp", "fm", "drive"}

HARMONICS = np.arange(1, 129)
WAVES = {  # the partials' frequency ratios and amplitudes
    "sine": ([1], [1]),
    "triangle": (HARMONICS, np.sin(np.pi * HARMONICS / 2) / HARMONICS**2),
    "square": (HARMONICS, HARMONICS % 2 / HARMONICS),
    "pulse": (HARMONICS, np.sin(np.pi * HARMONICS / 4) / HARMONICS),
    "thin": (HARMONICS, np.sin(np.pi * HARMONICS / 8) / HARMONICS),
    "saw": (HARMONICS, 1 / HARMONICS),
    "pipe": ([1, 2, 3, 4, 5], [1, .3, .16, .05, .03]),
    "drawbar": ([1, 2, 3, 4, 6, 8], [1, .8, .55, .3, .16, .1]),
    "chime": ([1, 2, 3, 4.2, 5.4], [1, .4, .16, .14, .06]),
    "wood": ([1, 4, 9.9], [1, .35, .08]),
    "glass": ([1, 2.32, 4.25, 6.63], [1, .5, .28, .12]),
    "metal": ([1, 1.47, 2.09, 2.56, 3.39, 4.61, 5.83], [1, .8, .75, .55, .45, .3, .2]),
    "skin": ([1, 1.5, 1.98, 2.44], [1, .4, .25, .1]),
}


@dataclasses.dataclass
class Instrument:
    mix: dict
    voices: list = dataclasses.field(default_factory=list)


def read_lines(file):
    """Yields each statement's place, plain words and name=value options."""
    for number, line in enumerate(file.read_text().splitlines(), 1):
        if words := re.sub(r"(^|\s)#.*", "", line).split():
            options = [word for word in words if "=" in word[1:]]
            yield f"{file.name}:{number}", [w for w in words if w not in options], dict(o.split("=") for o in options)


def check_options(place, options, known):
    if unknown := set(options) - known:
        raise ValueError(f"{place}: unknown option {', '.join(sorted(unknown))}")


def read_instruments():
    instruments = {}
    for place, words, options in read_lines(ROOT / "art/music/instruments.txt"):
        if words[0] == "instrument":
            instrument = instruments[words[1]] = Instrument(options)
        else:
            check_options(place, options, VOICE_OPTIONS | {"pitch", "ratio", "length"})
            instrument.voices.append((words[0], options))
    return instruments


def random_for(name):
    return np.random.RandomState(zlib.crc32(name.encode()))


def note_number(name):
    """The MIDI number of a name such as c4, f#5 or bb3; None for anything else."""
    if match := re.fullmatch(r"([a-g])([#b]?)(\d)", name):
        return LETTERS[match[1]] + {"": 0, "#": 1, "b": -1}[match[2]] + 12 * (int(match[3]) + 1)
    return None


def hertz(note):
    return 440 * 2 ** ((note - 69) / 12)


def decibels(text):
    return 10 ** (float(text) / 20)


def numbers(text):
    return [float(part) for part in text.split(":")]


def curve(text, progress, geometric=True):
    """Follows evenly spaced points, "200>800>c4", as progress runs from 0 to 1."""
    points = [hertz(note) if (note := note_number(p)) else float(p) for p in str(text).split(">")]
    places = np.linspace(0, 1, len(points))
    return np.exp(np.interp(progress, places, np.log(points))) if geometric else np.interp(progress, places, points)


def ramp(x):
    return np.sin(np.clip(x, 0, 1) * np.pi / 2) ** 2


def band(frequency, centre, q):
    return 1 / np.sqrt(1 + (q * (frequency / centre - centre / frequency)) ** 2)


def response(frequency, time, length, options):
    """The gain of a voice's filters at the given frequencies and times."""
    gain = ramp((14000 - frequency) / 5000) * np.ones_like(time)
    if "lp" in options:
        factor, fall = numbers(options.get("sweep", "1:1"))
        x = frequency / (curve(options["lp"], time / length) * factor ** np.exp(-time / fall))
        gain = gain / np.hypot(1 - x * x, x / float(options.get("res", .7)))
    if "hp" in options:
        gain = gain / np.sqrt(1 + (curve(options["hp"], time / length) / frequency) ** 4)
    if "vowel" in options:
        first, second = (curve(text, time / length) for text in options["vowel"].split(":"))
        gain = gain * (band(frequency, first, 4) + band(frequency, second, 6))
    return gain


def noise(pitch, time, length, options, rng):
    """Noise in a band around the pitch, filtered in overlapping frames."""
    hop = 512
    count = len(time) // hop + 2
    frames = np.lib.stride_tricks.sliding_window_view(rng.randn((count + 1) * hop), 2 * hop)[::hop]
    moments = np.arange(count)[:, None] * hop / RATE
    frequency = np.fft.rfftfreq(2 * hop, 1 / RATE) + 1
    gain = band(frequency, np.interp(moments, time, pitch), float(options.get("q", 1))) ** 2
    gain *= response(frequency, moments, length, options)
    gain /= np.sqrt(2 * np.mean(gain**2, axis=1, keepdims=True))
    frames = np.fft.irfft(np.fft.rfft(frames) * gain) * np.hanning(2 * hop + 1)[:-1]
    return (frames[:-1, hop:] + frames[1:, :hop]).ravel()[:len(time)]


def tone(wave, pitch, time, length, options):
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    if "fm" in options:
        ratio, depth, fall = numbers(options["fm"])
        phase = phase + depth * np.exp(-time / fall) * np.sin(ratio * phase)
    ratios, amplitudes = (np.array(values)[:, None] for values in WAVES[wave])
    coarse = time[::32]
    gains = amplitudes * response(ratios * pitch[::32], coarse, length, options)
    gains *= np.exp(-float(options.get("damp", 0)) * (ratios - 1) * coarse)
    gains /= np.sqrt((gains**2).sum(axis=0).max())
    spread = 2 ** (float(options.get("chorus", 0)) / 1200)
    out = np.zeros(len(time))
    for ratio, gain in zip(ratios[:, 0], gains):
        if np.abs(gain).max() > .002:
            partial = np.sin(ratio * phase)
            if spread != 1:
                partial = .8 * partial + .35 * (np.sin(ratio * (phase * spread + 1)) + np.sin(ratio * (phase / spread + 3)))
            out += np.interp(time, coarse, gain) * partial
    return out


def voice(wave, pitch, length, options, rng, ratio=1):
    """One note of one wave. It is held for `length` seconds and then released."""
    release = float(options.get("release", .02))
    time = np.arange(int((length + release) * RATE)) / RATE
    semitones = 0
    if "slide" in options:
        start, fall = numbers(options["slide"])
        semitones += start * np.exp(-time / fall)
    if "vibrato" in options:
        speed, depth, delay = (numbers(options["vibrato"]) + [.001])[:3]
        semitones += depth * np.sin(2 * np.pi * speed * time) * ramp(time / delay)
    pitch = curve(pitch, time / length) * ratio * 2 ** (semitones / 12)
    out = noise(pitch, time, length, options, rng) if wave == "noise" else tone(wave, pitch, time, length, options)

    if "decay" in options:
        sustain = float(options.get("sustain", 0))
        out *= sustain + (1 - sustain) * np.exp(-time / float(options["decay"]))
    if "drive" in options:
        out = np.tanh(out * float(options["drive"]))
    if "tremolo" in options:
        speed, depth = options["tremolo"].split(":")
        out *= 1 - float(depth) * np.sin(np.pi * np.cumsum(curve(speed, time / length)) / RATE) ** 2
    out *= curve(options.get("swell", 1), time / length, geometric=False)
    out *= ramp(time / float(options.get("attack", .002))) * ramp((time[-1] - time) / release)
    return out * decibels(options.get("gain", 0))


def play(instrument, pitch, length, rng, ratio=1):
    """One note of an instrument: all its voices together."""
    return overlay([(0, voice(wave, options.get("pitch", pitch), float(options.get("length", length)), options, rng,
                              ratio * float(options.get("ratio", 1)))) for wave, options in instrument.voices])


def overlay(clips):
    """Adds up (start in seconds, samples) pairs."""
    out = np.zeros(max(round(start * RATE) + len(clip) for start, clip in clips))
    for start, clip in clips:
        out[round(start * RATE):][:len(clip)] += clip
    return out


def convolve(signal, impulse, shape=lambda frequency: 1):
    """Convolves and then weights by `shape`, keeping the signal's length."""
    needed = signal.shape[-1] + impulse.shape[-1] + 4096
    size = min(odd << (needed // odd).bit_length() for odd in (1, 3, 5, 9, 15))  # lengths that transform quickly
    spectrum = np.fft.rfft(signal, size) * np.fft.rfft(impulse, size) * shape(np.fft.rfftfreq(size, 1 / RATE))
    return np.fft.irfft(spectrum)[..., :signal.shape[-1]]


def high_pass(frequency, corner):
    s = 1j * frequency / corner
    return s * s / (s * s + 1.414 * s + 1)


def equalise(signal, shape):
    return convolve(signal, np.ones(1), shape)


def echo(signal, delay, feedback):
    """The dull repeats of a mono signal, left and right in turn."""
    step = round(delay * RATE)
    impulse = np.zeros((2, 8 * step + 1))
    for repeat in range(8):
        impulse[repeat % 2, (repeat + 1) * step] = feedback**repeat
    return convolve(signal, impulse, lambda f: high_pass(f, 200) / (1 + 1j * f / 2800))


def room(signal, seconds):
    """The stereo reverberation of a mono signal; it falls by 60 dB in the given time."""
    time = np.arange(int(seconds * RATE)) / RATE
    impulse = random_for("room").randn(2, len(time)) * 1000 ** (-time / seconds) * ramp((time - .012) / .02)
    impulse /= np.sqrt((impulse**2).sum(axis=1, keepdims=True))
    return convolve(signal, impulse, lambda f: high_pass(f, 220) / (1 + 1j * f / 3500))


def block_powers(signal, seconds):
    """Mean squares in sliding windows, weighted for the ear with a close fit to the K curve of loudness meters."""
    width = int(seconds * RATE)
    padded = np.pad(np.atleast_2d(signal), ((0, 0), (width, width)))
    weighted = equalise(padded, lambda f: f * f / (f * f + 38**2) * np.sqrt(1 + 1.51 * f**4 / (f**4 + 1680**4)))
    energy = np.cumsum((weighted**2).sum(axis=0))
    return .853 * (energy[width:] - energy[:-width])[::width // 16] / width


def loudness(signal):
    """The loudness in LUFS of the stretches in which the signal sounds."""
    powers = block_powers(signal, .4)
    powers = powers[powers > powers.max() / 1000]
    return 10 * np.log10(powers[powers > powers.mean() / 10].mean())


def limit(signal):
    """Ducks smoothly around peaks above CEILING. Time is a circle here, so a loop's join is kept."""
    gain = CEILING / np.maximum(np.abs(np.atleast_2d(signal)).max(axis=0), CEILING)
    shifts = [1 << bit for bit in range(10)]
    for shift in shifts:
        gain = np.minimum(gain, np.roll(gain, -shift))
    for shift in shifts:
        gain = (gain + np.roll(gain, shift)) / 2
    return signal * gain


def trim(signal):
    """Cuts the tail 54 dB under the peak, fades both ends and leaves a moment for the encoder's pre-echo."""
    size = np.abs(np.atleast_2d(signal)).max(axis=0)
    count = max(np.flatnonzero(size > size.max() / 500)[-1] + 400, RATE // 20)
    index = np.arange(count)
    faded = signal[..., :count] * ramp(index / 40) * ramp(index[::-1] / 400)
    return np.concatenate([np.zeros_like(faded[..., :200]), faded], axis=-1)


def write(path, signal, quality):
    """Encodes to Ogg Vorbis of the given quality, to MP3 or to WAV, by the path's ending."""
    channels, data = np.atleast_2d(signal), io.BytesIO()
    with open_wave(data, "wb") as wav:
        wav.setparams((len(channels), 2, RATE, 0, "NONE", ""))
        wav.writeframes(np.round(channels.T * 32767).astype("<i2").tobytes())
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix == ".wav":
        path.write_bytes(data.getvalue())
        return
    if path.suffix == ".mp3":
        command = ["lame", "--quiet", "-b", "96", "-", path]
    else:
        command = ["oggenc", "-Q", f"-q{quality}", "--serial", "1", "-o", path, "-"]
    subprocess.run(command, input=data.getvalue(), check=True)
