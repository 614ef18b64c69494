#!/usr/bin/env bash
# Builds the game for web browsers into dist/kavrel7-1.1-web/, a folder that any static web host can serve, and its zip.
# With --check it also plays it in headless Chromium, as a phone and as a desktop (check.sh).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
root=$PWD
source tools/setup.sh

check=
case ${1:-} in
    '') ;;
    --check) check=1 ;;
    *)
        echo "usage: packaging/web/build.sh [--check]" >&2
        exit 2
        ;;
esac

install_packages "${web_packages[@]}"
packaging/web/libraries.sh

out=$root/build-web
prefix=$out/prefix
game=$out/game
name=kavrel7-1.1-web
folder=$root/dist/$name
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=

if [[ ! -f $game/build.ninja ]]; then
    emcmake cmake -S . -B "$game" -G Ninja -Wno-dev --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DKAVREL7_LUA_SOURCE="$root/build-sources/lua5.4" >/dev/null
fi
cmake --build "$game" --target kavrel7

rm -rf "$folder" "$folder.zip"
mkdir -p "$folder/music" "$folder/fonts"
cp "$game/kavrel7.js" "$game/kavrel7.wasm" "$folder/"
# Everything but the music comes before the first picture; each track comes when it is first played.
python3 /usr/share/emscripten/tools/file_packager.py "$folder/kavrel7.data" --preload assets@/assets mods@/mods \
    --exclude 'assets/ost/music/*' --js-output="$folder/kavrel7-data.js" --no-node 2>&1 | { grep -v "^Remember to build" || true; } >&2
cp assets/ost/music/*.ogg "$folder/music/"
cp assets/fonts/EditUndoModKavrel7.ttf "$folder/fonts/"
drawings=(assets/textures/icon.png packaging/icons/icon16.png packaging/icons/icon24.png)
python3 packaging/icons.py "$folder/favicon.png" 32 --from "${drawings[@]}"
python3 packaging/icons.py "$folder/icon-192.png" 192 --from "${drawings[@]}"
python3 packaging/icons.py "$folder/icon-512.png" 512 --from "${drawings[@]}"
cp packaging/web/manifest.webmanifest "$folder/"
cp packaging/web/sound.js "$folder/"

later=$(for track in assets/ost/music/*.ogg; do printf '"/%s",' "$track"; done)
sed "s|/\*LATER_FILES\*/|${later%,}|" packaging/web/index.html >"$folder/index.html"
# A new build is a new store for the service worker, so a player's browser takes all of it at once.
packaging/web/stamp.sh "$folder"
# The host names the leaderboard's service here; as it comes, there is none.
printf '{\n  "server": ""\n}\n' >"$folder/settings.json"
cp packaging/web/README.txt "$folder/"

(cd "$root/dist" && zip -qr -X "$name.zip" "$name")
echo "  dist/$name/"
echo "  dist/$name.zip"

[[ -n $check ]] || exit 0
# The platform's own tests, compiled as the page is and run by Node, then the game in the browser.
echo "Running the platform's tests under Node"
tests=$out/tests
if [[ ! -f $tests/build.ninja ]]; then
    emcmake cmake -S . -B "$tests" -G Ninja -Wno-dev --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DKAVREL7_TESTS=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
        -DKAVREL7_LUA_SOURCE="$root/build-sources/lua5.4" >/dev/null
fi
cmake --build "$tests" --target kavrel7-platform-tests
ctest --test-dir "$tests" -j4 --timeout 300 --output-on-failure >"$tests/ctest.log" || {
    tail -n 40 "$tests/ctest.log" >&2
    exit 1
}
# ctest's summary, and after it the tests that it skipped, such as those that need threads.
grep -E '^[0-9]+% tests passed' "$tests/ctest.log" | sed 's/^/  /'
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$tests/ctest.log" | paste -sd, - | sed 's/,/, /g')
[[ -z $skipped ]] || echo "  skipped: $skipped"
packaging/web/check.sh "$folder"
