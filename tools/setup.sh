# Shared by play.sh, test.sh and tools/bake/all.sh: the packages that they need, and how to get and build things.

game_packages=(
    g++ cmake ninja-build pkg-config ccache mold
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsndfile1-dev libbox2d-dev liblua5.4-dev
    libcurl4-openssl-dev nlohmann-json3-dev libfmt-dev libgl1 libgl1-mesa-dri ca-certificates
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libegl1 libegl-mesa0 xvfb xauth xdotool
)
# The web build: the compiler, and for its check a browser and the program that drives it.
web_packages=(emscripten cmake ninja-build pkg-config python3 zip dpkg-dev curl ca-certificates)
web_check_packages=(chromium)
art_packages=(python3-pil python3-numpy python3-fonttools vorbis-tools lame tiled)
# The build makes the installed game's icons and compressed manual page.
game_packages+=(python3)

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
