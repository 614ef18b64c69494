#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source tools/setup.sh

install_packages "${game_packages[@]}"
[[ -f build/build.ninja ]] || cmake --preset release
cmake --build build --target kavrel7 kavrel7_files
exec build/kavrel7
