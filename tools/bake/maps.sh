#!/bin/sh
# Exports every Tiled map of art/maps to assets/map as Lua. The layers are told in art/maps/README.md.
set -eu
cd "$(dirname "$0")/../.."
mkdir -p assets/map
for map in art/maps/*.tmx; do
    target="assets/map/$(basename "$map" .tmx).lua"
    QT_QPA_PLATFORM=offscreen tiled --embed-tilesets --export-map lua "$map" "$target"
    echo "$target"
done
