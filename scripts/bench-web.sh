#!/usr/bin/env bash
# Builds the browser version and prints what its frames cost a phone (bench/web/frame-cost.mjs):
# gameplay frames per second at 1x and 3x, still screens' frames and draw calls, and the first
# frame on a slow link beside an empty WebGL 2 page. The figures depend on the machine: the load
# average is printed with them. HOOFSTRIDE_BENCH_SECONDS (5) and HOOFSTRIDE_BENCH_ROUNDS (3) set
# how long each screen is watched and how many first frames are taken.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset web >/dev/null
cmake --build --preset web -j4 --target hoofstride-web empty-webgl2-page >/dev/null
build=build/web
export HOOFSTRIDE_SITE=$PWD/$build/site
export HOOFSTRIDE_EMPTY_SITE=$PWD/$build/empty-site
export HOOFSTRIDE_SOURCE=$PWD
export HOOFSTRIDE_CHROMIUM=${HOOFSTRIDE_CHROMIUM:-$(command -v chromium)}
export HOOFSTRIDE_PYTHON=${HOOFSTRIDE_PYTHON:-$(command -v python3)}
exec node bench/web/frame-cost.mjs
