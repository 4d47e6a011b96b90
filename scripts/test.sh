#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: in the debug build with the address and
# undefined-behaviour sanitizers, and in the optimised build (whose optimiser warns about things
# the others do not), then the browser build with its browser tests (ctest label web) where
# emscripten and chromium are installed; then a short run of every fuzzer (scripts/fuzz.sh), where
# clang-14 and its fuzzer runtime are installed. The plain debug build (preset default) runs the
# same tests as the sanitizer build without its checks, so it is left out to keep the whole run
# within 40 minutes on two cores; `scripts/test.sh default` runs it. Pass preset names (or "fuzz")
# to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

presets=("$@")
if ((${#presets[@]} == 0)); then
    presets=(sanitize release)
    if command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then
        presets+=(web)
    fi
    presets+=(fuzz)
fi
jobs=$(nproc)
# Seconds per fuzzer: thirteen targets at 7 s take about as long as six did at 15 s.
fuzz_seconds=${HOOFSTRIDE_FUZZ_SECONDS:-7}

for preset in "${presets[@]}"; do
    if [[ "$preset" == fuzz ]]; then
        echo "=== fuzz build ==="
        if command -v clang++-14 >/dev/null &&
            compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
            scripts/fuzz.sh --seconds "$fuzz_seconds"
        else
            echo "clang-14 or its fuzzer runtime is missing: fuzzing skipped"
        fi
        continue
    fi
    echo "=== ${preset} build ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
