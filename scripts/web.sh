#!/usr/bin/env bash
# Builds the app for WebAssembly + WebGL 2 with Debian's emscripten. Called by scripts/setup.sh.
#   scripts/web.sh deps        SDL2, FreeType, HarfBuzz, Dear ImGui, stb and GoogleTest for
#                              wasm, from Debian's source packages, into build-web/cache
#   scripts/web.sh app         the page, into build-web/www
#   scripts/web.sh tests [PROGRAM...]
#                              the headless test programs (or those named) for wasm, into
#                              build-web/tests
#   scripts/web.sh run-tests [PROGRAM...]
#                              runs them under node, twice over shuffled; those that cannot run
#                              there are skipped, named with their reason
#   scripts/web.sh check NATIVE_BUILD
#                              the wasm pktable's tables equal the native ones byte for byte
#                              (under node), headless Chromium draws the page's entry screen
#                              (WebGL 2 on SwiftShader), and a lesson is walked from the entry
#                              screen to the end screen (scripts/web/lesson-walk.mjs)
# PHARMACO_WEB_BUILD moves build-web elsewhere; PHARMACO_JOBS limits the parallel jobs.
# Nothing comes from outside Debian's archive: emscripten's own ports download from the network,
# so every library is built here from its Debian source package.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${PHARMACO_WEB_BUILD:-$root/build-web}"
cache="$out/cache"
prefix="$cache/prefix"
jobs="${PHARMACO_JOBS:-$(nproc)}"

# Debian's emscripten cache is read-only (frozen): emcc gets a writable copy and its own config.
toolchain() {
    mkdir -p "$cache"
    if [[ ! -d "$cache/emcache" ]]; then
        cp -a /usr/share/emscripten/cache "$cache/emcache.part"
        mv "$cache/emcache.part" "$cache/emcache"
    fi
    sed 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
        >"$cache/emconfig"
    printf '\nCACHE = %s\n' "'$cache/emcache'" >>"$cache/emconfig"
    export EM_CONFIG="$cache/emconfig"
    # emcc's JavaScript tools need Debian's node modules (acorn), which a node from elsewhere
    # does not look for.
    export NODE_PATH=/usr/share/nodejs
    export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
}

# A private sources list with deb-src lines: the machine's own apt configuration stays untouched.
fetch_sources() {
    local apt="$cache/apt"
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/parts" "$cache/src"
    cat >"$apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt")
    if [[ ! -f "$apt/updated" ]]; then
        apt-get "${opts[@]}" update
        touch "$apt/updated"
    fi
    local pkg
    for pkg in libsdl2 freetype harfbuzz imgui libstb; do
        # A stamp once unpacked: a folder left by an interrupted run is unpacked again. apt has
        # checked the files against the archive's signed index; --no-check skips only the
        # uploader's signature, whose keyring is not on the machine.
        [[ -f "$cache/src/$pkg.unpacked" ]] && continue
        rm -rf "$cache/src/$pkg"-*/ "$cache/src/${pkg}"_*
        (cd "$cache/src" && apt-get "${opts[@]}" source --download-only "$pkg" &&
            for dsc in "${pkg}"_*.dsc; do dpkg-source --no-check -x "$dsc"; done)
        touch "$cache/src/$pkg.unpacked"
    done
}

source_dir() { # source_dir PACKAGE-PREFIX
    compgen -G "$cache/src/$1-*/" | head -n 1 | sed 's:/$::'
}

# Each library once: a stamp file marks it as built and installed into the prefix.
build_cmake_dep() { # build_cmake_dep NAME SOURCE [CMAKE ARGS...]
    local name="$1" src="$2"
    shift 2
    [[ -f "$cache/$name.done" ]] && return 0
    emcmake cmake -S "$src" -B "$cache/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" "$@"
    cmake --build "$cache/build-$name" -j "$jobs"
    cmake --install "$cache/build-$name"
    touch "$cache/$name.done"
}

# Dear ImGui and stb have no build of their own in Debian's sources: a small CMake project here.
build_extras() {
    [[ -f "$cache/extras.done" ]] && return 0
    local imgui stb
    imgui="$(source_dir imgui)"
    stb="$(source_dir libstb)"
    emcmake cmake -S "$root/scripts/web/extras" -B "$cache/build-extras" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DIMGUI_SOURCE="$imgui" -DSTB_SOURCE="$stb"
    cmake --build "$cache/build-extras" -j "$jobs"
    cmake --install "$cache/build-extras"
    touch "$cache/extras.done"
}

deps() {
    toolchain
    fetch_sources
    build_cmake_dep sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    build_cmake_dep freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON
    build_cmake_dep harfbuzz "$(source_dir harfbuzz)" -DBUILD_SHARED_LIBS=OFF \
        -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF
    build_extras
    # The test programs' GoogleTest: Debian's own sources, those of the native tests.
    build_cmake_dep googletest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=ON
    # nlohmann's JSON is headers only: Debian's own, beside the wasm libraries.
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -a /usr/include/nlohmann "$prefix/include/"
    cp -a /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

app() {
    toolchain
    emcmake cmake -S "$root" -B "$out/app" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DPHARMACO_BENCH=OFF -DPHARMACO_TESTS=OFF
    cmake --build "$out/app" -j "$jobs" --target pharmaco pktable
    mkdir -p "$out/www"
    cp "$root/scripts/web/index.html" "$out/app/pharmaco.js" "$out/app/pharmaco.wasm" "$out/www/"
}

# The headless test programs for wasm (those named Display* need a desktop's OpenGL window),
# which node runs with the machine's files (the content tests read content/fr) and with the
# program's own exit status. -O1: -O2 crashes clang 14 on the routines' tests, and tests need
# no small download.
tests() {
    toolchain
    emcmake cmake -S "$root" -B "$out/tests" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
        -DCMAKE_EXE_LINKER_FLAGS="-sNODERAWFS=1 -sEXIT_RUNTIME=1" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST -DPHARMACO_BENCH=OFF
    local programs
    mapfile -t programs < <(test_programs "$@")
    cmake --build "$out/tests" -j "$jobs" --target "${programs[@]}"
}

test_programs() { # test_programs [PROGRAM...]: those named, or every headless one
    local program
    if (($#)); then
        printf '%s\n' "$@"
    else
        ninja -C "$out/tests" -t targets all | sed -n 's|^tests/\([A-Za-z_0-9]*\)\.js: .*|\1|p' |
            grep -v '^Display'
    fi | while read -r program; do
        [[ -n "${not_in_node[$program]:-}" ]] || echo "$program"
    done
}

skipped_programs() {
    local program
    for program in "${!not_in_node[@]}"; do
        echo "web tests: $program skipped: ${not_in_node[$program]}"
    done | sort
}

# Programs that cannot run under node, each with its reason; neither built nor run.
declare -A not_in_node=(
    [PlatformCoreTests]="its death tests need a process of their own, which wasm cannot fork"
    [GfxModelTests]="checks the shaders with glslangValidator, a program wasm cannot start"
    [RenderingTests]="checks the shaders with glslangValidator, a program wasm cannot start"
    [AudioOutputTests]="plays through SDL's disk audio driver, which the browser's SDL has not"
    [AppNarrationTests]="plays through SDL's disk audio driver, which the browser's SDL has not"
    [CommandLineTests]="starts the pharmaco program, and a wasm program starts no process"
)

# Cases of a program that the browser's app is not meant to pass, each with its reason.
declare -A cases_not_in_node=(
    [EntryContactTests]="EntryContactTest.QuitAsksThePlatformToCloseTheApp|the page has no \"Quitter\": a page cannot close its tab"
    [TabOrderTests]="TabOrderTest.TheEntryScreenGoesFromTheGuideToQuit|the page has no \"Quitter\" to end the entry screen's round"
    [RunReportTests]="RunReportTest.SavesTheReportAndTheCurvesInThePicturesFolderOnlyWhenAsked|the page's message names the browser's downloads, not the folder"
    [AppDrawingTests]="Scattering/AppResourceTests.*|they count the process's resident memory, which under node is node's own"
)

# Each program twice over, shuffled, as the native ones; the skipped ones named.
run_tests() {
    toolchain
    local program failed=0 ran=0 log
    log="$(mktemp)"
    skipped_programs
    while read -r program; do
        ran=$((ran + 1))
        local filter=()
        if [[ -n "${cases_not_in_node[$program]:-}" ]]; then
            local skip="${cases_not_in_node[$program]}"
            echo "web tests: $program's ${skip%%|*} skipped: ${skip#*|}"
            filter=("--gtest_filter=-${skip%%|*}")
        fi
        if ! (cd "$out/tests" && node --no-experimental-fetch "tests/$program.js" \
            --gtest_repeat=2 --gtest_shuffle "${filter[@]}") >"$log" 2>&1; then
            tail -n 60 "$log" >&2
            echo "web tests: $program failed under node" >&2
            failed=1
        fi
    done < <(test_programs "$@")
    rm -f "$log"
    if ((!failed)); then
        echo "web tests: the $ran programs built for wasm passed under node, twice over shuffled"
    fi
    return "$failed"
}

check() { # check NATIVE_BUILD
    local native="$1" args failed=0
    local tables=(summary)
    local form drug
    for form in tablet gastro_resistant_tablet suppository intravenous_injection; do
        for drug in pataremacol phormine; do
            tables+=("curves $form $drug" "itineraries $form $drug")
        done
    done
    local expected="$out/pktable-native.txt" got="$out/pktable-wasm.txt"
    for args in "${tables[@]}"; do
        # Word splitting of args is meant: each entry is one command line.
        # shellcheck disable=SC2086
        if ! "$native/pktable" $args >"$expected" 2>/dev/null || [[ ! -s "$expected" ]]; then
            echo "web check: the native 'pktable $args' failed" >&2
            failed=1
        elif ! node --no-experimental-fetch "$out/app/pktable.js" $args >"$got" 2>/dev/null ||
            ! cmp -s "$expected" "$got"; then
            echo "web check: the wasm 'pktable $args' differs from the native one" >&2
            failed=1
        fi
    done
    echo "web check: ${#tables[@]} pktable outputs compared with the native ones"

    local port
    port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    python3 -m http.server --bind 127.0.0.1 --directory "$out/www" "$port" >"$out/server.log" 2>&1 &
    local server=$!
    # The server ends with this function, whatever it returns.
    trap 'kill "$server" 2>/dev/null || true' RETURN
    local tries=0
    until python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null; do
        if ((++tries > 50)); then
            echo "web check: the page server did not start (see $out/server.log)" >&2
            return 1
        fi
        sleep 0.1
    done
    # The entry screen on the app's background colour, with its texts and buttons drawn on it.
    if ! node "$root/scripts/web/page-check.mjs" "http://127.0.0.1:$port/" "$out/entry.png" \
        --size 1280x720 --frames 10 --background 122038; then
        echo "web check: headless Chromium did not draw the entry screen (see $out/entry.png)" >&2
        failed=1
    fi
    # A lesson walked from the entry screen to the end screen by clicks, keys and touches, its
    # curves' colours and its report's downloads checked against the native table.
    "$native/pktable" curves tablet pataremacol >"$out/pktable-curves.csv"
    if ! node "$root/scripts/web/lesson-walk.mjs" "http://127.0.0.1:$port/" \
        "$out/pktable-curves.csv" "$out/walk"; then
        echo "web check: the lesson walk failed (its screenshots are in $out/walk)" >&2
        failed=1
    fi
    return "$failed"
}

case "${1:-}" in
deps) deps ;;
app) app ;;
tests)
    shift
    tests "$@"
    ;;
run-tests)
    shift
    run_tests "$@"
    ;;
check)
    if [[ $# -ne 2 || ! -x "$2/pktable" ]]; then
        echo "usage: scripts/web.sh check NATIVE_BUILD (a folder with a built pktable)" >&2
        exit 2
    fi
    check "$2"
    ;;
*)
    echo "usage: scripts/web.sh deps | app | tests [PROGRAM...] | run-tests [PROGRAM...] |" \
        "check NATIVE_BUILD" >&2
    exit 2
    ;;
esac
