# What ./play and ./test share: the packages and the build. Sourced from the project's root.

# Without this, ccache reads and hashes the whole precompiled header anew for every source file.
export CCACHE_INODECACHE=1

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# install_packages [PACKAGE...]: those of tools/packages.txt, and any that are named.
install_packages() {
    local wanted missing=() package as_root=()
    mapfile -t wanted < <(grep -vE '^(#|$)' tools/packages.txt | sort -u)
    wanted+=("$@")
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        [[ -f build/build.ninja ]] ||
            echo "This is not a Debian system. Varnoth needs the equivalents of these packages: ${wanted[*]}" >&2
        return
    fi
    for package in "${wanted[@]}"; do
        [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) == *ii* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "install these packages as root first: ${missing[*]}"
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        fail "the packages could not be installed"
}

# build PRESET DIRECTORY [TARGET...]. A directory that is configured already keeps its preset.
build() {
    local preset=$1 directory=$2
    shift 2
    mkdir -p "$directory" 2>/dev/null && [[ -w $directory ]] || fail "cannot write to $PWD/$directory"
    [[ -f $directory/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null ||
        fail "the build could not be configured"
    ninja -C "$directory" "$@" || fail "the build failed"
}
