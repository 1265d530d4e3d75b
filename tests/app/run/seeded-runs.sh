#!/usr/bin/env bash
# Seeded auto-played stage runs must end the same on every build: an order that follows object
# addresses shows up as a report that moves when only the allocator's layout does.
#   tests/app/run/seeded-runs.sh DEEPVAULT RECORD [--shaken PRELOAD] [--against REFERENCE]
# Writes the runs' reports, less wall and CPU times, to RECORD. --shaken plays them once more with
# PRELOAD (a library that moves heap blocks about) preloaded and compares. --against compares them
# with REFERENCE (another build's RECORD) and exits 77 (skipped) when that build has recorded none.
set -uo pipefail
exe=$1
record=$2
shift 2
shaker=
reference=
while [ $# -gt 0 ]; do
    case "$1" in
        --shaken) shaker=$2; shift 2 ;;
        --against) reference=$2; shift 2 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

# Stage, seed: wins and losses, short and long stages, all three difficulties.
runs="normal_1_5 3
normal_1_10 1
normal_2_5 3
normal_3_4 1
hard_1_1 1
hell_1_1 3"

# A run that stalls would otherwise hold the test until its timeout; none of these needs 10000 frames
# (at 1/60 s a step, under three minutes of play).
frames=20000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$record"
failures=0

# play OUTPUT [PRELOAD]: every run, one line each, into OUTPUT.
play() {
    local output=$1 preload=${2:-} stage seed data out rc line
    : >"$output"
    while read -r stage seed; do
        data=$(mktemp -d "$work/data.XXXXXX")
        out=$(env DEEPVAULT_DATA_DIR="$data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${preload:+LD_PRELOAD="$preload"} \
              "$exe" --headless --autoplay --stage "$stage" --seed "$seed" --frames "$frames" --report 2>"$work/err")
        rc=$?
        line=$(printf '%s\n' "$out" | tail -n 1 | sed -E 's/"(wallMs|cpuMs)":[-0-9.eE+]+,?//g')
        if [ $rc -ne 0 ] || ! printf '%s' "$line" | grep -q '"result":"\(Win\|Lose\)"'; then
            echo "FAIL: $stage seed $seed${preload:+ (heap shaken)} did not end the stage (exit $rc): $line"
            sed 's/^/    /' "$work/err" | tail -n 20
            failures=$((failures + 1))
        fi
        printf '%s %s %s\n' "$stage" "$seed" "$line" >>"$output"
    done <<<"$runs"
}

play "$work/record"
[ $failures -eq 0 ] || exit 1
if [ -n "$shaker" ]; then
    play "$work/shaken" "$shaker"
    [ $failures -eq 0 ] || exit 1
    if ! diff -u "$work/record" "$work/shaken"; then
        echo "FAIL: seeded runs change when the heap is laid out otherwise (lines above: - plain, + shaken)"
        exit 1
    fi
fi
# Whole or not at all, so that a build compared against this one never reads half a record.
mv "$work/record" "$record"

[ -n "$reference" ] || { echo "recorded $record"; exit 0; }
if [ ! -f "$reference" ]; then
    echo "SKIP: no reports of the other build at $reference (run its tests first)"
    exit 77
fi
if ! diff -u "$reference" "$record"; then
    echo "FAIL: seeded runs differ from those of $reference (lines above: - that build, + this one)"
    exit 1
fi
echo "seeded runs match $reference"
