#!/usr/bin/env bash
# Turns a folder of numbered frames written by `hoofstride-sim --record DIR` into a GIF or an
# MP4 (chosen by the output's extension), at the rate they were recorded (10 per second unless
# told otherwise). Needs ffmpeg; says so and stops when it is missing.
#   tools/video/frames-to-video.sh DIR OUT.gif|OUT.mp4 [FPS]
set -euo pipefail
if (($# < 2)); then
    echo "usage: $0 FRAMES_DIR OUT.gif|OUT.mp4 [FPS]" >&2
    exit 2
fi
frames=$1
out=$2
fps=${3:-10}
if ! command -v ffmpeg >/dev/null; then
    echo "ffmpeg is not installed: the frames stay in $frames" >&2
    exit 1
fi
if ! compgen -G "$frames/frame_*.png" >/dev/null; then
    echo "no frame_*.png in $frames" >&2
    exit 1
fi
case "$out" in
*.gif)
    # A palette made from the frames keeps the theme's colours clean; half size keeps it small.
    ffmpeg -loglevel error -y -framerate "$fps" -i "$frames/frame_%06d.png" \
        -vf "scale=iw/2:-1:flags=lanczos,split[a][b];[a]palettegen=max_colors=128[p];[b][p]paletteuse=dither=bayer" \
        "$out"
    ;;
*.mp4)
    ffmpeg -loglevel error -y -framerate "$fps" -i "$frames/frame_%06d.png" \
        -vf "scale=trunc(iw/4)*2:trunc(ih/4)*2" -c:v libx264 -pix_fmt yuv420p "$out"
    ;;
*)
    echo "the output must end in .gif or .mp4: $out" >&2
    exit 2
    ;;
esac
echo "wrote $out"
