# Cross-compiles for 64-bit Windows with mingw-w64 and its posix threads, against the libraries that
# packaging/windows/libraries.sh builds into build-windows/prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(host x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${host}-g++-posix)
set(CMAKE_RC_COMPILER ${host}-windres)
set(CMAKE_AR ${host}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${host}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT KAVREL7_WINDOWS_PREFIX)
  get_filename_component(KAVREL7_WINDOWS_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../../build-windows/prefix ABSOLUTE)
endif()
set(KAVREL7_WINDOWS_PREFIX ${KAVREL7_WINDOWS_PREFIX} CACHE PATH "Where the Windows libraries are")

# The same sources make the same programs in any folder and at any time: the names of source files that the programs
# keep, for their messages, are those inside the project, and no time of linking is written into them. The quotes
# keep a folder with blanks in one option.
get_filename_component(kavrel7_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(CMAKE_C_FLAGS_INIT "\"-ffile-prefix-map=${kavrel7_root}/=\"")
set(CMAKE_CXX_FLAGS_INIT "\"-ffile-prefix-map=${kavrel7_root}/=\"")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
endforeach()

set(CMAKE_FIND_ROOT_PATH ${KAVREL7_WINDOWS_PREFIX} /usr/${host})
set(CMAKE_PREFIX_PATH ${KAVREL7_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks only at the Windows libraries, never at the build machine's own.
set(ENV{PKG_CONFIG_LIBDIR} ${KAVREL7_WINDOWS_PREFIX}/lib/pkgconfig:${KAVREL7_WINDOWS_PREFIX}/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
