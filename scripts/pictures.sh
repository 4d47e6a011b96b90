#!/usr/bin/env bash
# Draws the pictures made from the game again, on an offscreen GLES 3 context:
#   - every trick's thumbnail in its key pose, in colour and greyed
#     (assets/Thumbnails, assets/ThumbnailsDisabled), by tools/pictures (trickpictures), and the
#     ring behind the splash and the home menu for each screen shape (assets/UI/Backdrop_*.png);
#   - the title mark (assets/UI/TitleMark.png) and the square the app's icons are made from
#     (tools/webicons/AppMark.png), by tools/pictures (titlemark), and the page's icons from that
#     square (app/web/site/icon-*.png, by tools/webicons);
#   - the README's recording of a practice (docs/recording/practice.gif): the simulator plays
#     docs/recording/practice.hsim recording 10 frames a second, and tools/video turns them into
#     a GIF at half size;
#   - the seven tutorial pages (assets/Tutorial/Page1..7.png): the simulator photographs a new
#     player's home screen (tools/pages/welcome.hsim), a player learning five tricks
#     (learner.hsim) and the progress screen after her routine (points.hsim), and
#     tools/pages (tutorialpages) draws each page's gesture over its screen as Pages.json says;
#   - the README's recording of that routine (docs/recording/routine.gif): five tricks built on
#     the routine builder and performed (docs/recording/routine.hsim), at twice the speed.
# The GIFs need ffmpeg and gifsicle, the packed pictures pngquant. The committed pictures are this script's output, and a
# second run gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
for tool in ffmpeg gifsicle pngquant; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is needed for the recordings and packed pictures: apt-get install $tool" >&2
        exit 1
    fi
done
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target trickpictures titlemark hoofstride-sim \
    tutorialpages

build/release/tools/pictures/trickpictures assets
echo "thumbnails written to assets/Thumbnails and assets/ThumbnailsDisabled"
build/release/tools/pictures/titlemark assets tools/webicons/AppMark.png
python3 tools/webicons/make_icons.py tools/webicons/AppMark.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$PWD

# The tool's encoder packs loosely: the thumbnails are packed again without changing a pixel, the
# greyed ones as a single grey channel, which takes a tenth off the browser's first download.
for picture in assets/Thumbnails/*.png assets/ThumbnailsDisabled/*.png; do
    format=rgb24
    [[ "$picture" == assets/ThumbnailsDisabled/* ]] && format=gray
    ffmpeg -loglevel error -y -i "$picture" -pix_fmt "$format" -pred mixed -compression_level 100 \
        "$work/packed.png"
    mv "$work/packed.png" "$picture"
done
# quantize COLOURS PICTURE...: a palette of so many colours (with their own transparency) and
# dithering, in place; the same picture gives the same bytes again.
quantize() {
    local colours=$1
    shift
    for picture in "$@"; do
        pngquant --speed 1 --strip --force --output "$work/packed.png" "$colours" "$picture"
        mv "$work/packed.png" "$picture"
    done
}
# The title mark and the backdrops travel with the browser's first download: in a palette they
# take a third to a half of their full-colour size, and at their size on the screen, behind the
# menu's shade, the difference does not show.
quantize 128 assets/UI/TitleMark.png
quantize 64 assets/UI/Backdrop_*.png
sim=$root/build/release/app/sim/hoofstride-sim

# play DATA_DIR SCRIPT SCREEN [EXTRA...]: the simulator plays a script from the folder it is
# in, so its screenshots land there, with the game's random draws seeded so a second run
# draws the same; its transcript is shown only when it fails.
play() {
    local data=$1 script=$2 screen=$3
    shift 3
    "$sim" --skip-splash --render --seed 1 --screen "$screen" --data-dir "$data" \
        --script "$root/$script" "$@" >"$work/transcript.txt" 2>&1 || {
        cat "$work/transcript.txt"
        exit 1
    }
}
# player NAME SETTINGS_JSON: a data folder holding a player's settings store.
player() {
    mkdir -p "$work/$1"
    echo "$2" >"$work/$1/settings.json"
}

# A returning player: the first-run tutorial already seen.
player returning '{"HomeTutorial":{"type":"int","value":1}}'
mkdir -p "$work/practice"
play "$work/returning" docs/recording/practice.hsim 540x960@220 --record "$work/practice" --fps 10
tools/video/frames-to-video.sh "$work/practice" docs/recording/practice.gif 10

# The tutorial's screens, photographed at twice the page's size and drawn down to it.
shots=$work/shots
mkdir -p "$shots"
player new '{"HomeTutorial":{"type":"int","value":1}}'
player learner '{"HomeTutorial":{"type":"int","value":1},"TotalScore":{"type":"int","value":1000}}'
(cd "$shots" && play "$work/new" tools/pages/welcome.hsim 1080x1920@440)
(cd "$shots" && play "$work/learner" tools/pages/learner.hsim 1080x1920@440)

# The routine, recorded 5 frames a second; the GIF keeps every other one and plays them at 5 a
# second (twice the speed), at half size in 48 colours, so the whole routine stays small.
mkdir -p "$work/routine"
play "$work/learner" docs/recording/routine.hsim 540x960@220 --record "$work/routine" --fps 5
ffmpeg -loglevel error -y -framerate 5 -i "$work/routine/frame_%06d.png" \
    -vf "select='not(mod(n\,2))',setpts=N/5/TB,scale=iw/2:-1:flags=lanczos,split[a][b];[a]palettegen=max_colors=48:stats_mode=full[p];[b][p]paletteuse=dither=none:diff_mode=rectangle" \
    -r 5 "$work/routine.gif"
gifsicle -O3 --lossy=170 "$work/routine.gif" -o docs/recording/routine.gif
echo "wrote docs/recording/routine.gif"

(cd "$shots" && play "$work/learner" tools/pages/points.hsim 1080x1920@440)
mkdir -p "$work/pages"
build/release/tools/pages/tutorialpages tools/pages/Pages.json assets/UI/Theme.json "$shots" \
    "$work/pages"
# The pages travel with the first download too: PAGE_COLOURS each keeps them about a quarter of
# their full-colour size and looks the same at the size the tutorial shows them.
quantize "${PAGE_COLOURS:-96}" "$work"/pages/Page*.png
cp "$work"/pages/Page*.png assets/Tutorial/
echo "tutorial pages written to assets/Tutorial"
