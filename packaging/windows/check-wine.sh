#!/usr/bin/env bash
# Plays the Windows game under wine in a virtual screen as a player would: the intro, a language, the main menu,
# fullscreen left and taken again, a fight to the first kill, a save in the player's AppData, a second start that
# finds it and a mod in the player's AppData while a second copy gives up, a copy of the program alone that says what
# it lacks, and a quit while the leaderboard hangs. The main menu of the second start is
# held against the Linux game's at the same moment, started on a copy of the same save.
# Usage: packaging/windows/check-wine.sh GAME_FOLDER LINUX_GAME
# With KAVREL7_SHOTS set to a folder, a picture of the screen is kept there after every click.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
folder=$(readlink -f "$1")
linux=$(readlink -f "$2")
if [[ -z ${KAVREL7_IN_XVFB:-} ]]; then
    KAVREL7_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$folder" "$linux"
fi

scratch=$(mktemp -d)
game=
kept=
hung=
trap '[[ -z $game ]] || kill "$game" 2>/dev/null; [[ -z $hung ]] || kill "$hung"; wineserver -k 2>/dev/null || true
      [[ -n $kept ]] || rm -rf "$scratch"' EXIT
# A player whose name is not in the ANSI code page: every path the game takes passes through the folder.
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" USER="Łucja Jürgenić" \
    LOGNAME="Łucja Jürgenić"
# The leaderboard is not asked; a server that does not answer is the game's business, not this check's.
export KAVREL7_SERVER=http://127.0.0.1:9
cd "$scratch"

fail() {
    kept=1
    echo "FAILED: $1" >&2
    [[ ! -f log ]] || grep -v '^ALSA lib' log | cut -c1-200 | tail -n 30 >&2
    exit 1
}

# Asked often, so that two games are caught at nearly the same moment after their intros.
eventually() {
    for _ in $(seq 1200); do
        "$@" && return
        sleep 0.1
    done
    return 1
}

# The window fills the 1920×1080 screen, and the game draws a 1280×720 canvas into it.
click() {
    xdotool mousemove $(($1 * 3 / 2)) $(($2 * 3 / 2)) sleep 0.1 click 1
    sleep 0.3
    if [[ -n ${KAVREL7_SHOTS:-} ]]; then
        shots=$((${shots:-0} + 1))
        screenshot "$KAVREL7_SHOTS/step$shots.png"
    fi
}

saves() { grep -c '^saving game' log || true; }
has_said() { grep -q "$1" log; }
has_saved() { (($(saves) >= $1)); }
has_ended() { ! kill -0 "$game" 2>/dev/null; }

screenshot() {
    # The pointer lights up what it is over.
    xdotool mousemove 1919 1079
    xwd -root -silent >screen.xwd
    "$here/xwdToPng.py" screen.xwd "$1"
}

start() {
    "$@" >log 2>&1 &
    game=$!
}

# The window of that name exactly: xdotool's search pays no heed to case.
window_named() {
    xdotool search --name "^$1\$" | while read -r found; do
        [[ $(xdotool getwindowname "$found") != "$1" ]] || echo "$found"
    done | head -n 1
}

quit() {
    # As a player closes the window: the window is asked to close, and the game hears it as a request to quit. Asked
    # through wine rather than by keys, which need a focus that wine may not have taken back from a message box.
    for _ in 1 2 3; do
        [[ -n $(window_named Kavrel7) ]] || break
        wine taskkill /im kavrel7.exe >/dev/null 2>&1 || true
        for _ in $(seq 30); do
            has_ended && break 2
            sleep 0.1
        done
    done
    eventually has_ended || fail "the game did not quit"
    wait "$game" || fail "the game ended badly"
    game=
}

wineboot --init >/dev/null 2>&1
appdata=$WINEPREFIX/drive_c/users/$USER/AppData/Roaming
[[ -d $appdata ]] || fail "wine made no AppData for $USER"
save=$appdata/kavrel7/datafile.lua
# Windows' own form of the save folder, as its messages show it.
saves_shown="C:\\users\\$USER\\AppData\\Roaming\\kavrel7"

echo "  the intro, a language and the main menu"
start wine "$folder/kavrel7.exe"
eventually has_said 'INTRO END' || fail "the intro did not end"
click 450 320
eventually has_saved 2 || fail "a click on a flag did not save"
sleep 2
click 60 40
sleep 2

echo "  fullscreen is left and taken again"
window=$(window_named Kavrel7)
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
is_size() { [[ $(size) == "$1" ]]; }
is_size 1920x1080 || fail "the game does not fill the screen but $(size)"
click 1150 580
sleep 1
click 860 330
eventually is_size 1280x720 || fail "leaving fullscreen left a window of $(size)"
xdotool mousemove --window "$window" 860 330 sleep 0.1 click 1
eventually is_size 1920x1080 || fail "taking fullscreen again made a window of $(size)"
# The game fits its canvas to the screen again a moment after the window has grown, and a click in that moment may go
# astray; a second "back" on the main menu does nothing.
sleep 1
click 60 40
sleep 1.5
click 60 40

echo "  a fight to the first kill"
sleep 2
click 630 315
sleep 2
click 210 365
sleep 2
# The kills so far, as the save holds them.
kills() {
    /usr/bin/python3 - "$save" <<'END'
import re, sys
try:
    text = bytes.fromhex(open(sys.argv[1]).read().strip()[1:]).decode()
    print(re.search(r'\["totalEnemyCounter"\] = (\d+)', text).group(1))
except (OSError, ValueError, AttributeError):
    print(0)
END
}

# Starts a run from the base, and waits for its first enemy.
set_off() {
    click 1150 45
    sleep 1.5
    click 1150 45
    sleep 4
}

# The assistant's tips come first, then each strike at the enemy's place is answered, until one side falls. The end
# of a run saves, and so may a purchase on the way. A strike may miss, so a run may end without a kill: then the next
# one sets off from the base.
seen=$(saves)
set_off
for _ in $(seq 300); do
    click 1028 328
    sleep 0.8
    (($(saves) > seen)) || continue
    seen=$(saves)
    (($(kills) == 0)) || break
    sleep 4
    set_off
done
(($(kills) >= 1)) || fail "no kill was saved"
quit

echo "  a second start finds the save, and a mod in the player's AppData"
# A mod of the player's own, whose script loads its picture, switched on as the console's "modloader" does.
mod=$appdata/kavrel7/mods/wasp
mkdir -p "$mod/resource" "$mod/scripts"
cp "$folder/mods/basketball/resource/bullet.png" "$mod/resource/wasp.png"
printf 'name: wasp\ntitle: Wasp\ntexture: wasp.png\nhealth: 5\n' >"$mod/wasp.kavrel"
printf 'local sting = loadImage("mods/wasp/resource/wasp.png")\nprint("the wasp is ready")\n' >"$mod/scripts/wasp.lua"
/usr/bin/python3 - "$save" <<'END'
import sys
path = sys.argv[1]
content = open(path).read().strip()
text = bytes.fromhex(content[1:]).decode()
assert '["isModLoader"] = false' in text, "the save does not say whether mods are on"
text = text.replace('["isModLoader"] = false', '["isModLoader"] = true')
open(path, "w").write(content[0] + text.encode().hex().upper())
END
start wine "$folder/kavrel7.exe"
eventually has_said 'INTRO END' || fail "the second start did not end its intro"
! has_saved 1 || fail "the second start made a new save"
has_said 'Loaded mod:.wasp/wasp.kavrel' || fail "the mod in the player's AppData was not found"
has_said 'the wasp is ready' || fail "the mod in the player's AppData did not load"
! has_said 'cannot load' || fail "a file of the game or its mods did not load"
sleep 2.6
for shot in 0 1 2 3 4; do screenshot windows$shot.png; done

echo "  a second copy meanwhile says that the saves are taken"
wine "$folder/kavrel7.exe" >copy.log 2>&1 &
copy=$!
# Its message box has the name of the game in small letters, the game's window in capitals.
has_box() { [[ -n $(window_named kavrel7) ]]; }
# A message box is named a moment before it is shown and can take the focus; Return then closes it.
focus_box() { xdotool windowfocus --sync "$(window_named kavrel7)" 2>/dev/null; }
answer_box() {
    eventually focus_box || fail "the message box took no focus"
    xdotool key Return
}
eventually has_box || fail "the second copy showed no message"
answer_box
if wait "$copy"; then fail "the second copy did not give up"; fi
grep -qF "already running on the saves in $saves_shown" copy.log || fail "the second copy did not say why, in Windows' words"
quit

echo "  the program alone, copied out of its folder, says that the whole zip is needed"
alone=$WINEPREFIX/drive_c/users/$USER/Desktop
mkdir -p "$alone"
cp "$folder/kavrel7.exe" "$alone/"
wine "$alone/kavrel7.exe" >alone.log 2>&1 &
copy=$!
eventually has_box || fail "the program alone showed no message"
answer_box
if wait "$copy"; then fail "the program alone did not give up"; fi
grep -qF "cannot find the folder \"assets\" in C:\\users\\$USER\\Desktop: unpack the whole zip" alone.log ||
    fail "the program alone did not say what it lacks: $(cat alone.log)"

echo "  a third start quits while the leaderboard hangs"
# A leaderboard that takes the request and never answers.
/usr/bin/python3 -c 'import socket
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)
held = []
while True:
    held.append(listener.accept())
    print("asked", flush=True)' >leaderboard &
hung=$!
eventually test -s leaderboard || fail "no leaderboard to hang"
KAVREL7_SERVER=http://127.0.0.1:$(head -n 1 leaderboard) start wine "$folder/kavrel7.exe"
eventually grep -q asked leaderboard || fail "the leaderboard was not asked"
asked=$(date +%s%N)
# It asks while it starts, so the window is waited for, and quit during the intro.
has_window() { [[ -n $(window_named Kavrel7) ]]; }
eventually has_window || fail "the third start showed no window"
sleep 1
xdotool mousemove 960 540
quit
took=$((($(date +%s%N) - asked) / 1000000))
echo "    it ended $took ms after it asked"
# The request would wait 10 s for its answer.
((took < 9000)) || fail "quitting waited for the leaderboard"

echo "  its main menu looks as on Linux"
mkdir -p linux/kavrel7
cp "$save" linux/kavrel7/
XDG_DATA_HOME=$scratch/linux start "$linux"
eventually has_said 'INTRO END' || fail "the Linux game did not end its intro"
# A few pictures around the moment on either side, of which the nearest pair counts: the two clocks run a little apart.
sleep 2.4
for shot in 0 1 2 3 4 5 6 7 8 9; do screenshot linux$shot.png; done
kill "$game"
wait "$game" || true
game=
/usr/bin/python3 - windows?.png linux?.png <<'END' || fail "the main menus differ; both are in $scratch"
import sys
from PIL import Image, ImageChops


def differing(first, second, scale):
    size = (first.width // scale, first.height // scale)
    difference = ImageChops.difference(first.resize(size, Image.BOX), second.resize(size, Image.BOX))
    return sum(difference.convert("L").point(lambda level: 255 if level > 24 else 0).histogram()[255:]) / (
        size[0] * size[1])


shots = {name: Image.open(name).convert("RGB") for name in sys.argv[1:]}
pairs = [(shots[a], shots[b]) for a in shots if a.startswith("windows") for b in shots if b.startswith("linux")]
windows, linux = min(pairs, key=lambda pair: differing(*pair, 1))
exact, coarse = differing(windows, linux, 1), differing(windows, linux, 8)
print(f"    {100 * exact:.2f}% of the pixels differ, {100 * coarse:.2f}% of the 8×8 squares")
# The backdrop scrolls and the drone hovers, so edges that moved a pixel or two between the moments differ. A missing
# or misplaced picture, a wrong colour or another font differ in whole squares.
sys.exit(coarse > 0.01)
END
echo "  the Windows game plays under wine"
