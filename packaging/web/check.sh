#!/usr/bin/env bash
# Serves the web game's folder on 127.0.0.1 and plays it in headless Chromium as a phone and as a desktop (check.js).
# Usage: packaging/web/check.sh GAME_FOLDER [SHOTS_FOLDER]
# The screenshots go to SHOTS_FOLDER, by default build-web/shots.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
folder=$(readlink -f "$1")
shots=${2:-$here/../../build-web/shots}
source "$here/../../tools/setup.sh"
install_packages "${web_check_packages[@]}"
if ! command -v npm >/dev/null; then install_packages npm; fi
echo "Playing the web game in Chromium"
# The driver of the browser, as its lock file pins it.
(cd "$here/check" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
rm -rf "$shots"
# The queue that plays the sound, on its own, before the browser plays all of it.
queue=$(node --test "$here/check/" 2>&1) || {
    echo "$queue" >&2
    exit 1
}
node "$here/check/check.js" "$folder" "$shots"
