#!/usr/bin/env bash
# Builds the libraries of the browser build from the same Debian source packages as the Windows build, compiled to
# WebAssembly into build-web/prefix. A library already built is skipped, so a second run with nothing changed starts at
# once. How a source is fetched and how one library is built is shared with the Windows build, in
# packaging/libraries.sh; only the compiler and the folders differ.
set -euo pipefail
# The libraries, each after those that it needs. The browser does HTTP itself, so there is no curl; text is drawn glyph
# by glyph, so there is no shaping library either.
web_libraries=(
    zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libogg libvorbis flac opus mpg123 lame libsndfile
    box2d fmtlib nlohmann-json3 googletest
)
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../libraries.sh"
cd "$root"
out=$root/build-web
prefix=$out/prefix
# Debian's emscripten is found by its tools through Node's own module folder, which a Node.js from elsewhere lacks.
# CMake's checks run their programs under Node, whose newer releases refuse the flag that emcmake would add, and would
# fetch the program's module as if from the web.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Every library is built the same way: optimised for size and speed alike, and with C++ exceptions, which the game
# throws through Lua.
web_flags="-O2 -fexceptions"
platform="the browser"
cmake_command=(emcmake cmake)
cmake_options=(
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="$web_flags"
    -DCMAKE_CXX_FLAGS="$web_flags" "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"
)
# The autotools of these releases do not know Emscripten by its name; to them it is a Linux on a WebAssembly machine.
configure_command=(emconfigure)
make_command=(emmake make)
configure_options=(--host=wasm32-unknown-linux)
c_flags=$web_flags
recipe_files=()

build_zlib() {
    local folder=$out/libraries/zlib file
    mkdir -p "$folder" "$prefix/include" "$prefix/lib/pkgconfig"
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
        uncompr zutil; do
        emcc $web_flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$sources/zlib/$file.c" -o "$folder/$file.o"
    done
    rm -f "$prefix/lib/libz.a"
    emar rcs "$prefix/lib/libz.a" "$folder"/*.o
    cp "$sources/zlib"/{zlib.h,zconf.h} "$prefix/include/"
    printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: 1.2.13\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
        "$prefix" >"$prefix/lib/pkgconfig/zlib.pc"
}
build_libpng1_6() {
    with_cmake libpng1.6 "" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_freetype() {
    with_cmake freetype "" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
        -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
# No threads: a page served without cross-origin isolation has none.
build_libsdl2() {
    with_cmake libsdl2 "" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF \
        -DSDL_PTHREADS=OFF
}
build_libsdl2_image() {
    with_cmake libsdl2-image "" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_libsdl2_ttf() {
    with_cmake libsdl2-ttf "" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_libogg() { with_cmake libogg "" -DINSTALL_DOCS=OFF; }
build_libvorbis() { with_cmake libvorbis ""; }
build_flac() {
    with_cmake flac "" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF \
        -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_ASM=OFF
}
build_opus() {
    touch "$sources/opus/opus_buildtype.cmake"
    with_cmake opus "" -DOPUS_BUILD_PROGRAMS=OFF -DOPUS_STACK_PROTECTOR=OFF -DOPUS_INSTALL_PKG_CONFIG_MODULE=ON \
        -DOPUS_INSTALL_CMAKE_CONFIG_MODULE=ON -DOPUS_DISABLE_INTRINSICS=ON
}
# Only the decoding library, without the player, its sound outputs and the other libraries of the same source, which
# the game does not use: the makefiles are told that there is nothing else to build or install, and configure looks
# for no sound output but the silent one.
build_mpg123() {
    local make_settings=(
        bin_PROGRAMS= pkglib_LTLIBRARIES= lib_LTLIBRARIES=src/libmpg123/libmpg123.la
        nodist_include_HEADERS=src/libmpg123/mpg123.h pkgconfig_DATA=libmpg123.pc dist_man_MANS=
    )
    with_configure mpg123 --with-audio=dummy --with-cpu=generic_fpu --disable-debug
}
build_lame() { with_configure lame --disable-frontend --disable-decoder --disable-gtktest --disable-analyzer-hooks; }
build_libsndfile() {
    with_cmake libsndfile "" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF \
        -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=ON -DBUILD_REGTEST=OFF
}
build_box2d() { with_cmake box2d "" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF; }
build_fmtlib() { with_cmake fmtlib "" -DFMT_TEST=OFF -DFMT_DOC=OFF; }
build_nlohmann_json3() { with_cmake nlohmann-json3 "" -DJSON_BuildTests=OFF; }
build_googletest() { with_cmake googletest "" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON; }

[[ ${BASH_SOURCE[0]} == "$0" ]] || return 0
build_libraries "${web_libraries[@]}"
# The script engine is compiled by the game's own build from its sources, with the sandbox's changes.
fetch lua5.4
