#!/usr/bin/env bash
# Looks over the unzipped Windows game as Windows and a player see it: the program's icon, version and manifest, its
# stripping and the DLLs that it needs, the README, the guide to writing mods, and a licence for each library it is
# built from.
# Usage: packaging/windows/check-zip.sh GAME_FOLDER
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/../..
folder=$(readlink -f "$1")
host=x86_64-w64-mingw32
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$folder"

fail() {
    echo "FAILED: $1" >&2
    exit 1
}

echo "  the program's icon, version and manifest"
exe=kavrel7.exe
wrestool -x --type=14 "$exe" >"$scratch/icon.ico" 2>/dev/null || fail "kavrel7.exe has no icon"
sizes=$(icotool -l "$scratch/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | xargs)
[[ $sizes == "16x16 24x24 32x32 48x48 64x64 128x128 256x256" ]] || fail "the icon's sizes are '$sizes'"
echo "    an icon of $sizes"
wrestool -x --raw --type=16 "$exe" >"$scratch/version" 2>/dev/null || fail "kavrel7.exe has no version"
strings -el -n 3 "$scratch/version" | tr '\n' ' ' >"$scratch/version.txt"
for field in "ProductName Kavrel7" "ProductVersion 1.1" "FileVersion 1.1" "CompanyName The Kavrel7 team"; do
    grep -qF "$field" "$scratch/version.txt" || fail "the version lacks '$field'"
done
wrestool -x --type=24 --raw "$exe" >"$scratch/manifest" 2>/dev/null || fail "kavrel7.exe has no manifest"
for entry in '>PerMonitorV2' '>true/pm<' '>UTF-8<' 'asInvoker' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
    'Microsoft.Windows.Common-Controls'; do
    grep -qF -- "$entry" "$scratch/manifest" || fail "the manifest lacks $entry"
done
/usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$scratch/manifest" ||
    fail "the manifest is not well-formed"
echo "    version 1.1 and a manifest for every display scale and UTF-8"

echo "  stripped, and needing only Windows' own DLLs and the one beside it"
$host-objdump -h "$exe" >"$scratch/sections"
! grep -q '\.debug' "$scratch/sections" || fail "kavrel7.exe keeps its debugging sections"
$host-nm "$exe" 2>&1 | grep -q "no symbols" || fail "kavrel7.exe keeps its symbols"
echo "    kavrel7.exe is $(stat -c %s "$exe") bytes, libsndfile-1.dll $(stat -c %s libsndfile-1.dll)"
# The system's own DLLs as wine has them; mingw-w64's names them in capitals at times.
own=$(ls "$root/build-windows/wine/drive_c/windows/system32" | tr '[:upper:]' '[:lower:]')
for program in "$exe" libsndfile-1.dll; do
    for dll in $($host-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
        [[ $dll == libsndfile-1.dll && $program == "$exe" ]] && continue
        grep -qxF "$dll" <<<"$own" || fail "$program needs $dll, which is not Windows' own"
    done
done
strings "$exe" >"$scratch/program.txt"
strings libsndfile-1.dll >"$scratch/dll.txt"
# It is loaded when first used, by name, and so has no entry among the imports.
grep -qx libsndfile-1.dll "$scratch/program.txt" || fail "kavrel7.exe does not load libsndfile-1.dll"
# The LGPL libraries are in the DLL, where a player can replace them, and not in the program: each is known by a text
# of its own.
for library in "libsndfile|libsndfile-1.2" "mpg123|Invalid mpg123 handle" "LAME|LAME %s version"; do
    grep -qF "${library#*|}" "$scratch/dll.txt" || fail "libsndfile-1.dll lacks ${library%%|*}"
    ! grep -qF "${library#*|}" "$scratch/program.txt" || fail "kavrel7.exe has ${library%%|*} linked in"
done

echo "  the README, with Windows' line ends"
[[ -f README.txt ]] || fail "no README.txt"
grep -q $'[^\r]$' README.txt && fail "README.txt has a line without CRLF"
for said in 'kavrel7.exe' 'console' 'window' '%APPDATA%\kavrel7' 'Remove this folder' 'licences' 'unpack the whole zip' \
    'not signed' 'KAVREL7_SERVER' '"exit"' 'Alt+F4' 'modding.txt'; do
    grep -qF -- "$said" README.txt || fail "README.txt says nothing of $said"
done

echo "  the guide to writing mods, with Windows' line ends"
[[ -f modding.txt ]] || fail "no modding.txt"
grep -q $'[^\r]$' modding.txt && fail "modding.txt has a line without CRLF"
sed 's/\r$//' modding.txt | cmp -s - "$root/docs/modding.md" || fail "modding.txt is not the guide"

echo "  a licence for the game and for each library that it is built from"
# Every library that is built for the game, but the one that only the tests use.
eval "$(sed -n '/^windows_libraries=(/,/^)/p' "$root/packaging/windows/libraries.sh")"
for name in kavrel7 "${windows_libraries[@]/googletest/}" mingw-w64-x86-64-dev gcc-mingw-w64-base; do
    [[ -n $name ]] || continue
    [[ -s licences/$name/copyright.txt ]] || fail "no licence for $name"
    [[ $name == kavrel7 ]] || grep -qF "($name " licences/README.txt || fail "licences/README.txt does not name $name"
    for text in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]' "licences/$name/copyright.txt" | sort -u); do
        [[ -s licences/$name/$(basename "$text").txt ]] || fail "the licence $(basename "$text") of $name is not there"
    done
done
# A double click opens each in an editor: the sources alone are as Debian has them.
while read -r file; do
    [[ ${file,,} == *.txt ]] || fail "$file is not named as a text"
    ! grep -q $'[^\r]$' "$file" && ! grep -qx '' "$file" || fail "$file has a line without CRLF"
done < <(find licences -path '*/source' -prune -o -type f -print)
for name in libsndfile mpg123 lame; do
    grep -qE "\($name [^)]*\): LGPL.*In libsndfile-1\.dll" licences/README.txt ||
        fail "licences/README.txt does not say that $name is in libsndfile-1.dll"
    ls licences/$name/source/*.dsc >/dev/null 2>&1 || fail "the source of $name is not beside its licence"
done
# How the DLL is built, beside its sources: every step of the build script that goes into it.
for step in with_cmake with_configure build_mpg123 build_lame build_libsndfile; do
    grep -qF "$step () "$'\r' licences/libsndfile/source/build.txt || fail "libsndfile's build.txt lacks $step"
done
echo "    $(($(ls licences | wc -l) - 1)) folders of licences"
