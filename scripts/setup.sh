#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

# One package a line, grouped by what needs it.
packages=(
    # build and tests
    cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang-format
    nlohmann-json3-dev libglm-dev libimgui-dev
    # pictures, text and sound decoding (header-only stb), and the game's font
    libstb-dev
    fonts-quicksand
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
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
fi
