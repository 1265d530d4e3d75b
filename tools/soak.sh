#!/usr/bin/env bash
# Auto-plays stages of the shipped stage table headless, in parallel, each with every seed asked for
# and under a frame budget, prints a table of results per stage and fails on any run that does not end.
set -u

usage() {
    cat <<'EOF'
usage: soak.sh BINARY [--seeds LIST] [--frames N] [--jobs N] [--stages "ID ..."] [--table FILE]
  BINARY       the deepvault executable
  --seeds      seeds to play every stage with: 1-200, 1,5,9 or a mix of both (default 1-2)
  --frames     the frame budget of one run; a run still going at the end of it has stalled
               (default 100000)
  --jobs       runs at the same time (default: the cores this process may use)
  --stages     the stage ids to play (default: every stage of assets/Tables/Stage.json)
  --table      also write the per-run lines (stage seed result stars frames) to FILE
A run fails when it does not end inside its budget, ends with no result, exits with an error or a
signal, or counts an exception. Exit status 1 when any run failed, 2 on a usage error.
EOF
}

[ $# -ge 1 ] || { usage >&2; exit 2; }
bin=$1
shift
seeds_spec=1-2
frames=100000
jobs=$(nproc 2>/dev/null || echo 4)
stages=""
table=""
while [ $# -gt 0 ]; do
    case $1 in
        --seeds) seeds_spec=${2:-}; shift 2 ;;
        --frames) frames=${2:-}; shift 2 ;;
        --jobs) jobs=${2:-}; shift 2 ;;
        --stages) stages=${2:-}; shift 2 ;;
        --table) table=${2:-}; shift 2 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "soak.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done
[ -x "$bin" ] || { echo "soak.sh: $bin is not an executable" >&2; exit 2; }
[[ $frames =~ ^[0-9]+$ && $frames -gt 0 ]] || { echo "soak.sh: --frames needs a count" >&2; exit 2; }
[[ $jobs =~ ^[0-9]+$ && $jobs -gt 0 ]] || { echo "soak.sh: --jobs needs a count" >&2; exit 2; }

seeds=()
IFS=, read -r -a parts <<<"$seeds_spec"
for part in "${parts[@]}"; do
    if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]]; then
        for ((s = BASH_REMATCH[1]; s <= BASH_REMATCH[2]; ++s)); do seeds+=("$s"); done
    elif [[ $part =~ ^[0-9]+$ ]]; then
        seeds+=("$part")
    else
        echo "soak.sh: --seeds: cannot read '$part' (write 1-200 or 1,5,9)" >&2
        exit 2
    fi
done
[ ${#seeds[@]} -gt 0 ] || { echo "soak.sh: --seeds gives no seed" >&2; exit 2; }

if [ -z "$stages" ]; then
    table_file=$(dirname "$0")/../assets/Tables/Stage.json
    stages=$(grep -o '"id": *"[^"]*"' "$table_file" | sed -E 's/.*"([^"]*)"$/\1/')
    [ -n "$stages" ] || { echo "soak.sh: no stage ids in $table_file" >&2; exit 2; }
fi

# One run: prints "stage seed verdict result stars frames", verdict ok or a fault.
run() {
    local id=$1 seed=$2 dir out rc line result stars played exceptions verdict=ok
    dir=$(mktemp -d)
    out=$(DEEPVAULT_DATA_DIR=$dir SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$bin" --headless --autoplay --stage "$id" --report --seed "$seed" --frames "$frames" 2>"$dir/log")
    rc=$?
    line=$(printf '%s\n' "$out" | grep '^{' | tail -1)
    field() { printf '%s' "$line" | sed -nE "s/.*\"$1\":\"?([^\",}]*).*/\\1/p"; }
    result=$(field result)
    stars=$(field stars)
    played=$(field frames)
    exceptions=$(field exceptions)
    if [ $rc -ne 0 ]; then
        verdict="exit-status-$rc"
    elif [ -z "$line" ] || [ -z "$result" ]; then
        verdict=no-result
    elif [ "${exceptions:-0}" != 0 ]; then
        verdict="exceptions-$exceptions"
    elif [ "$result" != Win ] && [ "$result" != Lose ]; then
        verdict=did-not-end
    fi
    rm -rf "$dir"
    printf '%s %s %s %s %s %s\n' "$id" "$seed" "$verdict" "${result:--}" "${stars:--}" "${played:--}"
}
export -f run
export bin frames

started=$(date +%s)
lines=$(for id in $stages; do for s in "${seeds[@]}"; do echo "$id $s"; done; done |
    xargs -P "$jobs" -n 2 bash -c 'run "$0" "$1"' | sort -k1,1 -k2,2n)
elapsed=$(($(date +%s) - started))
[ -n "$table" ] && printf '%s\n' "$lines" >"$table"

printf '%s\n' "$lines" | awk -v seeds=${#seeds[@]} -v frames="$frames" -v elapsed="$elapsed" '
    {
        if (!($1 in runs)) order[++n] = $1
        runs[$1]++
        if ($4 == "Win") { wins[$1]++; stars[$1] += $5 }
        if ($3 != "ok") {
            bad[$1]++
            faults[++nf] = $1 " seed " $2 ": " $3 " (result " $4 ", " $6 " frames)"
        }
        if ($6 ~ /^[0-9]+$/) { sum[$1] += $6; if ($6 > most[$1]) most[$1] = $6 }
    }
    END {
        printf "%-14s %5s %5s %6s %10s %10s %7s\n", "stage", "runs", "wins", "stars", "frames", "most", "faults"
        for (i = 1; i <= n; ++i) {
            s = order[i]
            printf "%-14s %5d %5d %6.2f %10d %10d %7d\n", s, runs[s], wins[s],
                   wins[s] ? stars[s] / wins[s] : 0, sum[s] / runs[s], most[s], bad[s]
            total += runs[s]; won += wins[s]
        }
        printf "%d runs (%d stages x %d seeds, budget %d frames) in %d s: %d won, %d failed\n",
               total, n, seeds, frames, elapsed, won, nf
        for (i = 1; i <= nf; ++i) print "FAIL " faults[i]
        exit nf > 0
    }'
