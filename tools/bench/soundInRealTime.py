#!/usr/bin/env python3
"""Measures what a player hears of the real game on this machine, in real time: it plays it in a window of its own
(Xvfb) into a sound server of its own with no card (a PulseAudio null sink), beside BUSY busy loops, and records the
sink. The figures depend on the machine and its load, so they are a benchmark and not a test:

- dropouts: runs of digital silence, 3 samples to 100 ms long, in the middle of a sound, and the server's underruns;
- the settings' music switch: the largest step into and out of each of its silences, against the music's own;
- click to sound: from a click that turns the music back on to the music (every click is stamped as it reaches the
  X server, and every chunk of the recording as it arrives, so both are on one clock).

Usage: tools/bench/soundInRealTime.py BUILD_FOLDER [BUSY] [TURNS]
BUSY busy loops beside it (4), TURNS turns of the music switch off and on (10). Needs Xvfb, xauth, python3-xlib,
pulseaudio and pulseaudio-utils.
"""
import array, os, re, shutil, signal, statistics, subprocess, sys, tempfile, threading, time

from heard import RATE, Heard, underruns



def wait_for(test, seconds=300):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return True
        time.sleep(0.2)
    return False


class Recorder:
    """The sink's monitor, each chunk stamped with the monotonic clock as it arrives."""

    def __init__(self, env):
        self.samples, self.stamps = array.array("f"), []
        self.process = subprocess.Popen(
            ["parec", "--device=heard.monitor", "--raw", "--format=float32le", "--rate=44100", "--channels=2",
             "--latency-msec=5"], stdout=subprocess.PIPE, bufsize=0, env=env)
        self.thread = threading.Thread(target=self.read)
        self.thread.start()

    def read(self):
        pending = b""
        while chunk := self.process.stdout.read(4096):
            now = time.monotonic()
            pending += chunk
            whole = len(pending) // 8 * 8
            self.samples.frombytes(pending[:whole])
            pending = pending[whole:]
            self.stamps.append((now, len(self.samples) // 2))

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        self.process.wait()
        self.thread.join()

    def start_near(self, when):
        """The time of frame 0 as the chunks within two seconds of a moment tell it: a chunk is read just after its
        last frame was made, so the earliest such estimate is the best, and a local one is not thrown off by frames
        that the recorder may have lost before."""
        near = [t - n / RATE for t, n in self.stamps if abs(t - when) < 2] or [t - n / RATE for t, n in self.stamps]
        return min(near)


def main():
    build = os.path.abspath(sys.argv[1])
    busy = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    turns = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    scratch = tempfile.mkdtemp()
    env = dict(os.environ, XDG_RUNTIME_DIR=scratch + "/run", HOME=scratch + "/home", XDG_DATA_HOME=scratch + "/data",
               PULSE_SERVER="unix:" + scratch + "/run/pulse/native", SDL_AUDIODRIVER="pulseaudio")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    os.mkdir(scratch + "/run", 0o700)
    os.mkdir(scratch + "/home")
    started = []
    try:
        display = ":%d" % (200 + os.getpid() % 500)
        open(scratch + "/xauth", "w").close()
        cookie = subprocess.run(["mcookie"], capture_output=True, text=True).stdout.strip()
        subprocess.run(["xauth", "-f", scratch + "/xauth", "add", display, ".", cookie], check=True)
        env.update(DISPLAY=display, XAUTHORITY=scratch + "/xauth")
        started.append(subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-auth", scratch + "/xauth"],
                                        stderr=subprocess.DEVNULL))
        log = scratch + "/server.log"
        started.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-level=debug",
             "--log-target=file:" + log, "--load=module-null-sink sink_name=heard rate=44100 format=float32le",
             "--load=module-native-protocol-unix"], env=env))
        if not wait_for(lambda: subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode == 0):
            sys.exit("the sound server did not start")
        loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(busy)]
        started += loops
        recorder = Recorder(env)
        game_log = open(scratch + "/game.log", "w")
        game = subprocess.Popen(["./kavrel7"], cwd=build, env=env, stdout=game_log, stderr=subprocess.STDOUT)
        started.append(game)
        if not wait_for(lambda: "INTRO END" in open(scratch + "/game.log").read()):
            sys.exit("the intro did not end")

        # Through XTEST, so that the moment the X server has each press is known to a millisecond.
        os.environ.update(DISPLAY=display, XAUTHORITY=scratch + "/xauth")
        from Xlib import X, display as xdisplay
        from Xlib.ext import xtest

        screen = xdisplay.Display()
        clicks = []

        def click(x, y, then, stamp=False):
            xtest.fake_input(screen, X.MotionNotify, x=x, y=y)
            screen.sync()
            time.sleep(0.01)
            xtest.fake_input(screen, X.ButtonPress, 1)
            screen.sync()
            if stamp:
                clicks.append((stamp, time.monotonic()))
            time.sleep(0.01)
            xtest.fake_input(screen, X.ButtonRelease, 1)
            screen.sync()
            time.sleep(then)

        click(1090, 320, 1)  # a language
        click(70, 45, 4)  # back, to the menu and its music
        click(1150, 580, 2.5)  # the settings
        click(862, 260, 1)  # the sounds off, so that the music alone is heard at its switch
        for _ in range(turns):
            click(862, 190, 2.5, stamp="off")  # the music off
            click(862, 190, 2.5, stamp="on")  # and on, from silence
        game.send_signal(signal.SIGTERM)
        game.wait(60)
        time.sleep(1)
        recorder.stop()
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.kill()
                process.wait()

    x = recorder.samples
    heard = Heard(x)
    if heard.first is None:
        sys.exit("nothing was heard")
    level, runs, frames, ms = heard.level, heard.runs, len(heard.level), int(0.001 * RATE)
    dropouts = heard.dropouts()
    print("busy loops: %d; heard %.1f s" % (busy, heard.seconds()))
    print("dropouts: %d, longest %.2f ms; underruns at the server: %d" % (
        len(dropouts), max([(b - a) / RATE * 1000 for a, b in dropouts] or [0]), underruns(log)))
    steps = []
    for a, b in heard.switched():
        # The music's own, once it has come back.
        own = statistics.quantiles([abs(x[j + 2] - x[j]) for j in range(2 * (b + 10 * ms), 2 * (b + 30 * ms))], n=10)[-1]
        steps.append((*heard.steps_at(a, b), own))
    if steps:
        print("music switch: %d silences; largest step into one %.4f, out of one %.4f; the music's own step %.4f" % (
            len(steps), max(s[0] for s in steps), max(s[1] for s in steps), statistics.median(s[2] for s in steps)))
    blocks = [max(level[i:i + ms]) for i in range(0, frames - ms, ms)]
    delays = []
    for what, at in clicks:
        if what != "on":
            continue
        start = recorder.start_near(at)
        block = int(round((at - start) * RATE)) // ms
        base = max(blocks[max(block - 150, 0):block] or [0])
        onset = next((i for i in range(block, min(block + 400, len(blocks))) if blocks[i] > max(0.003, 3 * base)), None)
        if onset is not None:
            delays.append((start + onset * ms / RATE - at) * 1000)
        else:
            print("a click at %.3f s of the recording has no sound within 400 ms; silences: %s" % (block * ms / RATE, [(round(a / RATE, 2), round(b / RATE, 2)) for a, b in runs if b - a > RATE]))
    if delays:
        print("click to sound: median %.0f ms, %.0f to %.0f ms, of %d clicks" % (
            statistics.median(delays), min(delays), max(delays), len(delays)))
    shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
