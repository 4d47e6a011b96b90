#!/usr/bin/env bash
# Draws the pictures made from the ring again, on an offscreen GLES 3 context:
#   - every trick's thumbnail in its key pose, in colour and greyed
#     (assets/Thumbnails, assets/ThumbnailsDisabled), by tools/pictures (trickpictures);
#   - the README's recording of a practice (docs/recording/practice.gif): the simulator plays
#     docs/recording/practice.hsim recording 10 frames a second, and tools/video turns them into
#     a GIF at half size (needs ffmpeg; without it the thumbnails are still made).
# The committed pictures are this script's output.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target trickpictures hoofstride-sim

build/release/tools/pictures/trickpictures assets
echo "thumbnails written to assets/Thumbnails and assets/ThumbnailsDisabled"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/frames"
# A returning player: the first-run tutorial already seen.
echo '{"HomeTutorial":{"type":"int","value":1}}' >"$work/data/settings.json"
build/release/app/sim/hoofstride-sim --skip-splash --render --screen 540x960@220 \
    --data-dir "$work/data" --script docs/recording/practice.hsim --record "$work/frames" --fps 10 \
    >"$work/transcript.txt" 2>&1 || {
    cat "$work/transcript.txt"
    exit 1
}
tools/video/frames-to-video.sh "$work/frames" docs/recording/practice.gif 10
