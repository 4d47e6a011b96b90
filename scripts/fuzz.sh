#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 and libFuzzer (the `fuzz` preset, in build/fuzz) and runs
# each for a bounded time, starting from its committed seeds and from what earlier runs learnt.
#
#   scripts/fuzz.sh [--seconds N] [--jobs N] [TARGET...]
#
# --seconds is the time for each target (default 15: the test command's short run); for a long
# hunt give hours, e.g. `scripts/fuzz.sh --seconds 14400 --jobs 4 saved_tricks`. --jobs runs that
# many fuzzing processes per target; targets run side by side, as many as the cores allow.
# Targets: the fuzz/*Fuzz.cpp files, by their names in fuzz/CMakeLists.txt (all of them when none
# is given).
#
# New inputs stay in build/fuzz/corpus/TARGET. An input that makes a target fail is kept in
# build/fuzz/artifacts/TARGET and fails the run; once the fault is fixed, copy it into
# fuzz/regressions/TARGET/ (named after what it does), where every build replays it as a test.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=15
jobs=1
targets=()
while (($# > 0)); do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
        *) targets+=("$1"); shift ;;
    esac
done
if ((${#targets[@]} == 0)); then
    targets=(settings_file saved_tricks catalogue sound_table png_sprite sim_script rig anim_graph
             key_poses effects stage_settings page_sheet theme)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build/fuzz
export HOOFSTRIDE_ASSETS="$PWD/assets"
# One target's run; its summary goes to its log folder, so runs can share the machine.
fuzz_target() {
    local target="$1"
    local corpus="$build/corpus/$target"
    local artifacts="$build/artifacts/$target"
    local log="$build/logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                   -artifact_prefix="$artifacts/")
    case "$target" in
        settings_file|saved_tricks|catalogue|sound_table|rig|anim_graph|key_poses|effects|\
        stage_settings|page_sheet|theme) options+=(-dict=fuzz/json.dict) ;;
    esac
    if ((jobs > 1)); then
        options+=(-fork="$jobs")
    fi
    local inputs=("$corpus" "fuzz/seeds/$target")
    if [[ -d "fuzz/regressions/$target" ]]; then
        inputs+=("fuzz/regressions/$target")
    fi
    local status=0
    "$build/fuzz/fuzz_$target" "${options[@]}" "${inputs[@]}" >"$log" 2>&1 || status=$?
    local execs
    # A grep that finds nothing must not end this function under `set -e`.
    execs=$(grep -E '^stat::number_of_executed_units' "$log" | tail -1 | awk '{print $2}' || true)
    if [[ -z "$execs" ]]; then
        # A forked run (--jobs above 1) reports its progress lines only.
        execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
    fi
    {
        echo "fuzz $target: ${execs:-?} executions, corpus $(find "$corpus" -type f | wc -l) inputs"
        if ((status != 0)); then
            echo "fuzz $target FAILED (exit $status); the input is in $artifacts, the log in $log"
            grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 || true
        fi
    } >"$log.summary"
    return "$status"
}

# As many targets at once as the machine has cores for, each with its full time.
at_once=$(( $(nproc) / jobs ))
((at_once >= 1)) || at_once=1
echo "=== fuzz ${#targets[@]} targets for ${seconds}s each, ${at_once} at a time ==="
declare -A running=()
failed=()
finish_one() {
    local pid
    local status=0
    wait -n -p pid "${!running[@]}" || status=$?
    local target="${running[$pid]}"
    unset "running[$pid]"
    if [[ -f "$build/logs/$target.log.summary" ]]; then
        cat "$build/logs/$target.log.summary"
    else
        echo "fuzz $target FAILED: it ended without a summary (exit $status); see $build/logs"
        ((status != 0)) || status=1
    fi
    if ((status != 0)); then
        failed+=("$target")
    fi
}
for target in "${targets[@]}"; do
    while ((${#running[@]} >= at_once)); do
        finish_one
    done
    fuzz_target "$target" &
    running[$!]="$target"
done
while ((${#running[@]} > 0)); do
    finish_one
done

if ((${#failed[@]} > 0)); then
    echo "fuzzing found failures in: ${failed[*]}"
    exit 1
fi
echo "fuzzing found nothing in ${#targets[@]} targets"
