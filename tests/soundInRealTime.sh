#!/usr/bin/env bash
# Plays in real time, on a sound server with no card, beside four busy cores, and records what the server heard.
# First the mix alone: a track, and 64 sounds started in one frame three times over, judged by the mix's own work for
# each buffer. Then the real game in a window, with its pictures: the menu's music, the settings' music switch turned
# off and on, and a fight. What a busy machine changes is told and not judged: the dropouts heard, the server's
# underruns, the steps into and out of the switch's silences. What it cannot change is judged: the game played, took
# its clicks, fell silent at the switch and came back, and quit as asked.
# Usage: tests/soundInRealTime.sh BUILD_FOLDER
set -euo pipefail
if [[ -z ${KAVREL7_IN_XVFB:-} ]]; then
    KAVREL7_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
build=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
assets=$here/../assets
tools=$here/../tools/bench
scratch=$(mktemp -d)
server= recorder= game= busy=()
finish() {
    local pid
    for pid in "${busy[@]}" $game $recorder $server; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    echo "FAILED: $1" >&2
    [[ ! -f $scratch/log ]] || cat "$scratch/log" >&2
    exit 1
}
# `eventually`, which waits up to five minutes, as a busy machine may be slow.
source "$here/inWindow.sh"

echo "The sound, in real time beside four busy cores"
# A server of its own, which nothing else on the machine plays into, and which a desktop's own does not see.
export XDG_RUNTIME_DIR=$scratch/run HOME=$scratch/home PULSE_SERVER=unix:$scratch/run/pulse/native
unset DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-level=debug --log-target=file:"$scratch/server.log" \
    --load="module-null-sink sink_name=heard rate=44100" --load=module-native-protocol-unix &
server=$!
eventually pactl info >/dev/null 2>&1 || fail "the sound server did not start"

# Records the server from now on into the file given, until `stop_recording`.
record() {
    parec --latency-msec=20 --device=heard.monitor --format=float32le --rate=44100 --channels=2 --raw >"$1" &
    recorder=$!
}
stop_recording() {
    sleep 1
    kill -INT "$recorder"
    wait "$recorder" 2>/dev/null || true
    recorder=
}
for _ in 1 2 3 4; do
    sh -c 'while :; do :; done' &
    busy+=($!)
done

status=0
record "$scratch/mix.raw"
SDL_AUDIODRIVER=pulseaudio "$build/kavrel7-soundcheck" "$assets" || status=$?
stop_recording
((status == 0)) || fail "the mix did not keep up"

# The game's own window fills the screen; the clicks are at its places at 1280x720.
click() {
    xdotool mousemove "$1" "$2" click 1
    sleep "$3"
}
export XDG_DATA_HOME=$scratch/data
: >"$scratch/server.log"
record "$scratch/game.raw"
(cd "$build" && SDL_AUDIODRIVER=pulseaudio exec ./kavrel7) >"$scratch/log" 2>&1 &
game=$!
eventually grep -q 'INTRO END' "$scratch/log" || fail "the intro did not end"
# The first start asks for a language; "back" leads to the menu and its music.
click 1090 320 1
click 70 45 4
click 1150 580 2.5
# With the sounds off, the music alone is heard at its switch.
click 862 260 1
for _ in 1 2 3 4; do
    click 862 190 2.5
    click 862 190 2.5
done
click 862 260 1
click 70 45 3
click 610 315 3
click 210 360 3
click 1150 50 4
xdotool key q
for _ in $(seq 12); do
    click 1028 328 1.2
    click 640 355 0.3
done
kill -TERM "$game"
eventually eval '! kill -0 "$game" 2>/dev/null' || fail "the game did not quit"
wait "$game" || fail "the game ended badly"
game=
stop_recording

python3 - "$scratch/game.raw" "$scratch/server.log" "$tools" <<'PYTHON' || fail "the game was not heard as it was played"
import array, sys
sys.path.insert(0, sys.argv[3])
from heard import Heard, RATE, underruns
heard = Heard(array.array("f", open(sys.argv[1], "rb").read()))
if heard.first is None:
    sys.exit("the server heard nothing")
dropouts = heard.dropouts()
told = ", ".join(f"{(b - a) / RATE * 1000:.1f} ms at {(a - heard.first) / RATE:.1f} s" for a, b in dropouts) or "none"
print(f"heard {heard.seconds():.1f} s; dropouts: {len(dropouts)} ({told})")
print(f"underruns at the server while the game played: {underruns(sys.argv[2])}")
switched = heard.switched()
for a, b in switched:
    into, out = heard.steps_at(a, b)
    print(f"the music switched off at {(a - heard.first) / RATE:.1f} s for {(b - a) / RATE:.1f} s: a step of "
          f"{into:.4f} into the silence and {out:.4f} out of it")
if len(switched) < 4:
    sys.exit(f"the music fell silent {len(switched)} times for four turns of its switch")
PYTHON
