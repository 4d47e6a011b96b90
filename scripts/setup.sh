#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing, and the browser
# tests' node packages (tests/web, from its package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."

# One package a line, grouped by what needs it.
packages=(
    # build and tests
    cmake
    g++
    make
    lld
    pkg-config
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    clang-format
    nlohmann-json3-dev
    libglm-dev
    libimgui-dev
    # pictures, text and sound decoding (header-only stb), and the game's font
    libstb-dev
    fonts-quicksand
    # the face the title mark is drawn in (tools/pictures, titlemark)
    fonts-comfortaa
    # drawing: GLES 3 on Mesa, offscreen through EGL
    libgles-dev
    libegl-dev
    libegl-mesa0
    libgl1-mesa-dri
    # the desktop window: SDL2 (its GLES and EGL runtime are the Mesa packages above)
    libsdl2-dev
    # sound out
    libopenal-dev
    # fuzzing with libFuzzer
    clang-14
    libclang-rt-14-dev
    # the browser build and its tests; openssl makes the serve script's certificate
    emscripten
    node-acorn
    nodejs
    chromium
    python3
    openssl
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
# Some machines have a node whose package brings npm along; Debian's npm only where there is none.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${sudo[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends \
        "${missing[@]}"
fi

# playwright-core drives Debian's chromium; it downloads no browser of its own.
web_tests=tests/web
if [[ ! -f $web_tests/node_modules/.package-lock.json ||
      $web_tests/package-lock.json -nt $web_tests/node_modules/.package-lock.json ]]; then
    echo "Installing the browser tests' node packages"
    (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
