#!/usr/bin/env bash
# Gathers the licences of everything that the Windows game is made of into one folder of the zip: the game's own, and
# for each library its Debian copyright file, the licence files of its own source, and the full texts of the licences
# that the copyright file only names. The folder's README.txt names each, with its licence and where it is linked.
# Usage: packaging/windows/licences.sh FOLDER
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
out=$1
sources=build-sources

# Each library's Debian source, what it is, the licence of the parts that are built (read in its copyright file and
# its sources), and where it ends up.
libraries=(
    "libsdl2|SDL 2, windows, input and sound|zlib|kavrel7.exe"
    "libsdl2-image|SDL_image, reading PNG|zlib|kavrel7.exe"
    "libsdl2-ttf|SDL_ttf, drawing text|zlib|kavrel7.exe"
    "freetype|FreeType, reading fonts|FreeType License (FTL), chosen of FTL or GPL-2|kavrel7.exe"
    "harfbuzz|HarfBuzz, shaping text|MIT|kavrel7.exe"
    "libpng1.6|libpng, PNG pictures|libpng|kavrel7.exe"
    "zlib|zlib, compression|zlib|kavrel7.exe"
    "box2d|Box2D, physics|MIT (Expat)|kavrel7.exe"
    "lua5.4|Lua 5.4, the scripts and mods|MIT (Expat)|kavrel7.exe"
    "curl|libcurl, the leaderboard|curl (MIT-style)|kavrel7.exe"
    "fmtlib|fmt, formatting text|MIT (Expat) with its exception for compiled code|kavrel7.exe"
    "nlohmann-json3|JSON for Modern C++, from its headers|MIT (Expat)|kavrel7.exe"
    "libsndfile|libsndfile, reading sounds|LGPL-2.1 or later|libsndfile-1.dll"
    "mpg123|libmpg123, decoding MP3|LGPL-2.1|libsndfile-1.dll"
    "lame|LAME, MP3 (needed by libsndfile's MP3 support)|LGPL-2 or later|libsndfile-1.dll"
    "flac|libFLAC|BSD-3-Clause (Xiph.Org)|libsndfile-1.dll"
    "libogg|libogg|BSD-3-Clause|libsndfile-1.dll"
    "libvorbis|libvorbis, decoding Ogg Vorbis|BSD-3-Clause|libsndfile-1.dll"
    "opus|libopus|BSD-3-Clause|libsndfile-1.dll"
)
# The compiler's runtime, linked into both programs, with its copyright files from the build system's packages.
runtime=(
    "mingw-w64-x86-64-dev|mingw-w64's C runtime and winpthreads|ZPL-2.1, MIT and others, listed in its copyright file|kavrel7.exe, libsndfile-1.dll"
    "gcc-mingw-w64-base|GCC's libstdc++ and libgcc|GPL-3 or later with the GCC Runtime Library Exception|kavrel7.exe, libsndfile-1.dll"
)

# Copies a copyright file, and the full texts of the common licences that it names, into FOLDER.
with_texts() {
    local copyright=$1 folder=$2 text
    mkdir -p "$folder"
    cp "$copyright" "$folder/copyright"
    for text in $(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]' "$copyright" | sort -u); do
        [[ -f $text ]] || {
            echo "$copyright names $text, which is missing here" >&2
            exit 1
        }
        cp "$text" "$folder/"
    done
}

rm -rf "$out"
mkdir -p "$out"
{
    printf 'Licences\r\n========\r\n\r\n'
    printf 'The game, kavrel7, is the Kavrel7 team'"'"'s own: its licence is in kavrel7\\copyright.txt.\r\n\r\n'
    printf 'It is built with these libraries, from Debian'"'"'s source packages. Each folder here holds the\r\n'
    printf 'library'"'"'s copyright file, its own licence files and the full texts of the licences named.\r\n\r\n'
} >"$out/README.txt"
mkdir -p "$out/kavrel7"
cp packaging/debian/copyright "$out/kavrel7/copyright"

for entry in "${libraries[@]}"; do
    IFS='|' read -r name what licence where <<<"$entry"
    with_texts "$sources/$name/debian/copyright" "$out/$name"
    for file in "$sources/$name"/{COPYING,COPYING.*,LICENSE,LICENSE.*,LICENSE-*,LICENCE,docs/FTL.TXT,docs/LICENSE.TXT}; do
        [[ ! -f $file ]] || cp "$file" "$out/$name/"
    done
    version=$(dpkg-parsechangelog -l "$sources/$name/debian/changelog" -S Version)
    printf '%s (%s %s): %s. In %s.\r\n' "$what" "$name" "$version" "$licence" "$where" >>"$out/README.txt"
done
# The libraries under the LGPL travel with their sources, as that licence asks of a program that is passed on with
# them: the very files of Debian's that the build unpacked, checked against the signed index when they were fetched.
for name in libsndfile mpg123 lame; do
    mkdir -p "$out/$name/source"
    cp "$sources/download-$name"/* "$out/$name/source/"
done
for entry in "${runtime[@]}"; do
    IFS='|' read -r name what licence where <<<"$entry"
    with_texts "/usr/share/doc/$name/copyright" "$out/$name"
    version=$(dpkg-query -W -f '${Version}' "$name")
    printf '%s (%s %s): %s. In %s.\r\n' "$what" "$name" "$version" "$licence" "$where" >>"$out/README.txt"
done
{
    printf '\r\nlibsndfile, mpg123 and LAME are under the GNU Lesser General Public License. They are in\r\n'
    printf 'libsndfile-1.dll beside kavrel7.exe, with the codecs that only they use, so that you may put a\r\n'
    printf 'build of your own in its place: one of libsndfile 1.2 for 64-bit Windows named libsndfile-1.dll.\r\n'
    printf 'Their sources, as Debian'"'"'s source packages of the versions above, are in the folder "source"\r\n'
    printf 'of each one'"'"'s folder here; the game builds them as they are, without changes. How they are\r\n'
    printf 'built into libsndfile-1.dll, with the options of each, is in libsndfile\\source\\build.txt.\r\n'
    # The FreeType License asks for these words in the documentation.
    printf '\r\nPortions of this software are copyright (c) 2022 The FreeType Project (www.freetype.org).\r\n'
    printf 'All rights reserved.\r\n'
} >>"$out/README.txt"

# The steps that build libsndfile-1.dll, as the LGPL asks for the scripts that control its compilation: those of the
# build script, as bash runs them, and the compiler's settings.
(
    source packaging/windows/libraries.sh
    printf '# How libsndfile-1.dll is built, on Debian with mingw-w64, by the Windows build script of kavrel7.\n'
    printf '# Each library is built, in this order, from its Debian source unpacked in $sources/NAME, in a folder of\n'
    printf '# its own under $out/libraries, and installed into $prefix; then libsndfile is linked into one DLL.\n'
    printf '# host=%s, and $toolchain is the CMake toolchain file at the end. The settings of every build:\n' "$host"
    declare -p cmake_command cmake_options configure_command make_command configure_options c_flags |
        sed "s|$root/packaging/windows/|\$root/packaging/windows/|g"
    printf '\n'
    declare -f with_cmake with_configure escaped build_libogg build_libvorbis build_flac build_opus build_mpg123 build_lame \
        build_libsndfile
    printf '\n# The toolchain file:\n'
    cat packaging/windows/toolchain.cmake
) | sed 's/$/\r/' >"$out/libsndfile/source/build.txt"

# Windows opens a file by the ending of its name, and its editor wants Windows' line ends. The sources stay as Debian
# signed them.
find "$out" -path '*/source' -prune -o -type f -print | while read -r file; do
    text=$file
    [[ ${file,,} == *.txt ]] || text=$file.txt
    sed 's/\r*$/\r/' "$file" >"$file.crlf"
    rm "$file"
    mv "$file.crlf" "$text"
done
