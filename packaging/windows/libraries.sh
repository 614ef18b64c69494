#!/usr/bin/env bash
# Builds the libraries of the Windows build from Debian's source packages, cross-compiled into build-windows/prefix. A
# library already built is skipped, so a second run with nothing changed starts at once. How a source is fetched and
# how one library is built is shared with the browser's libraries, in packaging/libraries.sh.
set -euo pipefail
# The libraries, each after those that it needs. All but googletest, which only the tests use, ship with the game.
windows_libraries=(
    zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libogg libvorbis flac opus mpg123 lame libsndfile
    box2d curl fmtlib nlohmann-json3 googletest
)
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../libraries.sh"
cd "$root"
out=$root/build-windows
prefix=$out/prefix
host=x86_64-w64-mingw32
toolchain=$root/packaging/windows/toolchain.cmake
platform=Windows
cmake_command=(cmake)
cmake_options=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
configure_command=()
make_command=(make)
configure_options=(
    --host=$host CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-gcc-ar-posix RANLIB=$host-gcc-ranlib-posix
)
c_flags=-O2
recipe_files=("$toolchain")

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
# Only the decoding library, without the player, its sound outputs and the other libraries of the same source, which
# the game does not use: the makefiles are told that there is nothing else to build or install, and configure looks
# for no sound output but the silent one.
build_mpg123() {
    local make_settings=(
        bin_PROGRAMS= pkglib_LTLIBRARIES= lib_LTLIBRARIES=src/libmpg123/libmpg123.la
        nodist_include_HEADERS=src/libmpg123/mpg123.h pkgconfig_DATA=libmpg123.pc dist_man_MANS=
    )
    with_configure mpg123 --with-audio=dummy --with-cpu=x86-64 --disable-debug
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
    # dlltool names the library's symbols and members after the path that it is given, so it is given the name alone.
    (cd "$prefix/lib" && $host-dlltool --input-def "$out/libraries/libsndfile/src/sndfile.def" \
        --dllname libsndfile-1.dll --output-delaylib libsndfile.a)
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
build_libraries "${windows_libraries[@]}"
# The script engine is compiled by the game's own build from its sources, with the sandbox's changes.
fetch lua5.4
