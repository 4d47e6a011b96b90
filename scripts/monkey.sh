#!/usr/bin/env bash
# Lets the simulator's monkey loose on the game for a long time: random events on the real game,
# every frame checked against its invariants, in the optimised build (the `release` preset).
#
#   scripts/monkey.sh [--events N] [--jobs N] [--first-seed S]
#
# Each of --jobs processes (default 4) plays --events events (default 1,000,000) with its own
# seed, counted up from --first-seed (default 1), so the default run is four million events.
# A run that breaks an invariant leaves its replay script in build/monkey/seed-S.hsim (play it
# with the command written at its top) and fails the whole run; the rest run to their end.
set -euo pipefail
cd "$(dirname "$0")/.."

events=1000000
jobs=4
first=1
while (($# > 0)); do
    case "$1" in
        --events) events="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --first-seed) first="$2"; shift 2 ;;
        -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
        *) echo "monkey.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done

cmake --preset release >/dev/null
cmake --build --preset release -j5 --target hoofstride-sim
sim=build/release/app/sim/hoofstride-sim
export HOOFSTRIDE_ASSETS="$PWD/assets"
mkdir -p build/monkey

pids=()
for ((seed = first; seed < first + jobs; ++seed)); do
    "$sim" --monkey "$events" --seed "$seed" >"build/monkey/seed-$seed.hsim" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
for ((seed = first; seed < first + jobs; ++seed)); do
    [[ -s "build/monkey/seed-$seed.hsim" ]] || rm -f "build/monkey/seed-$seed.hsim"
done
exit "$failed"
