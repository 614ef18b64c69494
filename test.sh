#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all the tests. Arguments go to ctest, as in: ./test.sh -R Golf
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source tools/setup.sh

install_packages "${game_packages[@]}" "${test_packages[@]}"
cmake --preset release -DKAVREL7_TOOLS=ON
cmake --build build
cmake --preset test
cmake --build build-test

# The tests need neither a display nor a sound card, and none of the player's settings.
unset DISPLAY WAYLAND_DISPLAY KAVREL7_SERVER KAVREL7_AUTOPASS KAVREL7_CTF_KEY
export SDL_AUDIODRIVER=dummy

tests/programs.sh build
tests/soundInRealTime.sh build
ctest --test-dir build-test --output-on-failure --no-tests=error -j "$KAVREL7_JOBS" "$@"
