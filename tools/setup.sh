# Shared by play.sh, test.sh, package.sh and tools/bake/all.sh: the packages that they need, and how to get and build
# things.

# How many jobs the builds and the tests run at once: KAVREL7_JOBS, or else CMake's own setting, or one for each core.
export KAVREL7_JOBS=${KAVREL7_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
if [[ ! $KAVREL7_JOBS =~ ^[1-9][0-9]*$ ]]; then
    echo "KAVREL7_JOBS is '$KAVREL7_JOBS'; it takes a whole number from 1" >&2
    exit 2
fi
export CMAKE_BUILD_PARALLEL_LEVEL=$KAVREL7_JOBS

game_packages=(
    g++ cmake ninja-build pkg-config ccache mold
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsndfile1-dev libbox2d-dev patch
    libcurl4-openssl-dev nlohmann-json3-dev libfmt-dev libgl1 libgl1-mesa-dri ca-certificates
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libegl1 libegl-mesa0 xvfb xauth xdotool
    x11-apps x11-utils x11-xserver-utils xserver-xephyr python3-pil
)
# The web build: the compiler, and for its check a browser and the program that drives it.
web_packages=(emscripten cmake ninja-build pkg-config python3 zip dpkg-dev curl ca-certificates patch apt xz-utils
    debian-archive-keyring)
web_check_packages=(chromium)
# packaging/web/soundBench.py plays the web game in a window of a virtual screen, into a sound server without a card.
web_sound_bench_packages=(chromium xvfb xauth pulseaudio pulseaudio-utils python3-xlib python3-numpy)
# The sound check plays in real time into a sound server that has no card, and records what it heard.
test_packages+=(pulseaudio pulseaudio-utils)
# Its benchmark (tools/bench/soundInRealTime.py) clicks through XTEST, to know when each click came.
test_packages+=(python3-xlib)
art_packages=(python3-pil python3-numpy python3-fonttools vorbis-tools lame tiled)
# The build makes the installed game's icons and compressed manual page.
game_packages+=(python3)
# and fetches the script engine's sources from Debian's signed index, which it builds with its own changes.
game_packages+=(apt curl dpkg-dev xz-utils debian-archive-keyring)

# Installs those of the given Debian packages that are missing.
install_packages() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "This system has no apt. Its own counterparts of these Debian packages are needed:" >&2
        echo "  $*" >&2
        return
    fi

    local installed package missing=() as_root=()
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
    for package; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    # Another install may be running beside this one (a second script, the system's own updates): wait for it.
    local wait_lock=(-o DPkg::Lock::Timeout=900)
    "${as_root[@]}" apt-get "${wait_lock[@]}" update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# The time that the packages' files carry: that of the last commit, or of the changelog's last entry outside git, so
# that the same sources make the same packages, byte for byte.
source_date_epoch() {
    git log -1 --format=%ct 2>/dev/null ||
        date -d "$(dpkg-parsechangelog -l packaging/debian/changelog -S Date)" +%s
}

# Runs a command that installs from a build folder, and then puts back the folder's install_manifest.txt, which lists
# what an earlier `cmake --install` put into the player's home, and which the command writes over.
keeping_manifest() {
    local manifest=$1/install_manifest.txt kept='' status=0
    shift
    if [[ -f $manifest ]]; then
        kept=$(mktemp)
        cp "$manifest" "$kept"
    fi
    "$@" || status=$?
    if [[ -n $kept ]]; then mv "$kept" "$manifest"; else rm -f "$manifest"; fi
    return $status
}
