#!/usr/bin/env bash
# What the Windows and the browser builds of the libraries share: Debian's source packages, fetched once into
# build-sources/ for both, and the steps that build one library from them into a platform's prefix.
#
# Run by itself it only fetches, for any build that wants Debian's source of a library:
#   packaging/libraries.sh fetch NAME...   unpacks each source package into build-sources/NAME, once, and prints
#                                          the folder of each
#
# Sourced by packaging/windows/libraries.sh and packaging/web/libraries.sh, which set these and then call
# build_libraries with their list:
#   platform           how the messages name the platform: "Windows", "the browser"
#   out, prefix        the platform's build folder, and where its libraries are installed
#   cmake_command      what runs CMake: (cmake) or (emcmake cmake)
#   cmake_options      the options of every CMake build: the compilers, where they find the other libraries
#   configure_command  what runs a configure script, empty or (emconfigure)
#   make_command       what runs make: (make) or (emmake make)
#   configure_options  the options of every configure script: the host, the compilers
#   c_flags            the C compiler's flags in configure builds
#   recipe_files       files whose contents also decide how each library is built, such as a toolchain file
# and a function build_NAME for each library, with "-" and "." in NAME as "_".
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
sources=$root/build-sources
jobs=${KAVREL7_JOBS:-$(nproc)}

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

# apt reads a source list of our own under build-sources/apt, and the system's configuration stays as it is.
apt_options=(
    -o "Dir::Etc::SourceList=$sources/apt/sources.list"
    -o "Dir::Etc::SourceParts=$sources/apt/sources.list.d"
    -o "Dir::State::Lists=$sources/apt/lists"
    -o "Dir::Cache=$sources/apt/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
)

fetched=
# Downloads and unpacks a Debian source package into build-sources/NAME, once. Two builds may fetch at the same time
# (the Windows and the browser's libraries, say): they take turns, and what one fetched the other finds.
fetch() {
    local package=$1 folder=$sources/$1 lock
    [[ -d $folder ]] && return
    mkdir -p "$sources"
    exec {lock}>>"$sources/fetching.lock"
    flock "$lock"
    [[ -d $folder ]] || fetch_alone "$package"
    flock -u "$lock"
    exec {lock}>&-
}

fetch_alone() {
    local package=$1 folder=$sources/$1
    if [[ -z $fetched ]]; then
        local from
        from=$(mirror) || exit 1
        mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial" "$sources/apt/sources.list.d"
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $from bookworm main" \
            >"$sources/apt/sources.list"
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

# What a library is built by: its recipe, the steps that it shares, the platform's settings and files. A change to any
# builds it again.
recipe() {
    {
        declare -f "build_${1//[-.]/_}" with_cmake with_configure
        declare -p cmake_command cmake_options configure_command make_command configure_options c_flags
        ((${#recipe_files[@]} == 0)) || cat "${recipe_files[@]}"
    } | sha256sum | cut -d' ' -f1
}

# Whether NAME is built by its recipe already; if not, its old build is cleared.
built() {
    [[ -f $prefix/built/$1 && $(cat "$prefix/built/$1") == "$(recipe "$1")" ]] && return
    echo "Building $1 for $platform"
    rm -rf "${out:?}/libraries/$1"
    return 1
}
done_with() { recipe "$1" >"$prefix/built/$1"; }

# Builds and installs a CMake project from build-sources/NAME[/SUBFOLDER], static.
with_cmake() {
    local name=$1 folder=$sources/$1$2
    shift 2
    "${cmake_command[@]}" -S "$folder" -B "$out/libraries/$name" -G Ninja -Wno-dev --log-level=WARNING \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
        "${cmake_options[@]}" "$@"
    cmake --build "$out/libraries/$name" -j "$jobs"
    cmake --install "$out/libraries/$name"
}

# Settings of the makefiles' own variables that a library's recipe may give, to leave out what the game does not need.
make_settings=()

# Builds and installs an autotools project from build-sources/NAME, static. configure, libtool and the makefiles that
# they write split a path at its blanks and stumble on quotes, so they see the folders only through links in a temporary
# folder whose path has neither, whatever the project's own folder is called. pkg-config is shown copies of the
# installed libraries' .pc files that name the links too, since a library's flags pass through the same makefiles.
# What is installed naming the links is then made to name the folders themselves. The compiler keeps the names of the
# source files as if inside the project, the same in any folder.
with_configure() {
    local name=$1 link file
    shift
    mkdir -p "$out/libraries/$name"
    link=$(mktemp -d /tmp/kavrel7-libraries.XXXXXX)
    ln -s "$out" "$link/build"
    ln -s "$sources" "$link/sources"
    mkdir "$link/pkgconfig"
    for file in "$prefix"/lib/pkgconfig/*.pc "$prefix"/share/pkgconfig/*.pc; do
        [[ -f $file ]] || continue
        escaped=$(escaped "$out") from=$out to=$link/build \
            perl -pe 's/\Q$ENV{escaped}\E/$ENV{to}/g; s/\Q$ENV{from}\E/$ENV{to}/g' "$file" >"$link/pkgconfig/${file##*/}"
    done
    (
        cd "$link/build/libraries/$name"
        local maps="-ffile-prefix-map=$link/build/=${out##*/}/ -ffile-prefix-map=$link/sources/=build-sources/"
        "${configure_command[@]}" "$link/sources/$name/configure" -q --prefix="$link/build/prefix" --disable-shared \
            --enable-static "${configure_options[@]}" PKG_CONFIG_LIBDIR="$link/pkgconfig" PKG_CONFIG_PATH= \
            CFLAGS="$c_flags $maps" "$@"
        "${make_command[@]}" -s -j "$jobs" "${make_settings[@]}"
        "${make_command[@]}" -s "${make_settings[@]}" install
    )
    { grep -rlIF "$link" "$prefix" || true; } | while read -r file; do
        from=$link/build to=$out perl -pi -e 's/\Q$ENV{from}\E/$ENV{to}/g' "$file"
    done
    rm -r "$link"
}

# A path as pkg-config files write it: with a backslash before each blank or quote, which pkg-config keeps in its
# answers, so that CMake and the shell in the makefiles take the path as one word.
escaped() { sed 's/[[:space:]"'"'"'\\]/\\&/g' <<<"$1"; }

# Has the installed pkg-config files name the prefix as one word, whatever its folder is called. A file already so
# is left as it is.
escape_pkgconfig() {
    local file
    for file in "$prefix"/lib/pkgconfig/*.pc "$prefix"/share/pkgconfig/*.pc; do
        [[ -f $file ]] || continue
        escaped=$(escaped "$out") plain=$out \
            perl -pi -e 's/\Q$ENV{escaped}\E/$ENV{plain}/g; s/\Q$ENV{plain}\E/$ENV{escaped}/g' "$file"
    done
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
        echo "Building $name for $platform failed; all it said is in $log" >&2
        return 1
    fi
    escape_pkgconfig
    done_with "$name"
}

# Builds each library named, in that order.
build_libraries() {
    local name
    # The sources are unpacked inside the project's own repository, which their builds are not to take for theirs.
    export GIT_CEILING_DIRECTORIES=$sources:$out
    mkdir -p "$sources" "$prefix/built"
    for name; do
        library "$name"
    done
}

[[ ${BASH_SOURCE[0]} == "$0" ]] || return 0
case ${1:-} in
    fetch)
        shift
        (($#)) || { echo "usage: packaging/libraries.sh fetch NAME..." >&2; exit 2; }
        mkdir -p "$sources"
        for name; do
            fetch "$name"
            echo "$sources/$name"
        done
        ;;
    *)
        echo "usage: packaging/libraries.sh fetch NAME..." >&2
        exit 2
        ;;
esac
