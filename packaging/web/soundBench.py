#!/usr/bin/env python3
"""Plays the web game in real time as a player would, in Chromium with a window (in a virtual screen of its own) and its
sound going to a sound server of its own that has no card, and tells what a listener would have heard as wrong: clicks,
dropouts, and how long after a click its sound came. A benchmark: its figures depend on the machine and on how busy it
is, so it judges nothing.

Usage: packaging/web/soundBench.py [--busy N] [--keep DIR] [--desktop BUILD] [FOLDER]
  FOLDER     the web game's folder (dist/kavrel7-1.1-web, built by packaging/web/build.sh)
  --busy     so many busy loops beside the browser while it plays
  --keep     leaves the recording there (DIR/heard.f32, float32 stereo at 44.1 kHz, and DIR/clicks.txt)
  --desktop  plays the desktop game of that build folder the same way instead, to hear both alike

The play: a language at the first click, the menu, the settings' switches, a character, and a fight of strikes, at the
game's own positions on a 1280x720 screen. A click's time is when the virtual screen had it, and a sample's time is when
the recorder was given it, less what it still held."""
import argparse, functools, http.server, os, random, shutil, signal, subprocess, sys, tempfile, threading, time
import numpy as np

RATE = 44100
here = os.path.dirname(os.path.abspath(__file__))

# (seconds to wait first, what) where what is ("click", x, y) or ("key", name) or ("mark", text).
PLAY = [(14, ("click", 1095, 320)), (2, ("click", 70, 45)), (6, ("click", 1150, 580)), (2.5, ("click", 862, 260))]
PLAY += [(2.5, ("click", 862, 190))] * 4 + [(1.5, ("click", 862, 470))] * 8 + [(2, ("click", 70, 45))]
PLAY += [(3, ("click", 610, 315)), (3, ("click", 210, 360)), (3, ("click", 1150, 50)), (4, ("key", "q"))]
PLAY += [(1, ("click", 640, 480))] * 3
PLAY += [(1.2, ("click", 1028, 328)), (0.3, ("key", "q")), (0.3, ("click", 640, 355))] * 25 + [(4, ("mark", "end"))]


def find_chromium():
    for name in (os.environ.get("KAVREL7_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    sys.exit("no Chromium was found on PATH; name one in KAVREL7_CHROMIUM")


def wait_for(test, seconds, what):
    for _ in range(int(seconds * 10)):
        if test():
            return
        time.sleep(0.1)
    sys.exit("gave up waiting for " + what)


class Recorder(threading.Thread):
    """The sink's monitor, each chunk stamped with the monotonic clock when it came."""

    def __init__(self, env):
        super().__init__()
        self.process = subprocess.Popen(["parec", "-d", "heard.monitor", "--raw", "--format=float32le", "--rate=44100",
                                         "--channels=2", "--latency-msec=5"], stdout=subprocess.PIPE, env=env, bufsize=0)
        self.chunks, self.stamps = [], []

    def run(self):
        frames = 0
        while chunk := self.process.stdout.read(4096):
            self.chunks.append(chunk)
            frames += len(chunk) // 8
            self.stamps.append((time.monotonic(), frames))

    def samples(self):
        data = b"".join(self.chunks)
        return np.frombuffer(data[:len(data) // 8 * 8], dtype="<f4").reshape(-1, 2).astype(np.float64)

    def time_of_frame_zero(self):
        # A chunk comes just after its last frame was made; the earliest such estimate is the best.
        return min(t - frames / RATE for t, frames in self.stamps)


def clicks(x, jump=0.05, ratio=8, ms=5):
    """Sample-to-sample jumps over `jump` where the 5 ms around moved by under an eighth of it: a step that the sound
    itself does not make."""
    found, n = [], int(ms / 1000 * RATE)
    for channel in range(2):
        d = np.abs(np.diff(x[:, channel]))
        for i in np.nonzero(d > jump)[0]:
            around = np.concatenate([d[max(0, i - n):i], d[i + 1:i + 1 + n]])
            if len(around) and np.percentile(around, 90) < d[i] / ratio:
                found.append((i + 1) / RATE)
    merged = []
    for t in sorted(found):
        if not merged or t - merged[-1] > 0.003:
            merged.append(t)
    return merged


def dropouts(x, least=3, ms=2, level=0.005, most_ms=100):
    """Runs of exact zeros in both channels, from 3 samples to 100 ms, with sound on both sides: the sink was given
    nothing in the middle of a sound. Longer ones are meant."""
    zero = np.abs(x).max(axis=1) == 0
    d = np.diff(np.concatenate([[0], zero.astype(np.int8), [0]]))
    n, found = int(ms / 1000 * RATE), []
    for s, e in zip(np.nonzero(d == 1)[0], np.nonzero(d == -1)[0]):
        if e - s < least or (e - s) / RATE * 1000 > most_ms or s < n or e + n > len(x):
            continue
        if np.abs(x[s - n:s]).max() > level and np.abs(x[e:e + n]).max() > level:
            found.append(((s / RATE), (e - s) / RATE * 1000))
    return found


def onsets(x, t0, presses, floor=0.003):
    """For each click that comes in a quiet moment, the time to the first 1 ms block that passes the floor and three
    times the loudest block of the 150 ms before it, with the click's place."""
    block = int(0.001 * RATE)
    env = np.abs(x[:len(x) // block * block]).max(axis=1).reshape(-1, block).max(axis=1)
    delays = []
    for at, where in presses:
        i = int((at - t0) * RATE / block)
        if i < 150 or i + 400 > len(env):
            continue
        hit = np.nonzero(env[i:i + 400] > max(floor, 3 * env[i - 150:i].max()))[0]
        if len(hit):
            delays.append((((i + hit[0]) * block / RATE + t0 - at) * 1000, where))
    return delays


def main():
    options = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    options.add_argument("folder", nargs="?", default=os.path.join(here, "..", "..", "dist", "kavrel7-1.1-web"))
    options.add_argument("--busy", type=int, default=0)
    options.add_argument("--keep")
    options.add_argument("--desktop")
    given = options.parse_args()
    folder = os.path.abspath(given.folder)
    if given.desktop:
        game = os.path.join(os.path.abspath(given.desktop), "kavrel7")
        if not os.access(game, os.X_OK):
            sys.exit(given.desktop + " holds no game: build it with cmake --preset release")
    elif not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(folder + " holds no web game: build it with packaging/web/build.sh")
    from Xlib import X, XK, display as xdisplay
    from Xlib.ext import xtest

    scratch = tempfile.mkdtemp(prefix="kavrel7-sound-")
    started = []

    def start(command, **more):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **more)
        started.append(process)
        return process

    try:
        env = dict(os.environ, HOME=os.path.join(scratch, "home"), XDG_RUNTIME_DIR=os.path.join(scratch, "run"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        for name in ("home", "run"):
            os.makedirs(os.path.join(scratch, name), mode=0o700)
        # A sound server of its own, which nothing else plays into.
        socket = os.path.join(scratch, "run", "sound")
        env["PULSE_SERVER"] = "unix:" + socket
        start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
               "--load=module-null-sink sink_name=heard rate=44100 format=float32le",
               "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket], env=env)
        wait_for(lambda: subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode == 0, 30,
                 "the sound server")
        # A virtual screen of its own, on a number that no other screen of the machine holds.
        cookie = os.path.join(scratch, "xauth")
        number = None
        for attempt in range(50):
            tried = str(random.randrange(200, 1000))
            if os.path.exists("/tmp/.X%s-lock" % tried):
                continue
            subprocess.run(["xauth", "-f", cookie, "add", ":" + tried, ".", os.urandom(16).hex()], check=True,
                           capture_output=True)
            screen = start(["Xvfb", ":" + tried, "-screen", "0", "1280x720x24", "-auth", cookie, "-nolisten", "tcp"])
            for _ in range(100):
                if screen.poll() is not None or os.path.exists("/tmp/.X11-unix/X" + tried):
                    break
                time.sleep(0.1)
            if screen.poll() is None:
                number = tried
                break
        if number is None:
            sys.exit("no virtual screen could be started")
        env.update(DISPLAY=":" + number, XAUTHORITY=cookie)

        # The page, from its folder, as a static host serves it.
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(Quiet, directory=folder)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()

        recorder = Recorder(env)
        recorder.start()
        flags = ["--user-data-dir=" + os.path.join(scratch, "profile"), "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                 "--window-position=0,0", "--window-size=1280,720", "--kiosk", "--noerrdialogs",
                 "--password-store=basic"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to start for root.
        if given.desktop:
            # Its saves in the scratch folder, so that it starts as new, as the browser's fresh profile does.
            browser = start([game], env=dict(env, XDG_DATA_HOME=os.path.join(scratch, "data"),
                                             SDL_AUDIODRIVER="pulseaudio"))
        else:
            browser = start([find_chromium(), *flags, "http://127.0.0.1:%d/" % server.server_address[1]], env=env)

        os.environ.update(DISPLAY=env["DISPLAY"], XAUTHORITY=cookie)
        screen = xdisplay.Display()

        def sent():
            screen.sync()
            return time.monotonic()

        busy = [start(["sh", "-c", "while :; do :; done"]) for _ in range(given.busy)]
        presses = []
        for wait, (kind, *what) in PLAY:
            time.sleep(wait)
            if kind == "click":
                xtest.fake_input(screen, X.MotionNotify, x=what[0], y=what[1])
                sent()
                time.sleep(0.01)
                xtest.fake_input(screen, X.ButtonPress, 1)
                presses.append((sent(), "%d %d" % tuple(what)))
                time.sleep(0.01)
                xtest.fake_input(screen, X.ButtonRelease, 1)
                sent()
            elif kind == "key":
                code = screen.keysym_to_keycode(XK.string_to_keysym(what[0]))
                xtest.fake_input(screen, X.KeyPress, code)
                sent()
                time.sleep(0.01)
                xtest.fake_input(screen, X.KeyRelease, code)
                sent()
        for process in busy:
            process.kill()
        browser.terminate()
        browser.wait(10)
        time.sleep(0.5)
        recorder.process.send_signal(signal.SIGINT)
        recorder.process.wait(10)
        recorder.join()
        server.shutdown()

        x, t0 = recorder.samples(), recorder.time_of_frame_zero()
        loud = np.nonzero(np.abs(x).max(axis=1) > 0)[0]
        if not len(loud):
            sys.exit("nothing was heard")
        # From the first click, the one that lets the page's sound start, to the last sound.
        first = max(loud[0], int((presses[0][0] - t0) * RATE))
        heard = x[first:loud[-1] + 1]
        found, gaps = clicks(heard), dropouts(heard)
        delays = onsets(x, t0, presses[1:])
        print("heard %.1f s from the first click, beside %d busy loops" % (len(heard) / RATE, given.busy))
        print("clicks: %d" % len(found))
        print("dropouts: %d, longest %.1f ms, %.1f ms in all" % (len(gaps), max([g[1] for g in gaps] or [0]),
                                                                sum(g[1] for g in gaps)))
        if delays:
            ms = [delay for delay, where in delays]
            print("click to sound: median %.0f ms, from %.0f to %.0f ms, of %d clicks (%s)" %
                  (np.median(ms), min(ms), max(ms), len(ms), ", ".join("%.0f at %s" % d for d in delays)))
        if given.keep:
            os.makedirs(given.keep, exist_ok=True)
            heard.astype("<f4").tofile(os.path.join(given.keep, "heard.f32"))
            with open(os.path.join(given.keep, "clicks.txt"), "w") as out:
                out.writelines("click at %.3f s\n" % t for t in found)
                out.writelines("dropout at %.3f s, %.1f ms\n" % g for g in gaps)
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
