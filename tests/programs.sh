#!/usr/bin/env bash
# Tries the built programs as a player would: the installed game in a real window, and the driver.
# Usage: tests/programs.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/inWindow.sh"
source "$(dirname "$(readlink -f "$0")")/../tools/setup.sh"
build=$(readlink -f "$1")
# The server keeps its screen in a file, so that its pictures can be watched as they come.
if [[ -z ${KAVREL7_IN_XVFB:-} ]]; then
    screen_folder=$(mktemp -d)
    KAVREL7_IN_XVFB=$screen_folder exec xvfb-run -a -s "-screen 0 1920x1080x24 -fbdir $screen_folder" "$0" "$build"
fi
screen_file=$KAVREL7_IN_XVFB/Xvfb_screen0

scratch=$(mktemp -d)
game=
nested=
trap '[[ -z $game ]] || kill "$game" 2>/dev/null; [[ -z $nested ]] || kill "$nested"; rm -rf "$scratch" "$KAVREL7_IN_XVFB"' EXIT
export XDG_DATA_HOME=$scratch/data
cd "$scratch"

# Whether the game's window lies over the whole screen of the given size.
covers() { xwininfo -root -tree | grep '"Kavrel7"' | grep -F " $1+0+0 " >/dev/null; }
has_saved() { (($(grep -c 'saving game' log) > 1)); }

# Watches the screen until something shows, and tells whether that first picture reaches across the screen.
first_picture_fills() {
    python3 - "$screen_file" <<'PYTHON'
import mmap, struct, sys, time
with open(sys.argv[1], "rb") as file:
    screen = mmap.mmap(file.fileno(), 0, prot=mmap.PROT_READ)
header = struct.unpack(">25I", screen[:100])
width, height, line, start = header[4], header[5], header[12], header[0] + 12 * header[19]
lit = lambda x, y: any(screen[start + y * line + 4 * x:start + y * line + 4 * x + 3])
end = time.monotonic() + 300
while not lit(4, 4) and time.monotonic() < end:
    time.sleep(0.002)
# A picture reaches the screen in strips of whole rows, from the top.
time.sleep(0.01)
sys.exit(not lit(width - 4, 4))
PYTHON
}

fail() {
    echo "FAILED: $1" >&2
    cat log >&2
    exit 1
}

echo "The installed game, in a window"
# The build's own list of installed files stays that of the player's install.
keeping_manifest "$build" sh -c 'cmake --install "$0" --prefix "$1" >log && cp "$0/install_manifest.txt" manifest' \
    "$build" "$scratch/prefix"
grep -qxF "Exec=$scratch/prefix/games/kavrel7" prefix/share/applications/kavrel7.desktop ||
    fail "the desktop entry does not start the installed game"
grep -qxF "$scratch/prefix/share/applications/kavrel7.desktop" manifest || fail "the desktop entry is not listed"
# In a home folder, share/kavrel7 is the save folder: the saves, and only the player's own mods.
[[ ! -e prefix/share/kavrel7 ]] || fail "the game's files went into the save folder's place"
prefix/games/kavrel7 >log 2>&1 &
game=$!
eventually grep -q 'INTRO END' log || fail "the intro did not end"
eventually pick_german || fail "a click on a flag did not save"
! timeout 60 prefix/games/kavrel7 >second 2>&1 || fail "a second copy ran on the same saves"
[[ $(wc -l <second) == 1 ]] && grep -q 'already running' second || fail "a second copy did not say why it ended"
kill -TERM "$game"
eventually has_ended || fail "the game did not quit"
wait "$game" || fail "the game ended badly"
game=

echo "The driver, on the save that the game left"
printf 'wait 6\nstate\nshot menu.png\n' | "$build/kavrel7-drive" >log 2>&1 || fail "the driver failed"
grep -q '^state {"screen":"mainmenu","lang":"de"' log || fail "the language was not kept"
[[ -s menu.png ]] || fail "the driver took no picture"
! echo 'click 1' | "$build/kavrel7-drive" >log 2>&1 || fail "the driver took a bad command"

echo "The installed game, when nobody reads what it prints"
mkfifo pipe
XDG_DATA_HOME=$scratch/unread prefix/games/kavrel7 >pipe 2>log &
game=$!
: <pipe
eventually test -s unread/kavrel7/datafile.lua || fail "a closed pipe kept the game from saving"
kill -KILL "$game"
wait "$game" 2>/dev/null || true
XDG_DATA_HOME=$scratch/unread prefix/games/kavrel7 >log 2>&1 &
game=$!
eventually grep -q 'INTRO END' log || fail "a killed game kept the next one from starting"
kill -TERM "$game"
wait "$game" || fail "the game ended badly"
game=

echo "The first picture, with no window manager"
XDG_DATA_HOME=$scratch/first prefix/games/kavrel7 >log 2>&1 &
game=$!
first_picture_fills || fail "the first picture did not cover the whole screen"
kill -TERM "$game"
wait "$game" || fail "the game ended badly"
game=

echo "The fullscreen game, on a screen that changes its size"
# A nested server, whose screen can take other sizes as a monitor's can.
Xephyr -displayfd 3 -screen 1920x1080 -resizeable -nolisten tcp 3>nested 2>/dev/null &
nested=$!
eventually test -s nested || fail "the nested server did not start"
host=$DISPLAY
export DISPLAY=:$(<nested)
XDG_DATA_HOME=$scratch/changing prefix/games/kavrel7 >log 2>&1 &
game=$!
eventually grep -q 'INTRO END' log || fail "the intro did not end"
for size in 1280x1024 1024x768; do
    xrandr -s "$size"
    eventually covers "$size" || fail "the game did not come to cover a screen of $size"
done
# Scaled by 0.8 between bars of 96 pixels, the Italian flag's middle lies at (666, 352).
xdotool mousemove 666 352 click 1
eventually has_saved || fail "a click on a flag did not save"
kill -TERM "$game"
wait "$game" || fail "the game ended badly"
game=
[[ $(xdpyinfo) == *"dimensions:    1024x768 pixels"* ]] || fail "the game put back the screen's size from before"
export DISPLAY=$host
kill "$nested"
nested=
echo state | XDG_DATA_HOME=$scratch/changing "$build/kavrel7-drive" >log 2>&1 || fail "the driver failed"
grep -q '^state {"screen":"intro","lang":"it"' log || fail "the click did not choose the flag it showed on"

echo "Its options, which need no display"
for option in --version --help -h; do
    env -u DISPLAY -u WAYLAND_DISPLAY prefix/games/kavrel7 $option >out 2>log || fail "kavrel7 $option failed"
    [[ -s out && ! -s log ]] || fail "kavrel7 $option printed nothing, or more than its answer"
done
grep -qx 'kavrel7 [0-9]*\.[0-9]*' <(prefix/games/kavrel7 --version) || fail "kavrel7 --version gave no version"
for option in --version --help; do
    status=0
    prefix/games/kavrel7 $option >/dev/full 2>log || status=$?
    ((status == 1)) && grep -qx 'kavrel7: cannot write to standard output: .*' log ||
        fail "kavrel7 $option into a full device did not fail and say why: status $status, $(cat log)"
done
for options in --fullscreen -x '--version --help' saves; do
    ! env -u DISPLAY -u WAYLAND_DISPLAY prefix/games/kavrel7 $options >out 2>log || fail "kavrel7 $options did not fail"
    [[ ! -s out && $(wc -l <log) == 1 ]] && grep -q 'kavrel7 --help lists them' log ||
        fail "kavrel7 $options was not refused in one line"
done

echo "A missing display, and a broken picture"
! DISPLAY='' prefix/games/kavrel7 >log 2>&1 && grep -q display log || fail "a missing display was not reported"
truncate -s 60 prefix/share/games/kavrel7/assets/textures/logo.png
! timeout 60 prefix/games/kavrel7 >log 2>&1 && grep -q logo.png log || fail "a broken picture was not named"

echo "A lock that leads nowhere, and a data folder given as a relative path"
rm -f data/kavrel7/kavrel7.lock
ln -s "$scratch/gone ü/kavrel7.lock" data/kavrel7/kavrel7.lock
for program in prefix/games/kavrel7 "$build/kavrel7-drive"; do
    ! echo 'wait 1' | timeout 60 "$program" >log 2>&1 || fail "$program played on a lock that leads nowhere"
    [[ $(wc -l <log) == 1 ]] && grep -q 'kavrel7.lock is a link into' log && ! grep -q 'already running' log ||
        fail "$program took a lock that leads nowhere for a running copy"
done
rm data/kavrel7/kavrel7.lock
mkdir -p "home ł" started
(cd started && echo 'wait 1' | HOME="$scratch/home ł" XDG_DATA_HOME=relative "$build/kavrel7-drive" >../log 2>&1) ||
    fail "the driver failed on a relative data folder"
[[ -s "home ł/.local/share/kavrel7/datafile.lua" && -z $(ls started) ]] ||
    fail "a relative data folder was not passed over for the usual one"

echo "The installed game goes, by its list of files"
xargs -d '\n' rm -- <manifest
left=$(find prefix -not -type d)
[[ -z $left ]] || fail "removing what the list holds left $left"
