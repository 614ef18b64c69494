#!/usr/bin/env bash
# Bakes every picture, font, sound, track and map from its source in art/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source ../setup.sh

install_packages "${art_packages[@]}"
for baker in pictures.py fonts.py sounds.py music.py maps.sh; do
    "./$baker"
done
