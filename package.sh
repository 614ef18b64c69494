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
[[ -z $check ]] || install_packages xvfb xauth xdotool lintian appstream
# Both packages carry the time of the last commit.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(source_date_epoch)}

packaging/deb.sh
[[ -z $check ]] || packaging/check-deb.sh dist/kavrel7_1.1_amd64.deb

echo "Building the Windows game"
packaging/windows/build.sh $check

echo "Building the web game"
packaging/web/build.sh $check
