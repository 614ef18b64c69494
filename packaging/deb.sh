#!/usr/bin/env bash
# Builds the Debian package into dist/, from the sources alone, as package.sh does. Its files carry the time of the
# last commit, so that two builds of the same commit, in any folders, are the same file.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

install_packages "${game_packages[@]}" dpkg-dev file
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(source_date_epoch)}
mkdir -p dist

echo "Building the Debian package"
[[ -f build/build.ninja ]] || cmake --preset release >/dev/null
# The program, and the icons, manual page and documents that the install takes.
cmake --build build --target kavrel7 kavrel7_files
rm -rf build/packages
keeping_manifest build cpack --config build/CPackConfig.cmake -G DEB -B build/packages >build/cpack.log || {
    cat build/cpack.log >&2
    exit 1
}
cp build/packages/kavrel7_1.1_amd64.deb dist/
echo "  dist/kavrel7_1.1_amd64.deb"
