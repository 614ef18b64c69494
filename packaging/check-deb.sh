#!/usr/bin/env bash
# Has lintian look the Debian package over and appstreamcli its metainfo, installs it with apt, starts the game from
# its menu entry in a real window, plays through the intro and a click, and removes the package again, checking that
# nothing of it stays behind. The game plays in a home of its own, and the builder's stays as it was.
# Usage: packaging/check-deb.sh PACKAGE.deb
set -euo pipefail
packaging=$(dirname "$(readlink -f "$0")")
source "$packaging/../tests/inWindow.sh"
package=$(readlink -f "$1")
if [[ -z ${KAVREL7_IN_XVFB:-} ]]; then
    KAVREL7_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$package"
fi

as_root=()
((EUID == 0)) || as_root=(sudo)
# Waits for another apt that is running, rather than failing at once.
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@" >/dev/null; }

scratch=$(mktemp -d)
game=
installed=
trap '[[ -z $game ]] || kill "$game" 2>/dev/null; [[ -z $installed ]] || apt_get remove kavrel7; rm -rf "$scratch"' EXIT
cd "$scratch"
# The game is started as by a player who has just installed it, in a home of their own whose usual folders the game's
# files go to. Its sound goes through SDL's disk driver into a file, never to the builder's sound server, and it has
# no session bus of the builder's either.
builder_home=$HOME
touch before
mkdir -p home
mkdir -m 700 runtime
player=(
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u DBUS_SESSION_BUS_ADDRESS
    -u PULSE_SERVER HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" SDL_AUDIODRIVER=disk
    SDL_DISKAUDIOFILE="$scratch/sound.raw"
)

fail() {
    echo "FAILED: $1" >&2
    [[ ! -f log ]] || cat log >&2
    exit 1
}

echo "  lintian finds no error and no warning"
# Its information lines are shown too, and only errors and warnings fail.
lintian --display-info --fail-on error,warning "$package" >lintian.log 2>&1 || fail "lintian: $(grep -E '^[EW]: ' lintian.log)"
grep -E '^[EWI]: ' lintian.log | sed 's/^/    /' || true

echo "  apt installs it"
dpkg-deb --field "$package" Depends | grep -q libsdl2 || fail "the package's dependencies were not worked out"
installed=1
apt_get install "$package"
dpkg-query -L kavrel7 | sort >files
entry=/usr/share/applications/kavrel7.desktop
[[ -f $entry ]] || fail "no menu entry"
for size in 16 24 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x$size/apps/kavrel7.png
    file "$icon" | grep -q ", $size x $size," || fail "no icon of $size×$size pixels in its folder"
done
[[ -f /usr/share/man/man6/kavrel7.6.gz && -f /usr/share/doc/kavrel7/copyright ]] || fail "no manual page or copyright"
guide=/usr/share/doc/kavrel7/modding.md.gz
zgrep -q '^# Writing a mod' "$guide" || fail "no modding guide"
zgrep -qF "$guide" /usr/share/man/man6/kavrel7.6.gz || fail "the manual page does not point to the modding guide"
[[ -d /usr/share/games/kavrel7/assets && -d /usr/share/games/kavrel7/mods ]] || fail "no assets or mods"
[[ $("${player[@]}" /usr/games/kavrel7 --version) == "kavrel7 $(dpkg-deb --field "$package" Version)" ]] ||
    fail "kavrel7 --version does not give the package's version"

echo "  its metainfo is valid and names its release"
metainfo=/usr/share/metainfo/example.kavrel7.kavrel7.metainfo.xml
appstreamcli validate --no-net "$metainfo" >appstream.log 2>&1 || fail "appstreamcli: $(cat appstream.log)"
grep -E '^[EWI]: ' appstream.log | sed 's/^/    /' || true
release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[[ $release == $(dpkg-deb --field "$package" Version) ]] || fail "the metainfo's newest release is $release"
grep -qF "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the menu entry"

echo "  its menu entry starts the game"
command=$(sed -n 's/^Exec=//p' "$entry")
[[ $command == /usr/games/kavrel7 && -x $command ]] || fail "the menu entry starts '$command'"
"${player[@]}" "$command" >log 2>&1 &
game=$!
eventually grep -q 'INTRO END' log || fail "the intro did not end"
eventually pick_german || fail "a click on a flag did not save"
kill -TERM "$game"
eventually has_ended || fail "the game did not quit"
wait "$game" || fail "the game ended badly"
game=
[[ -s home/.local/share/kavrel7/datafile.lua ]] || fail "no save in the player's folder"
! grep -q 'no sound device' log || fail "the game found no sound device in SDL's disk driver"
python3 "$packaging/soundPlayed.py" sound.raw || fail "the game played no sound"
# What the game or a library that it loads would leave in a home: its save and settings, a sound server's files.
# Only those are looked for, since others may be at work in the builder's home meanwhile.
left=$(find "$builder_home" -maxdepth 4 -newer before \( -iname '*kavrel7*' -o -iname '*pulse*' \) -print 2>/dev/null | head -n 5)
[[ -z $left ]] || fail "the game left files in the builder's home: $left"

echo "  apt removes it"
apt_get remove kavrel7
installed=
while read -r file; do
    [[ -d $file || ! -e $file ]] || fail "$file stayed behind"
done <files
[[ ! -e /usr/share/games/kavrel7 ]] || fail "/usr/share/games/kavrel7 stayed behind"
echo "  the Debian package installs, plays and goes again"
