#!/usr/bin/env bash
# Tries the built programs as a player would: the installed game in a real window, and the driver.
# Usage: tests/programs.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/inWindow.sh"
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
cmake --install "$build" --prefix "$scratch/prefix" >log
grep -qxF "Exec=$scratch/prefix/games/kavrel7" prefix/share/applications/kavrel7.desktop ||
    fail "the desktop entry does not start the installed game"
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

echo "A missing display, and a broken picture"
! DISPLAY='' prefix/games/kavrel7 >log 2>&1 && grep -q display log || fail "a missing display was not reported"
truncate -s 60 prefix/share/kavrel7/assets/textures/logo.png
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
