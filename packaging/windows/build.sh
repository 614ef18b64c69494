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
check_packages=(wine wine64 xvfb xauth xdotool x11-apps python3-pil)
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

# What the player unzips: one folder with the game, its files and the sample mod. The links make the folder cheap to
# keep up to date, and zip stores what they point at.
name=kavrel7-1.1-windows-x64
folder=build-windows/package/$name
mkdir -p "$folder" dist
ln -sfn "$PWD/$game/kavrel7.exe" "$folder/kavrel7.exe"
ln -sfn "$PWD/assets" "$folder/assets"
ln -sfn "$PWD/mods" "$folder/mods"
ln -sfn "$PWD/packaging/windows/README.txt" "$folder/README.txt"
(cd build-windows/package && zip -q -r -FS -9 "$OLDPWD/dist/$name.zip" "$name")
echo "  dist/$name.zip"
[[ -n $check ]] || exit 0

echo "Trying the Windows game under wine"
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -d $WINEPREFIX ]] || wineboot --init >/dev/null 2>&1
echo "  the platform's tests: files, strings, tables, sandbox, time and sound"
wine "$game/kavrel7-platform-tests.exe" --gtest_brief=1 \
    --gtest_filter='System*:SaveFolder*:FolderLock*:Files*:Strings*:Table*:Sandbox*:Timer*:Tween*:Animation*:Mixing*' \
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
unzip -q "dist/$name.zip" -d "$unzipped"
packaging/windows/check-wine.sh "$unzipped/$name" build/kavrel7
