#!/usr/bin/env bash
# Builds the Windows game, with its libraries and the platform's tests, into build-windows/, and packs it for players
# as dist/kavrel7-1.1-windows-x64.zip. With --check it also runs the platform's tests under wine and plays the game
# under wine in a virtual screen. Installs what is missing first. KAVREL7_JOBS caps the parallel builds.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
source tools/setup.sh

check=
case ${1:-} in
    '') ;;
    --check) check=1 ;;
    *)
        echo "usage: packaging/windows/build.sh [--check]" >&2
        exit 2
        ;;
esac
export KAVREL7_JOBS=${KAVREL7_JOBS:-$(nproc)}

windows_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    cmake ninja-build pkg-config make dpkg-dev curl ca-certificates zip patch apt xz-utils debian-archive-keyring
)
# The icon is made from the game's own as the game is built.
windows_packages+=(python3)
# The Linux driver, which the check plays against, is built with the other tools, the benchmark among them, and draws
# through EGL.
check_packages=(wine wine64 xvfb xauth xdotool x11-apps python3-pil icoutils libbenchmark-dev libegl1 libegl-mesa0)
install_packages "${windows_packages[@]}"
[[ -z $check ]] || install_packages "${check_packages[@]}"

packaging/windows/libraries.sh

echo "Building the game for Windows"
game=build-windows/game
# The compiler's settings are read when the folder is first set up.
[[ $game/CMakeCache.txt -nt packaging/windows/toolchain.cmake ]] || rm -rf "$game"
# With the driver, which the check plays against the Linux one.
cmake -S . -B "$game" -G Ninja -DCMAKE_TOOLCHAIN_FILE=packaging/windows/toolchain.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DKAVREL7_TESTS=ON -DKAVREL7_TOOLS=ON \
    -DKAVREL7_LUA_SOURCE="$PWD/build-sources/lua5.4" >/dev/null
cmake --build "$game" -j "$KAVREL7_JOBS" -- --quiet
# The sound library is a DLL, found beside the programs that use it.
cp build-windows/prefix/bin/libsndfile-1.dll "$game/"

# What the player unzips: one folder with the game, its files, the sample mod, the guide to writing mods, the licences
# and a README, the texts with Windows' line ends and named so that a double click opens them in an editor. It is zipped the same way every time: the files in order, with the time of the last
# commit, and nothing of the machine that zips them, such as owners or zones.
name=kavrel7-1.1-windows-x64
folder=build-windows/package/$name
rm -rf build-windows/package
mkdir -p "$folder" dist
cp "$game/kavrel7.exe" "$game/libsndfile-1.dll" "$folder/"
cp -r assets mods "$folder/"
sed 's/$/\r/' packaging/windows/README.txt >"$folder/README.txt"
sed 's/$/\r/' docs/modding.md >"$folder/modding.txt"
packaging/windows/licences.sh "$folder/licences"
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
chmod -R u=rwX,go=rX "$folder"
find "$folder" -exec touch -h -d "@$epoch" {} +
rm -f "dist/$name.zip"
(cd build-windows/package && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$OLDPWD/dist/$name.zip")
echo "  dist/$name.zip"
[[ -n $check ]] || exit 0

echo "Trying the Windows game under wine"
# Wine links the profile's folders into the home folder: it gets one of its own, and the builder's stays as it is.
export HOME=$PWD/build-windows/home WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml="
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
mkdir -p "$HOME"
# A prefix made before it had a home of its own links to the builder's.
for link in "$WINEPREFIX"/drive_c/users/*/*; do
    [[ ! -L $link || $(readlink -f "$link") == "$HOME"/* ]] || rm -rf "$WINEPREFIX"
done
[[ -d $WINEPREFIX ]] || wineboot --init >/dev/null 2>&1
echo "  the platform's tests: files, strings, tables, sandbox, patterns, time and sound"
wine "$game/kavrel7-platform-tests.exe" --gtest_brief=1 \
    --gtest_filter='System*:SaveFolder*:FolderLock*:Files*:Strings*:Table*:Sandbox*:Patterns*:Timer*:Tween*:Worker*:Animation*:Mixing*' \
    >build-windows/platform-tests.log 2>&1 || {
    grep -v '^ALSA lib' build-windows/platform-tests.log >&2
    echo "FAILED: the platform's tests under wine" >&2
    exit 1
}
grep -E '^\[  (PASSED|SKIPPED) ' build-windows/platform-tests.log | sed 's/^/    /'
wineserver -k 2>/dev/null || true

# The Linux driver of the same sources plays the pictures to match.
cmake --preset release -DKAVREL7_TOOLS=ON >/dev/null
cmake --build build --target kavrel7-drive -j "$KAVREL7_JOBS" -- --quiet
unzipped=$(mktemp -d)
trap 'rm -rf "$unzipped"' EXIT
# Into a folder whose name has spaces and letters outside the ANSI code page, as a player's folders may.
played="$unzipped/Spiele für Ärger łódź ć/$name"
unzip -q "dist/$name.zip" -d "$(dirname "$played")"
packaging/windows/check-zip.sh "$played"
packaging/windows/check-wine.sh "$played" "$game/kavrel7-drive.exe" build/kavrel7-drive
