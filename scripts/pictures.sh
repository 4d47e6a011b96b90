#!/usr/bin/env bash
# Draws the pictures made from the ring again, on an offscreen GLES 3 context:
#   - every trick's thumbnail in its key pose, in colour and greyed
#     (assets/Thumbnails, assets/ThumbnailsDisabled), by tools/pictures (trickpictures).
# The committed pictures are this script's output.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target trickpictures

build/release/tools/pictures/trickpictures assets
echo "thumbnails written to assets/Thumbnails and assets/ThumbnailsDisabled"
