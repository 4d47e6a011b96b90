#!/usr/bin/env bash
# Draws the README's screenshots again: the simulator plays docs/screenshots/screens.hsim on an
# offscreen GLES 3 context and writes the PNGs beside the scripts; the game is seeded, so a
# second run draws the same pictures.
# Pass WxH@DPI to photograph another phone (into a folder named after it), with TOP,RIGHT,BOTTOM,LEFT
# after it for the screen pixels its notch, status bar and home bar take; pass `phones` to
# photograph the phone sizes the game is tried on, each with its real insets, into build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target hoofstride-sim

if [[ ${1:-} == phones ]]; then
    # An iPhone SE (a status bar only), an iPhone 14 (47 and 34 CSS pixels at 3x) and an iPad
    # Air (24 and 20 at 2x), installed on the home screen.
    "$0" 750x1334@326 40,0,0,0
    "$0" 1170x2532@460 141,0,102,0
    exec "$0" 1640x2360@264 48,0,40,0
fi
screen=${1:-1080x1920@440}
insets=${2:-0,0,0,0}
out=docs/screenshots
if (($# > 0)); then
    out=build/screenshots/${screen}
    if (($# > 1)); then
        out=${out}_${insets}
    fi
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$PWD
run() {  # run SCRIPT SETTINGS_JSON
    local data
    data=$(mktemp -d -p "$work")
    if [[ -n $2 ]]; then
        echo "$2" >"$data/settings.json"
    fi
    (cd "$out" && "$root/build/release/app/sim/hoofstride-sim" --skip-splash --render --seed 1 \
        --screen "$screen" --safe-area "$insets" --data-dir "$data" --script "$root/docs/screenshots/$1" \
        >"$work/transcript.txt" 2>&1) || {
        cat "$work/transcript.txt"
        exit 1
    }
}
run screens.hsim ""
# A returning player: tutorial seen, enough show points for the first balancing trick.
run balance.hsim '{"HomeTutorial":{"type":"int","value":1},"TotalScore":{"type":"int","value":400}}'
echo "screenshots written to $out"
