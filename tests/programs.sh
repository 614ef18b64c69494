#!/usr/bin/env bash
# Tries the built programs as a player would: the installed game in a real window, and the driver.
# Usage: tests/programs.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/inWindow.sh"
source "$(dirname "$(readlink -f "$0")")/../tools/setup.sh"
build=$(readlink -f "$1")
if [[ -z ${KAVREL7_IN_XVFB:-} ]]; then
    KAVREL7_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build"
fi

scratch=$(mktemp -d)
game=
trap '[[ -z $game ]] || kill "$game" 2>/dev/null; rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch/data
cd "$scratch"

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

echo "Its options, which need no display"
for option in --version --help -h; do
    env -u DISPLAY -u WAYLAND_DISPLAY prefix/games/kavrel7 $option >out 2>log || fail "kavrel7 $option failed"
    [[ -s out && ! -s log ]] || fail "kavrel7 $option printed nothing, or more than its answer"
done
grep -qx 'kavrel7 [0-9]*\.[0-9]*' <(prefix/games/kavrel7 --version) || fail "kavrel7 --version gave no version"
for options in --fullscreen -x '--version --help' saves; do
    ! env -u DISPLAY -u WAYLAND_DISPLAY prefix/games/kavrel7 $options >out 2>log || fail "kavrel7 $options did not fail"
    [[ ! -s out && $(wc -l <log) == 1 ]] && grep -q 'kavrel7 --help lists them' log ||
        fail "kavrel7 $options was not refused in one line"
done

echo "A missing display, and a broken picture"
! DISPLAY='' prefix/games/kavrel7 >log 2>&1 && grep -q display log || fail "a missing display was not reported"
truncate -s 60 prefix/share/games/kavrel7/assets/textures/logo.png
! timeout 60 prefix/games/kavrel7 >log 2>&1 && grep -q logo.png log || fail "a broken picture was not named"

echo "The installed game goes, by its list of files"
xargs -d '\n' rm -- <manifest
left=$(find prefix -not -type d)
[[ -z $left ]] || fail "removing what the list holds left $left"
