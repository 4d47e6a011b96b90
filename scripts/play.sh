#!/usr/bin/env bash
# Sets up the machine, builds the game and plays it. Where there is a display (DISPLAY or
# WAYLAND_DISPLAY) the desktop game opens in a window; extra arguments go to it (see
# `hoofstride --help`). Without a display the game plays headless: the simulator's bot plays a
# new player's journey on a fresh data folder, prints what happens, one line per event, and keeps
# its frames as a short recording (a GIF where ffmpeg is installed). Extra arguments then go to
# the simulator instead (see `hoofstride-sim --help`).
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
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    cmake --build --preset release -j "$(nproc)" --target hoofstride
    exec build/release/app/desktop/hoofstride "$@"
fi
cmake --build --preset release -j "$(nproc)" --target hoofstride-sim

recording=
if (($# == 0)); then
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    recording=$PWD/build/recording
    rm -rf "$recording"
    set -- --autoplay --data-dir "$data" --screen 540x960@220 --record "$recording/frames"
fi
build/release/app/sim/hoofstride-sim "$@"
if [[ -n $recording ]]; then
    if tools/video/frames-to-video.sh "$recording/frames" "$recording/journey.gif"; then
        echo "No display here, so the journey was recorded: $recording/journey.gif"
    else
        echo "No display here, so the journey was recorded as pictures in $recording/frames/"
    fi
fi
