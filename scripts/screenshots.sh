#!/usr/bin/env bash
# Draws the README's screenshots again: the simulator plays docs/screenshots/screens.hsim on an
# offscreen GLES 3 context and writes the PNGs beside the scripts.
# Pass WxH@DPI to photograph another phone (into a folder named after it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target hoofstride-sim

screen=${1:-1080x1920@440}
out=docs/screenshots
if (($# > 0)); then
    out=build/screenshots/${screen}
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
    (cd "$out" && "$root/build/release/app/sim/hoofstride-sim" --skip-splash --render \
        --screen "$screen" --data-dir "$data" --script "$root/docs/screenshots/$1" \
        >"$work/transcript.txt" 2>&1) || {
        cat "$work/transcript.txt"
        exit 1
    }
}
run screens.hsim ""
# A returning player: tutorial seen, enough show points for the first balancing trick.
run balance.hsim '{"HomeTutorial":{"type":"int","value":1},"TotalScore":{"type":"int","value":400}}'
echo "screenshots written to $out"
