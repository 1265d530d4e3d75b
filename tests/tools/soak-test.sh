#!/usr/bin/env bash
# The soak's verdicts on a stand-in game whose stages end, stall, crash or count an exception as
# their id says: every bad run fails the soak, named with its stage and seed, and the good ones pass.
#   tests/tools/soak-test.sh SOAK_SCRIPT
set -uo pipefail
soak=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
bad() { echo "FAIL: $*"; printf '%s\n' "$out" | sed 's/^/    /'; failures=$((failures + 1)); }

# Answers like the game's --report line; seed 2 of "late" stalls, so a seed is really passed on.
cat >"$work/game" <<'EOF'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
    case $1 in
        --stage) id=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --frames) frames=$2; shift 2 ;;
        *) shift ;;
    esac
done
report() {
    printf '{"scene":"Game","frames":%s,"exceptions":%s,"stage":"%s","result":"%s","stars":%s}\n' "$@"
}
case $id in
    win) report 1200 0 "$id" Win 3 ;;
    lose) report 900 0 "$id" Lose 0 ;;
    late) if [ "$seed" = 2 ]; then report "$frames" 0 "$id" None 0; else report 5000 0 "$id" Win 2; fi ;;
    crash) ulimit -c 0; kill -SEGV $$ ;;
    thrown) report 700 1 "$id" Win 3 ;;
    silent) ;;
esac
EOF
chmod +x "$work/game"

out=$("$soak" "$work/game" --stages "win lose" --seeds 1-3 --jobs 2 2>&1); rc=$?
[ $rc -eq 0 ] || bad "stages that end pass (rc $rc)"
printf '%s\n' "$out" | grep -qE '^win +3 +3 +3\.00 +1200 ' || bad "the table counts 3 wins of 3 stars at 1200 frames"

out=$("$soak" "$work/game" --stages "win late crash thrown silent" --seeds 1,2 --frames 777 --jobs 3 2>&1)
rc=$?
[ $rc -eq 1 ] || bad "bad runs fail the soak: exit $rc, expected 1"
for fault in 'late seed 2: did-not-end (result None, 777 frames)' 'crash seed 1: exit-status-139' \
    'thrown seed 2: exceptions-1' 'silent seed 1: no-result'; do
    printf '%s\n' "$out" | grep -qF "FAIL $fault" || bad "names: $fault"
done
printf '%s\n' "$out" | grep -qF 'FAIL late seed 1' && bad "seed 1 of late ended and is no fault"
summary='10 runs (5 stages x 2 seeds, budget 777 frames)'
printf '%s\n' "$out" | grep -qF "$summary" || bad "the summary line"

out=$("$soak" "$work/game" --seeds 3-x 2>&1); rc=$?
[ $rc -eq 2 ] || bad "an unreadable seed list is a usage error: exit $rc"

[ $failures -eq 0 ] && echo "soak verdicts: all as expected"
exit $((failures > 0))
