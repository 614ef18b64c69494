#!/bin/sh
# Exports every Tiled map of art/maps to assets/map as Lua, after drawing the tileset pictures that the maps show in
# the editor. How the two kinds of tileset picture fit together is told in art/maps/README.md, as are the layers.
set -eu
cd "$(dirname "$0")/../.."
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
mkdir -p assets/map
for map in art/maps/*.tmx; do
    name=$(basename "$map" .tmx)
    tools/bake/tilesets.py "$map" "$copies/$name.tmx"
    QT_QPA_PLATFORM=offscreen tiled --embed-tilesets --export-map lua "$copies/$name.tmx" "assets/map/$name.lua"
    echo "assets/map/$name.lua"
done
