#!/usr/bin/env bash
# Installs what is missing and builds the players' packages into dist/: the Debian package, the Windows zip and the web
# game's folder with its zip. With --check it also tries them as a player would: the Debian package installed by apt in
# a real window, the Windows game under wine, and the web game in headless Chromium.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source tools/setup.sh

check=
case ${1:-} in
    '') ;;
    --check) check=--check ;;
    *)
        echo "usage: ./package.sh [--check]" >&2
        exit 2
        ;;
esac

install_packages "${game_packages[@]}" dpkg-dev file
[[ -z $check ]] || install_packages xvfb xauth xdotool lintian
mkdir -p dist

echo "Building the Debian package"
[[ -f build/build.ninja ]] || cmake --preset release
cmake --build build --target kavrel7
rm -rf build/packages
cpack --config build/CPackConfig.cmake -G DEB -B build/packages >build/cpack.log || {
    cat build/cpack.log >&2
    exit 1
}
cp build/packages/kavrel7_1.1_amd64.deb dist/
echo "  dist/kavrel7_1.1_amd64.deb"
[[ -z $check ]] || packaging/check-deb.sh dist/kavrel7_1.1_amd64.deb

echo "Building the Windows game"
packaging/windows/build.sh $check

echo "Building the web game"
packaging/web/build.sh $check
