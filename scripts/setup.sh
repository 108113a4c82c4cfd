#!/usr/bin/env bash
# Installs what is missing, builds, then starts the app (run), runs every test (test) or serves
# the app built for the browser (web).
#   scripts/setup.sh run [ARGS...]     build and start pharmaco with ARGS
#   scripts/setup.sh test              build, run the test suite, each test program twice over
#                                      shuffled, then the browser build's checks (with
#                                      PHARMACO_WEB_TESTS=1 every headless test program for
#                                      wasm), then the sanitized suite
#   scripts/setup.sh web [--no-serve]  build for WebAssembly + WebGL 2 into build-web/www (or
#                                      $PHARMACO_WEB_BUILD/www) and serve it on 127.0.0.1, port
#                                      $PHARMACO_WEB_PORT or 8080
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: scripts/setup.sh run [ARGS...] | test | web [--no-serve]"
mode="${1:-}"
serve=1
case "$mode" in
run | test) shift ;;
web)
    shift
    if [[ "${1:-}" == --no-serve && $# -eq 1 ]]; then
        serve=0
    elif [[ $# -ne 0 ]]; then
        echo "scripts/setup.sh web: unknown option '$1'" >&2
        echo "$usage" >&2
        exit 2
    fi
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
port="${PHARMACO_WEB_PORT:-8080}"
if [[ "$mode" == web && ! "$port" =~ ^[0-9]+$ ]]; then
    echo "scripts/setup.sh web: PHARMACO_WEB_PORT must be a port number, not '$port'" >&2
    exit 2
fi

lists=("$root/scripts/packages.txt")
if [[ "$mode" == web || "$mode" == test ]]; then
    lists+=("$root/scripts/packages-web.txt")
fi
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*\(#\|$\)')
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
# -O2 without debug information: the test builds link a hundred programs, which take about 4 GB
# of disk with full debug information and 0.4 GB without (a debugger's build is the developer's own).
build() { # build DIR [CMAKE ARGS...]
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@"
    cmake --build "$dir" -j "$jobs"
}

# Drawing tests need a display; a virtual one is used when none is set.
with_display() {
    if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
        xvfb-run -a -s "-noreset -screen 0 1920x1080x24" "$@"
    else
        "$@"
    fi
}

# Every test program once more in one process, twice over in a shuffled order: a test that leans
# on state another one left behind fails here (ctest runs each case in a fresh process).
repeat_each_program() { # repeat_each_program BUILD_DIR
    find "$1/tests" -maxdepth 1 -type f -executable -print0 |
        with_display xargs -0 -P "$jobs" -I{} bash -c '
            log="$(mktemp)"
            if ! "$1" --gtest_repeat=2 --gtest_shuffle >"$log" 2>&1; then
                tail -n 80 "$log" >&2
                echo "not repeatable: $1 --gtest_repeat=2 --gtest_shuffle" >&2
                rm -f "$log"
                exit 1
            fi
            rm -f "$log"' _ {}
}

if [[ "$mode" == run ]]; then
    build "$root/build"
    exec "$root/build/pharmaco" "$@"
fi

if [[ "$mode" == web ]]; then
    "$root/scripts/web.sh" deps
    "$root/scripts/web.sh" app
    www="${PHARMACO_WEB_BUILD:-$root/build-web}/www"
    if ((!serve)); then
        echo "The page is in $www (index.html, pharmaco.js, pharmaco.wasm): put the folder on any"
        echo "static web server that sends .wasm files as application/wasm."
        exit 0
    fi
    echo "Serving the app on http://127.0.0.1:$port/ (this machine only); Ctrl+C stops it."
    exec python3 -m http.server --bind 127.0.0.1 --directory "$www" "$port"
fi

# The two test builds take about 1.3 GB; on a fuller disk they would stop midway with only the
# linker's words to say why.
free_mb="$(df -Pm "$root" | awk 'NR == 2 { print $4 }')"
if [[ "$free_mb" =~ ^[0-9]+$ ]] && ((free_mb < 2048)); then
    echo "warning: only $free_mb MB free on the disk of $root; the test builds need about 1.3 GB" >&2
fi
# The test builds refuse any warning, so that none creeps in unseen.
build "$root/build" -DPHARMACO_WERROR=ON
with_display ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
repeat_each_program "$root/build"
# The browser build: its libraries from source once (kept in build-web/cache), the page, the
# model's tables under node and a lesson walked in headless Chromium; the test programs built
# for wasm under node, those of the model and the engine's core always, every headless one with
# PHARMACO_WEB_TESTS=1 (their build of every library once more takes minutes).
web_ci_tests=(substance_tests pktable_tests simulation_tests FormulaTestingTests particles_tests
    UiTextTests UiToolkitTests)
"$root/scripts/web.sh" deps
"$root/scripts/web.sh" app
"$root/scripts/web.sh" check "$root/build"
if [[ "${PHARMACO_WEB_TESTS:-0}" == 1 ]]; then
    "$root/scripts/web.sh" tests
    "$root/scripts/web.sh" run-tests
else
    "$root/scripts/web.sh" tests "${web_ci_tests[@]}"
    "$root/scripts/web.sh" run-tests "${web_ci_tests[@]}"
fi
build "$root/build-sanitize" -DPHARMACO_SANITIZE=ON -DPHARMACO_WERROR=ON -DBUILD_SHARED_LIBS=ON
# Every test but the eight runs' anatomy checks, which took half of this suite's time on two
# cores (11 of 23 minutes of test time): they ran in the build above, and the shorter anatomy,
# particle and road tests take the same code through the sanitizers.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    with_display ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" \
    -E '^EightRuns/'
