#!/usr/bin/env bash
# Installs what is missing, builds, then starts the app (run) or runs every test (test).
#   scripts/setup.sh run [ARGS...]   build and start pharmaco with ARGS
#   scripts/setup.sh test            build, run the test suite, then the sanitized suite
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"
case "$mode" in
run | test) shift ;;
*)
    echo "usage: scripts/setup.sh run [ARGS...] | test" >&2
    exit 2
    ;;
esac

mapfile -t wanted < <(grep -v '^\s*\(#\|$\)' "$root/scripts/packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
if ((${#missing[@]})); then
    if [[ "$(id -u)" -eq 0 ]]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Install them as root, then run this command again:" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi

jobs="$(nproc)"
build() { # build DIR [CMAKE ARGS...]
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$jobs"
}

# Drawing tests need a display; a virtual one is used when none is set.
with_display() {
    if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
        xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
    else
        "$@"
    fi
}

if [[ "$mode" == run ]]; then
    build "$root/build"
    exec "$root/build/pharmaco" "$@"
fi

build "$root/build"
with_display ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
build "$root/build-sanitize" -DPHARMACO_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    with_display ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
