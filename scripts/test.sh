#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the debug build and the build with the
# address and undefined-behaviour sanitizers, and the optimised build (whose optimiser warns about
# things the others do not), then the browser build with its browser tests (ctest label web)
# where emscripten and chromium are installed. Pass preset names to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

presets=("$@")
if ((${#presets[@]} == 0)); then
    presets=(default sanitize release)
    if command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then
        presets+=(web)
    fi
fi
jobs=$(nproc)

for preset in "${presets[@]}"; do
    echo "=== ${preset} build ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
