#!/usr/bin/env bash
# Sets up the machine, builds the game and plays it headless: the simulator's bot plays a new
# player's journey and prints what happens, one line per event. Extra arguments go to the
# simulator (see `hoofstride-sim --help`); without any, the bot plays on a fresh data folder.
# With --web first, the browser build is made and served instead (see app/web/serve.py for the
# options that may follow: --https, --address, --port).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
if [[ ${1:-} == --web ]]; then
    shift
    cmake --preset web >/dev/null
    cmake --build --preset web -j "$(nproc)"
    exec python3 app/web/serve.py "$@"
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target hoofstride-sim

if (($# == 0)); then
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    set -- --autoplay --data-dir "$data"
fi
build/release/app/sim/hoofstride-sim "$@"
