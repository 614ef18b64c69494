#!/usr/bin/env bash
# Fetches the script engine's sources, Debian's package lua5.4, into FOLDER/lua5.4 (build-lua/ by default), once. The
# game's build compiles them itself on every system, with the sandbox's changes (sandbox.patch beside this script).
# They come as the libraries of the Windows and web builds do: from the mirror of apt's sources, through Debian's signed
# index, each file checked against its hash there.
set -euo pipefail
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
source "$here/../windows/libraries.sh"
out=$(mkdir -p "${1:-$root/build-lua}" && cd "${1:-$root/build-lua}" && pwd)
sources=$out
export GIT_CEILING_DIRECTORIES=$out
apt_options=(
    -o "Dir::Etc::SourceList=$out/apt/sources.list"
    -o "Dir::Etc::SourceParts=$out/apt/sources.list.d"
    -o "Dir::State::Lists=$out/apt/lists"
    -o "Dir::Cache=$out/apt/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
)
mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial"
fetch lua5.4
