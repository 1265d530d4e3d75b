#!/usr/bin/env bash
# Seeded auto-played stage runs must end the same on every build: an order that follows object
# addresses shows up as a report that moves when only the allocator's layout does.
#   tests/app/run/seeded-runs.sh DEEPVAULT RECORD [REFERENCE]
# Writes the runs' reports, less wall and CPU times, to RECORD. With REFERENCE (another build's
# RECORD) compares them too; exits 77 (skipped) when that build has not recorded its reports.
set -uo pipefail
exe=$1
record=$2
reference=${3:-}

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
while read -r stage seed; do
    data="$work/data-$stage-$seed"
    mkdir -p "$data"
    out=$(DEEPVAULT_DATA_DIR="$data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
          "$exe" --headless --autoplay --stage "$stage" --seed "$seed" --frames "$frames" --report 2>"$work/err")
    rc=$?
    line=$(printf '%s\n' "$out" | tail -n 1 | sed -E 's/"(wallMs|cpuMs)":[-0-9.eE+]+,?//g')
    if [ $rc -ne 0 ] || ! printf '%s' "$line" | grep -q '"result":"\(Win\|Lose\)"'; then
        echo "FAIL: $stage seed $seed did not end the stage (exit $rc): $line"
        sed 's/^/    /' "$work/err" | tail -n 20
        failures=$((failures + 1))
    fi
    printf '%s %s %s\n' "$stage" "$seed" "$line" >>"$work/record"
done <<EOF
$runs
EOF
[ $failures -eq 0 ] || exit 1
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
