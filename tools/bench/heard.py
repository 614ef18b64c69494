"""What a recording of a sound server holds, float32 stereo at 44.1 kHz, left and right in turn: its runs of digital
silence, the dropouts among them, and the steps at their edges. Shared by the real-time sound check in ./test.sh and its
benchmark, which tell them alike."""
RATE = 44100


class Heard:
    def __init__(self, samples):
        self.samples = samples
        frames = len(samples) // 2
        self.level = [max(abs(samples[2 * i]), abs(samples[2 * i + 1])) for i in range(frames)]
        sounding = [i for i in range(frames) if self.level[i]]
        self.first, self.last = (sounding[0], sounding[-1]) if sounding else (None, None)
        # Every run of digital silence between the first sound and the last, as (start, end) frames.
        self.runs, start = [], None
        if sounding:
            for i in range(self.first, self.last + 2):
                if i <= self.last and not self.level[i]:
                    start = i if start is None else start
                elif start is not None:
                    self.runs.append((start, i))
                    start = None

    def seconds(self):
        return (self.last - self.first) / RATE

    def dropouts(self):
        """Where the sink played nothing in the middle of a sound, for 3 samples to 100 ms."""
        near, level = int(0.002 * RATE), self.level
        return [(a, b) for a, b in self.runs if 3 <= b - a <= 0.1 * RATE and max(level[a - near:a]) > 0.005
                and max(level[b:b + near]) > 0.005]

    def switched(self):
        """The silences of over a second, which the music switch makes."""
        return [(a, b) for a, b in self.runs if b - a > RATE]

    def largest_jump(self, a, b):
        """The largest step from one sample to the next between frames a and b."""
        x = self.samples
        return max(abs(x[j + 2] - x[j]) for j in range(2 * a, 2 * b - 2))

    def steps_at(self, a, b):
        """The largest steps into and out of the silence from a to b, each within a millisecond of its edge."""
        ms = int(0.001 * RATE)
        return self.largest_jump(a - ms, a + 1), self.largest_jump(b - 1, b + ms)


def underruns(server_log):
    """The sound server's underruns, as its debug log tells them, but the one as the game ends."""
    told = [line for line in open(server_log, errors="replace") if "Implicit underrun" in line]
    return max(len(told) - 1, 0)
