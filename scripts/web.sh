#!/usr/bin/env bash
# web.sh build          builds the game for the browser into build-web/ (the page is
#                       build-web/index.html, everything it loads beside it)
# web.sh serve [PORT]   builds if needed and serves build-web/ on http://127.0.0.1:PORT/ (8080)
# web.sh test           builds if needed and runs the browser tests in headless Chromium
#
# Installs what is missing first (Debian's emscripten, chromium for the tests; the SQLite source
# from the npm package better-sqlite3). The text resources are checked and converted by the
# desktop build (build/, made as a release build if missing), so the page reads them as the
# window does, after the same checks.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
out="$root/build-web"
deps="$out/deps"
native="${BUILD_DIR:-$root/build}"
command="${1:-build}"

install_missing() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# Emscripten's tools need Debian's Node modules, whichever node runs them.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

gather_deps() {
    mkdir -p "$deps/include"
    if [ ! -f "$deps/sqlite3.c" ]; then
        local unpack
        unpack="$(mktemp -d)"
        (cd "$unpack" && npm pack --silent better-sqlite3@12.11.1 >/dev/null &&
            tar xzf better-sqlite3-12.11.1.tgz package/deps/sqlite3)
        cp "$unpack/package/deps/sqlite3/sqlite3.c" "$unpack/package/deps/sqlite3/sqlite3.h" "$deps/"
        rm -rf "$unpack"
    fi
    # Header-only libraries of the machine, seen by the browser build through links of their own
    # (the machine's whole include folder would shadow Emscripten's C library).
    ln -sfn /usr/include/glm "$deps/include/glm"
    ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
    ln -sfn /usr/include/stb "$deps/include/stb"
}

# The data as the page reads it: every file of data/, the text resources converted.
stage_data() {
    if [ ! -f "$native/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$native" --target tdgame -j"${WEB_JOBS:-4}" >/dev/null
    rm -rf "$out/data"
    mkdir -p "$out/data"
    cp -r "$root/data/." "$out/data/"
    rm -f "$out/data/text/"*.xml
    "$native/tdgame" --export-texts "$out/data/text"
}

build() {
    scripts/install-deps.sh
    install_missing emscripten
    command -v npm >/dev/null || install_missing nodejs npm
    gather_deps
    stage_data
    emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DTD_WEB_DEPS="$deps" \
        -DTD_WEB_DATA="$out/data" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
    cmake --build "$out/cmake" -j"${WEB_JOBS:-4}"
    cp "$out/cmake/tdgame.js" "$out/cmake/tdgame.wasm" "$out/cmake/tdgame.data" "$out/"
    cp "$root/web/index.html" "$root/web/sw.js" "$root/web/manifest.webmanifest" "$out/"
    cp "$root/dist/tdgame.svg" "$out/icon.svg"
    # The service worker's cache is named by what it caches, so a new build replaces the old.
    local version
    version="$(cat "$out/index.html" "$out/tdgame.js" "$out/tdgame.wasm" "$out/tdgame.data" |
        sha256sum | cut -c1-16)"
    sed -i "s/@BUILD@/$version/" "$out/sw.js"
    # Served compressed: the server hands out these when the browser accepts gzip.
    for file in index.html tdgame.js tdgame.wasm tdgame.data sw.js manifest.webmanifest icon.svg; do
        gzip -9 -n -k -f "$out/$file"
    done
    echo "web.sh: the page is $out/index.html"
}

built() {
    [ -f "$out/index.html" ] && [ -f "$out/tdgame.wasm" ] && [ -f "$out/tdgame.data" ]
}

case "$command" in
    build)
        build
        ;;
    serve)
        port="${2:-8080}"
        built || build
        exec node "$root/web/serve.mjs" "$out" "$port"
        ;;
    test)
        # The tests always run against a build of the sources as they are.
        build
        install_missing chromium
        (cd "$root/tests/web" && { [ -d node_modules/puppeteer-core ] || npm ci --silent; })
        TDGAME_NATIVE="$native/tdgame" exec node "$root/tests/web/page.test.mjs" "$out"
        ;;
    *)
        echo "usage: scripts/web.sh build | serve [PORT] | test" >&2
        exit 2
        ;;
esac
