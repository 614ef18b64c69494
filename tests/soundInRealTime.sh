#!/usr/bin/env bash
# Plays the mix in real time, on a sound server with no card, beside three busy cores, and records what the server
# heard: 64 sounds started in one frame must leave no gap. The recording's silences and steps are told; whether the
# mix kept up is judged by the mix's own work for each buffer, which a slow or busy machine does not make fail.
# Usage: tests/soundInRealTime.sh BUILD_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
assets=$(dirname "$(readlink -f "$0")")/../assets
scratch=$(mktemp -d)
server= recorder= busy=()
finish() {
    local pid
    for pid in "${busy[@]}" $recorder $server; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT

echo "The sound, in real time beside three busy cores"
# A server of its own, which nothing else on the machine plays into, and which a desktop's own does not see.
export XDG_RUNTIME_DIR=$scratch/run HOME=$scratch/home PULSE_SERVER=unix:$scratch/run/pulse/native
unset DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$scratch/server.log" \
    --load="module-null-sink sink_name=heard rate=44100" --load=module-native-protocol-unix &
server=$!
for _ in $(seq 600); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null || { cat "$scratch/server.log" >&2; exit 1; }

parec --latency-msec=20 --device=heard.monitor --format=float32le --rate=44100 --channels=2 --raw \
    >"$scratch/heard.raw" &
recorder=$!
for _ in 1 2 3; do
    sh -c 'while :; do :; done' &
    busy+=($!)
done

status=0
SDL_AUDIODRIVER=pulseaudio "$build/kavrel7-soundcheck" "$assets" || status=$?
sleep 1
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=

python3 - "$scratch/heard.raw" <<'PYTHON'
import array, sys
samples = array.array("f", open(sys.argv[1], "rb").read())
frames = len(samples) // 2
silent = [not samples[2 * i] and not samples[2 * i + 1] for i in range(frames)]
sounding = [i for i in range(frames) if not silent[i]]
if not sounding:
    sys.exit("the server heard nothing")
first, last = sounding[0], sounding[-1]
# Runs of digital silence of a millisecond or more, each with the jump that ends it.
gaps, run = [], 0
for i in range(first, last + 1):
    if silent[i]:
        run += 1
        continue
    if run >= 44:
        gaps.append((run / 44.1, max(abs(samples[2 * i]), abs(samples[2 * i + 1])), (i - first) / 44100))
    run = 0
told = ", ".join(f"{ms:.1f} ms at {at:.2f} s ending in a step of {step:.3f}" for ms, step, at in gaps) or "none"
print(f"heard {(last - first) / 44100:.1f} s of {frames / 44100:.1f} s; silences within it: {told}")
PYTHON
exit "$status"
