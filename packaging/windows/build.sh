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
    cmake ninja-build pkg-config make dpkg-dev curl ca-certificates zip
)
# The icon is made from the game's own as the game is built.
windows_packages+=(python3)
check_packages=(wine wine64 xvfb xauth xdotool x11-apps python3-pil icoutils)
install_packages "${windows_packages[@]}"
[[ -z $check ]] || install_packages "${check_packages[@]}"

packaging/windows/libraries.sh

echo "Building the game for Windows"
game=build-windows/game
if [[ ! -f $game/build.ninja ]]; then
    cmake -S . -B "$game" -G Ninja -DCMAKE_TOOLCHAIN_FILE=packaging/windows/toolchain.cmake \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DKAVREL7_TESTS=ON >/dev/null
fi
cmake --build "$game" -j "$KAVREL7_JOBS" -- --quiet
# The sound library is a DLL, found beside the programs that use it.
cp build-windows/prefix/bin/libsndfile-1.dll "$game/"

# What the player unzips: one folder with the game, its files, the sample mod, the licences and a README with
# Windows' line ends. The links make the folder cheap to keep up to date, and zip stores what they point at.
name=kavrel7-1.1-windows-x64
folder=build-windows/package/$name
mkdir -p "$folder" dist
for file in kavrel7.exe libsndfile-1.dll; do ln -sfn "$PWD/$game/$file" "$folder/$file"; done
ln -sfn "$PWD/assets" "$folder/assets"
ln -sfn "$PWD/mods" "$folder/mods"
sed 's/$/\r/' packaging/windows/README.txt >"$folder/README.txt"
packaging/windows/licences.sh "$folder/licences"
(cd build-windows/package && zip -q -r -FS -9 "$OLDPWD/dist/$name.zip" "$name")
echo "  dist/$name.zip"
[[ -n $check ]] || exit 0

echo "Trying the Windows game under wine"
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -d $WINEPREFIX ]] || wineboot --init >/dev/null 2>&1
echo "  the platform's tests: files, strings, tables, sandbox, time and sound"
wine "$game/kavrel7-platform-tests.exe" --gtest_brief=1 \
    --gtest_filter='System*:SaveFolder*:FolderLock*:Files*:Strings*:Table*:Sandbox*:Timer*:Tween*:Worker*:Animation*:Mixing*' \
    >build-windows/platform-tests.log 2>&1 || {
    grep -v '^ALSA lib' build-windows/platform-tests.log >&2
    echo "FAILED: the platform's tests under wine" >&2
    exit 1
}
grep -E '^\[  (PASSED|SKIPPED) ' build-windows/platform-tests.log | sed 's/^/    /'
wineserver -k 2>/dev/null || true

# The Linux game of the same sources is the picture to match.
[[ -f build/build.ninja ]] || cmake --preset release >/dev/null
cmake --build build --target kavrel7 -j "$KAVREL7_JOBS" -- --quiet
unzipped=$(mktemp -d)
trap 'rm -rf "$unzipped"' EXIT
# Into a folder whose name has spaces and letters outside the ANSI code page, as a player's folders may.
played="$unzipped/Spiele für Ärger łódź ć/$name"
unzip -q "dist/$name.zip" -d "$(dirname "$played")"
packaging/windows/check-zip.sh "$played"
packaging/windows/check-wine.sh "$played" build/kavrel7
