#!/usr/bin/env bash
# Builds the libraries of the Windows build from Debian's source packages, cross-compiled into
# build-windows/prefix. A library already built is skipped, so a second run with nothing changed starts at once.
# apt reads a source list of our own under build-windows/apt, and the system's configuration stays as it is.
set -euo pipefail
# The libraries, each after those that it needs. All but googletest, which only the tests use, ship with the game.
windows_libraries=(
    zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libogg libvorbis flac opus mpg123 lame libsndfile
    box2d curl fmtlib nlohmann-json3 googletest
)
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.."
root=$PWD
out=$root/build-windows
prefix=$out/prefix
sources=$out/sources
stamps=$prefix/built
host=x86_64-w64-mingw32
jobs=${KAVREL7_JOBS:-4}
toolchain=$root/packaging/windows/toolchain.cmake
# The sources are unpacked inside the project's own repository, which their builds are not to take for theirs.
export GIT_CEILING_DIRECTORIES=$out
mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial" "$sources" "$stamps"

# The same mirror as the system's own, so that nothing but Debian's signed index decides what is unpacked. It is read
# from apt's sources, in either form: a line "deb [options] URI suite ..." or a deb822 stanza's "URIs:" field. The
# security archive is left out, since it holds only updates. With no mirror there, the build stops and says so.
mirror() {
    local files=() file found
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -r $file ]] && files+=("$file")
    done
    ((${#files[@]})) && found=$(awk '
        { sub(/#.*/, "") }
        $1 == "deb" || $1 == "deb-src" {
            i = 2
            if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            print $i
        }
        tolower($1) == "uris:" { for (i = 2; i <= NF; i++) print $i }
    ' "${files[@]}" | grep -E '^(https?|file):/' | grep -vE 'security|/debian-ports' | grep -m1 -E '/debian/?$' || true)
    if [[ -z ${found:-} ]]; then
        echo "No Debian mirror is set up in apt's sources: add one to /etc/apt/sources.list.d/debian.sources" \
            "(a 'URIs:' field) or /etc/apt/sources.list (a 'deb' line)." >&2
        return 1
    fi
    echo "${found%/}"
}

apt_options=(
    -o "Dir::Etc::SourceList=$out/apt/sources.list"
    -o "Dir::Etc::SourceParts=$out/apt/sources.list.d"
    -o "Dir::State::Lists=$out/apt/lists"
    -o "Dir::Cache=$out/apt/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
)

fetched=
# Downloads and unpacks a Debian source package into build-windows/sources/NAME, once.
fetch() {
    local package=$1 folder=$sources/$1
    [[ -d $folder ]] && return
    if [[ -z $fetched ]]; then
        local from
        from=$(mirror) || exit 1
        mkdir -p "$out/apt/sources.list.d"
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $from bookworm main" \
            >"$out/apt/sources.list"
        apt-get "${apt_options[@]}" update -qq
        fetched=1
    fi
    rm -rf "$sources/download-$package"
    mkdir -p "$sources/download-$package"
    # Each file is fetched as apt's signed index lists it, and checked against the hash that the index gives. This is
    # what apt-get source does, but it takes the upstream signature of mpg123, which the mirror lacks, for a failure;
    # dpkg-source is then told not to look for one.
    local uri name size hash
    apt-get "${apt_options[@]}" source --print-uris -qq "$package" | while read -r uri name size hash; do
        uri=${uri//\'/}
        [[ $name == *.asc ]] && continue
        curl -fsSL -o "$sources/download-$package/$name" "$uri"
        [[ ${hash%%:*} == SHA256 ]] || { echo "No SHA256 for $name in the index" >&2; return 1; }
        echo "${hash#SHA256:}  $sources/download-$package/$name" | sha256sum -c --quiet -
    done
    local dsc
    dsc=$(ls "$sources/download-$package"/*.dsc)
    rm -rf "$folder.tmp"
    dpkg-source --no-check --no-copy -x "$dsc" "$folder.tmp" >/dev/null
    mv "$folder.tmp" "$folder"
}

# What a library is built by: its recipe below, the steps that it shares and the compiler's settings. A change to any
# builds it again.
recipe() {
    { declare -f "build_${1//[-.]/_}" with_cmake with_configure && cat "$toolchain"; } | sha256sum | cut -d' ' -f1
}

# Whether NAME is built by its recipe already; if not, its old build is cleared.
built() {
    [[ -f $stamps/$1 && $(cat "$stamps/$1") == "$(recipe "$1")" ]] && return
    echo "Building $1 for Windows"
    rm -rf "${out:?}/libraries/$1"
    return 1
}
done_with() { recipe "$1" >"$stamps/$1"; }

# Builds and installs a CMake project from build-windows/sources/NAME[/SUBFOLDER], static.
with_cmake() {
    local name=$1 folder=$sources/$1$2
    shift 2
    cmake -S "$folder" -B "$out/libraries/$name" -G Ninja -Wno-dev --log-level=WARNING \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@"
    cmake --build "$out/libraries/$name" -j "$jobs"
    cmake --install "$out/libraries/$name"
}

# Builds and installs an autotools project from build-windows/sources/NAME, static. configure and its makefiles do
# not take a path with a blank or a quote, so such a path is reached through a link in a temporary folder, and the
# installed files that name the link are made to name the folder itself.
with_configure() {
    local name=$1 via=$out
    shift
    mkdir -p "$out/libraries/$name"
    if [[ $out == *[[:space:]\\\"\#\$\&\'\`]* ]]; then
        via=$(mktemp -d /tmp/kavrel7-windows.XXXXXX)/build
        ln -s "$out" "$via"
    fi
    (
        cd "$via/libraries/$name"
        "$via/sources/$name/configure" -q --host=$host --prefix="$via/prefix" --disable-shared --enable-static \
            CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-gcc-ar-posix RANLIB=$host-gcc-ranlib-posix \
            CFLAGS="-O2 -ffile-prefix-map=$via/=build-windows/" PKG_CONFIG_LIBDIR="$via/prefix/lib/pkgconfig" "$@"
        make -s -j "$jobs"
        make -s install
    )
    [[ $via != "$out" ]] || return 0
    { grep -rlF --include='*.la' --include='*.pc' "$via" "$prefix/lib" || true; } | while read -r file; do
        from=$via to=$out perl -pi -e 's/\Q$ENV{from}\E/$ENV{to}/g' "$file"
    done
    rm -r "$(dirname "$via")"
}

# Builds one library, unless it is built already. What the build says goes to its log, shown if it fails.
library() {
    local name=$1 log=$out/libraries/$1.log
    built "$name" && return
    fetch "$name"
    mkdir -p "$out/libraries"
    # Started apart and waited for, since a test of its status would turn off the stop at the first failing step.
    ("build_${name//[-.]/_}") >"$log" 2>&1 &
    if ! wait $!; then
        tail -n 40 "$log" >&2
        echo "Building $name for Windows failed; all it said is in $log" >&2
        return 1
    fi
    done_with "$name"
}

# zlib's Windows makefile is not in Debian's source, and its own files are few.
build_zlib() {
    local folder=$out/libraries/zlib file
    mkdir -p "$folder" "$prefix/include" "$prefix/lib/pkgconfig"
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
        uncompr zutil; do
        $host-gcc-posix -O2 -c "$sources/zlib/$file.c" -o "$folder/$file.o"
    done
    rm -f "$prefix/lib/libz.a"
    $host-gcc-ar-posix rcs "$prefix/lib/libz.a" "$folder"/*.o
    cp "$sources/zlib"/{zlib.h,zconf.h} "$prefix/include/"
    printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: 1.2.13\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
        "$prefix" >"$prefix/lib/pkgconfig/zlib.pc"
}
build_libpng1_6() { with_cmake libpng1.6 "" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
build_freetype() {
    with_cmake freetype "" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
        -DFT_REQUIRE_ZLIB=ON
}
build_harfbuzz() {
    with_cmake harfbuzz "" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}
build_libsdl2() { with_cmake libsdl2 "" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF; }
build_libsdl2_image() {
    with_cmake libsdl2-image "" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}
build_libsdl2_ttf() {
    with_cmake libsdl2-ttf "" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
}
build_libogg() { with_cmake libogg "" -DINSTALL_DOCS=OFF; }
build_libvorbis() { with_cmake libvorbis ""; }
build_flac() {
    with_cmake flac "" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF \
        -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF
}
# This release leaves out a CMake file that only picks a default build type, which is given here anyway. Built
# with CMake, it tells libsndfile's CMake files where it is.
build_opus() {
    touch "$sources/opus/opus_buildtype.cmake"
    with_cmake opus "" -DOPUS_BUILD_PROGRAMS=OFF -DOPUS_STACK_PROTECTOR=OFF -DOPUS_INSTALL_PKG_CONFIG_MODULE=ON \
        -DOPUS_INSTALL_CMAKE_CONFIG_MODULE=ON
}
build_mpg123() {
    with_configure mpg123 --disable-components --enable-libmpg123 --with-cpu=x86-64 --disable-debug
}
build_lame() { with_configure lame --disable-frontend --disable-decoder --disable-gtktest --disable-analyzer-hooks; }
# libsndfile, mpg123 and LAME are under the LGPL, which lets a player put a build of their own in the place of the one
# that ships. So they, with the codecs that only they use, are one DLL beside the game, libsndfile-1.dll, which needs
# nothing but Windows' own DLLs. The game loads it when it first reads a sound, so that a game copied out of its folder
# still starts and says what is missing: its import library, under the name of a static one, is one that delays.
build_libsndfile() {
    with_cmake libsndfile "" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF \
        -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=ON -DBUILD_REGTEST=OFF -DCMAKE_C_FLAGS=-DFLAC__NO_DLL \
        -DBUILD_SHARED_LIBS=ON -DENABLE_COMPATIBLE_LIBSNDFILE_NAME=ON "-DCMAKE_SHARED_LINKER_FLAGS=-static -Wl,--no-insert-timestamp" \
        "-DCMAKE_C_STANDARD_LIBRARIES=-lshlwapi -lkernel32 -luser32 -ladvapi32 -lshell32 -lole32"
    $host-dlltool --input-def "$out/libraries/libsndfile/src/sndfile.def" --dllname libsndfile-1.dll \
        --output-delaylib "$prefix/lib/libsndfile.a"
    sed -i 's/^Libs: .*-lsndfile$/& -ldelayimp/' "$prefix/lib/pkgconfig/sndfile.pc"
    # Stripping writes the time into the DLL, unless it is given one: the same as linking leaves, none.
    SOURCE_DATE_EPOCH=0 $host-strip "$prefix/bin/libsndfile-1.dll"
}
build_box2d() { with_cmake box2d "" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF; }
# Windows' own TLS, which checks certificates against the system's store. No bundle of certificates is named, or
# curl would take this machine's, which a Windows machine lacks, in place of the store.
build_curl() {
    with_cmake curl "" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DBUILD_CURL_EXE=OFF -DHTTP_ONLY=ON \
        -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
        -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF \
        -DCURL_ZSTD=OFF -DCURL_ZLIB=ON -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON
}
build_fmtlib() { with_cmake fmtlib "" -DFMT_TEST=OFF -DFMT_DOC=OFF; }
build_nlohmann_json3() { with_cmake nlohmann-json3 "" -DJSON_BuildTests=OFF; }
build_googletest() { with_cmake googletest "" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON; }

[[ ${BASH_SOURCE[0]} == "$0" ]] || return 0
for name in "${windows_libraries[@]}"; do
    library "$name"
done
# The script engine is compiled by the game's own build from these sources, with the sandbox's changes.
fetch lua5.4
