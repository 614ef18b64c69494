#!/usr/bin/env bash
# Plays the Windows game under wine in a virtual screen. First the driver, built for Windows, plays the same commands as
# the Linux driver on the simulated clock: a language with letters of its own, the menus, the console and a fight to
# the first kill, saved in the player's AppData. Every picture, state and save must be the same as on Linux. Then the
# game as a player starts it: the intro, a language, the main menu with its sound, fullscreen left and taken again, a
# second start that finds the save and a mod in the player's AppData while a second copy gives up, a copy of the
# program alone that says what it lacks, and a quit while the leaderboard hangs. Each step waits for what the game
# shows or says, and never for a time, so that a busy machine only makes the check slower.
# Usage: packaging/windows/check-wine.sh GAME_FOLDER WINDOWS_DRIVER LINUX_DRIVER
# With KAVREL7_SHOTS set to a folder, a picture of the screen is kept there after every click.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
folder=$(readlink -f "$1")
windows_driver=$(readlink -f "$2")
linux_driver=$(readlink -f "$3")
if [[ -z ${KAVREL7_IN_XVFB:-} ]]; then
    KAVREL7_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$folder" "$windows_driver" "$linux_driver"
fi

scratch=$(mktemp -d)
game=
kept=
hung=
trap '[[ -z $game ]] || kill "$game" 2>/dev/null; [[ -z $hung ]] || kill "$hung"; wineserver -k 2>/dev/null || true
      [[ -n $kept ]] || rm -rf "$scratch"' EXIT
# A player whose name is not in the ANSI code page: every path the game takes passes through the folder. Wine links
# the profile's Desktop and documents to the home folder, which is one of the check's own.
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" USER="Łucja Jürgenić" \
    LOGNAME="Łucja Jürgenić" HOME=$scratch/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
mkdir -p "$HOME"
# The leaderboard is not asked; a server that does not answer is the game's business, not this check's.
export KAVREL7_SERVER=http://127.0.0.1:9
cd "$scratch"

fail() {
    kept=1
    echo "FAILED: $1" >&2
    [[ ! -f log ]] || grep -v '^ALSA lib' log | cut -c1-200 | tail -n 30 >&2
    echo "What the check made is in $scratch" >&2
    exit 1
}

# Runs the command until it succeeds. The bound only keeps a broken game from hanging the check.
eventually() {
    for _ in $(seq 3000); do
        "$@" && return
        sleep 0.1
    done
    return 1
}

# The window fills the 1920×1080 screen, and the game draws a 1280×720 canvas into it.
click() {
    xdotool mousemove $(($1 * 3 / 2)) $(($2 * 3 / 2)) click 1
    if [[ -n ${KAVREL7_SHOTS:-} ]]; then
        shots=$((${shots:-0} + 1))
        xwd -root -silent >screen.xwd
        "$here/xwdToPng.py" screen.xwd "$KAVREL7_SHOTS/step$shots.png"
    fi
}

saves() { grep -c '^saving game' log || true; }
has_said() { grep -q "$1" log; }
has_saved() { (($(saves) >= $1)); }
has_ended() { ! kill -0 "$game" 2>/dev/null; }

# Whether the screen, or the rectangle X,Y,WIDTH,HEIGHT of it, shows what the driver's pictures of NAME show, in all
# that holds still in them.
shows() {
    # The pointer lights up what it is over.
    xdotool mousemove 1919 1079
    xwd -root -silent >screen.xwd
    "$here/showsScreen.py" screen.xwd "${2:-0,0,1920,1080}" windows/"$1"?.png
}

start() {
    "$@" >log 2>&1 &
    game=$!
}

# The window of that name exactly: xdotool's search pays no heed to case.
window_named() {
    # A window may go while it is looked at, which the X server tells as an error that is no fault of the game's.
    xdotool search --name "^$1\$" 2>/dev/null | while read -r found; do
        [[ $(xdotool getwindowname "$found" 2>/dev/null) != "$1" ]] || echo "$found"
    done | head -n 1
}

# As a player closes the window: the window is asked to close, and the game hears it as a request to quit. Asked
# through wine rather than by keys, which need a focus that wine may not have taken back from a message box. When the
# first request reached the window is kept in `quit_asked`.
quit() {
    quit_asked=
    local waited=0
    while ! has_ended; do
        # Asked again and again until the window takes it, and then every five seconds in case it is lost.
        if ((waited % 50 == 0)) || [[ -z $quit_asked ]]; then
            if [[ -n $(window_named Kavrel7) ]] && wine taskkill /im kavrel7.exe >/dev/null 2>&1; then
                quit_asked=${quit_asked:-$(date +%s%N)}
            fi
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    # On a busy machine wine may end a game that quits with SIGKILL, once the game has let go of its window, rather
    # than with its status. A crash says so in the log.
    local status=0
    wait "$game" || status=$?
    game=
    ((status == 0 || status == 128 + 9)) || fail "the game ended badly, with status $status"
    ! grep -q 'Unhandled' log || fail "the game crashed"
}

# Prints the commands that both drivers play, with four pictures of each screen that the game is held against, spread
# over ten seconds, so that what scrolls or bobs has moved between them.
plays() {
    pictures() { printf 'state\nshot %s0.png\nwait 2.5\nshot %s1.png\nwait 3.5\nshot %s2.png\nwait 3.5\nshot %s3.png\n' \
        "$1" "$1" "$1" "$1"; }
    printf 'wait 8\n'
    pictures langselect
    # Ukrainian, with letters of its own, and its main menu, settings and console.
    printf 'click 195 320\nwait 2\nstate\nshot ukrainian.png\nclick 60 40\nwait 3\n'
    pictures mainmenu
    printf 'click 1150 580\nwait 2\n'
    pictures settings
    printf 'key escape\nwait 1\ntype help\nkey return\nwait 1\nstate\nshot console.png\nkey escape\nwait 1\n'
    # A character, its upgrades and a run: the assistant's tips come first, then each strike at the enemy is
    # answered, until one side falls; the end of the run saves.
    printf 'click 60 40\nwait 2\nclick 630 315\nwait 2\nstate\nshot characters.png\nclick 210 365\nwait 2\n'
    printf 'state\nshot upgrades.png\nclick 1150 45\nwait 1.5\nclick 1150 45\nwait 4\nstate\nshot battle.png\n'
    for _ in $(seq 60); do printf 'click 1028 328\nwait 0.8\n'; done
    printf 'state\nshot run.png\n'
}

# The kills so far, as the save holds them.
kills() {
    /usr/bin/python3 - "$1" <<'END'
import re, sys
try:
    text = bytes.fromhex(open(sys.argv[1]).read().strip()[1:]).decode()
    print(re.search(r'\["totalEnemyCounter"\] = (\d+)', text).group(1))
except (OSError, ValueError, AttributeError):
    print(0)
END
}

wineboot --init >/dev/null 2>&1
appdata=$WINEPREFIX/drive_c/users/$USER/AppData/Roaming
[[ -d $appdata ]] || fail "wine made no AppData for $USER"
save=$appdata/kavrel7/datafile.lua
# Windows' own form of the save folder, as its messages show it.
saves_shown="C:\\users\\$USER\\AppData\\Roaming\\kavrel7"

echo "  the driver plays as on Linux: the menus in Ukrainian, the console and a run to the first kill"
mkdir windows linux
plays >commands
(cd linux && XDG_DATA_HOME=$scratch/linux-data "$linux_driver" <../commands >../linux.log 2>&1) ||
    fail "the Linux driver failed: $(tail -n 3 linux.log)"
(cd windows && wine "$windows_driver" <../commands >../windows.log 2>&1) ||
    fail "the Windows driver failed: $(tail -n 3 windows.log)"
# What the game says may come in another order, as the leaderboard's thread has it; the states may not.
grep '^state ' linux.log | tr -d '\r' >linux.states
grep '^state ' windows.log | tr -d '\r' >windows.states
[[ -s linux.states ]] || fail "the Linux driver told no state"
diff linux.states windows.states >/dev/null || fail "the states differ: $(diff linux.states windows.states | head -c 600)"
(($(kills "$save") >= 1)) || fail "no kill was saved in the player's AppData"
cmp -s "$save" linux-data/kavrel7/datafile.lua || fail "the two saves differ"
/usr/bin/python3 - linux windows "$(wc -l <linux.states)" <<'END' || fail "the pictures differ; both are in $scratch"
import os, sys
from PIL import Image, ImageChops

names = sorted(os.listdir(sys.argv[1]))
if names != sorted(os.listdir(sys.argv[2])):
    sys.exit("the drivers took other pictures")
differing = []
for name in names:
    first, second = (Image.open(os.path.join(folder, name)).convert("RGBA") for folder in sys.argv[1:3])
    if first.size != second.size:
        differing.append(f"{name} in its size")
    elif box := ImageChops.difference(first, second).getbbox():
        differing.append(f"{name} in {box}")
print(f"    {len(names) - len(differing)} of {len(names)} pictures the same to the pixel, and {sys.argv[3]} states")
sys.exit(f"these differ: {', '.join(differing)}" if differing else 0)
END
rm -r "$appdata/kavrel7"

echo "  the intro, a language and the main menu, with sound"
# SDL's disk driver writes what the game plays into a file: without a sound device, the game would not even load
# libsndfile-1.dll.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw start wine "$folder/kavrel7.exe"
eventually has_said 'INTRO END' || fail "the intro did not end"
eventually shows langselect || fail "the intro did not lead to the choice of language"
click 195 320
eventually has_saved 2 || fail "a click on a flag did not save"
click 60 40
eventually shows mainmenu || fail "the main menu did not show after the choice of language"

echo "  fullscreen is left and taken again"
window=$(window_named Kavrel7)
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
is_size() { [[ $(size) == "$1" ]]; }
# The window's place and size, as shows() takes them.
place() {
    xdotool getwindowgeometry "$window" |
        sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1,\2/p; s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1,\2/p' | paste -sd,
}
is_size 1920x1080 || fail "the game does not fill the screen but $(size)"
click 1150 580
eventually shows settings || fail "the cog did not open the settings"
click 860 330
eventually is_size 1280x720 || fail "leaving fullscreen left a window of $(size)"
# The canvas is fitted to the window a moment after it has shrunk.
shows_in_window() { shows settings "$(place)"; }
eventually shows_in_window || fail "the settings did not fill the window"
xdotool mousemove --window "$window" 860 330 click 1
eventually is_size 1920x1080 || fail "taking fullscreen again made a window of $(size)"
# The canvas is fitted to the screen again a moment after the window has grown.
eventually shows settings || fail "the settings did not fill the screen again"
click 60 40
eventually shows mainmenu || fail "back did not lead to the main menu"
quit
! has_said 'no sound device' || fail "the game found no sound device in SDL's disk driver"
python3 "$here/../soundPlayed.py" sound.raw || fail "the game played no sound"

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
eventually shows mainmenu || fail "the second start did not lead to the main menu in the saved language"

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
# A leaderboard that takes the request and never answers. It tells when it was asked.
/usr/bin/python3 -c 'import socket, time
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)
held = []
while True:
    held.append(listener.accept())
    print("asked", time.time_ns(), flush=True)' >leaderboard &
hung=$!
eventually test -s leaderboard || fail "no leaderboard to hang"
# The request gives up after 10 s, and a game that waited for it would end then, whenever it was asked to quit. So the
# quit must come well before that to tell the two apart; on a machine too busy for that, the game is started again.
asks() { grep -c '^asked' leaderboard || true; }
for try in 1 2 3 4 5; do
    before=$(asks)
    has_been_asked() { (($(asks) > before)); }
    KAVREL7_SERVER=http://127.0.0.1:$(head -n 1 leaderboard) start wine "$folder/kavrel7.exe"
    eventually has_been_asked || fail "the leaderboard was not asked"
    asked=$(sed -n 's/^asked //p' leaderboard | sed -n "$((before + 1))p")
    quit
    ended=$(date +%s%N)
    [[ -n $quit_asked ]] || fail "the game ended before it was asked to quit"
    late=$(((quit_asked - asked) / 1000000)) took=$(((ended - asked) / 1000000))
    ((late >= 5000)) || break
    echo "    the quit came $late ms after the game asked, too late to tell; again"
done
((late < 5000)) || fail "the machine was too busy to ask the game to quit within 5 s of its start, five times"
echo "    asked to quit $late ms after it asked, it ended $took ms after it asked"
((took < 10000)) || fail "quitting waited for the leaderboard"
echo "  the Windows game plays under wine"
