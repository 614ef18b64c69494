#!/usr/bin/env bash
# Writes the service worker (sw.js) into a folder of the web game: the files that it keeps, each with its SHA-256, and
# the build's mark, made of them. Usage: packaging/web/stamp.sh GAME_FOLDER
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
folder=$1
# What the game needs to start; the music comes later, as it is played.
core=(index.html kavrel7.js kavrel7.wasm kavrel7-data.js kavrel7.data favicon.png icon-192.png icon-512.png
    manifest.webmanifest fonts/EditUndoModKavrel7.ttf sound.js)
digests=$(cd "$folder" && sha256sum "${core[@]}")
mark=$(sha256sum <<<"$digests" | cut -c1-16)
list=$(awk '{printf "%s\"%s\": \"%s\"", (NR > 1 ? ", " : ""), $2, $1}' <<<"$digests")
sed -e "s|/\*BUILD\*/|$mark|" -e "s|/\*CORE\*/|$list|" "$here/sw.js" >"$folder/sw.js"
