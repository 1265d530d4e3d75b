#!/usr/bin/env bash
# The link check on three small archives: clean while the links point down; a lower one that calls
# a function only a higher one defines fails it, named with the cluster, the symbol and the object.
#   tests/tools/check-links-test.sh CHECK_SCRIPT CXX
set -uo pipefail
check=$1
cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
failures=0
bad() { echo "FAIL: $*"; printf '%s\n' "$out" | sed 's/^/    /'; failures=$((failures + 1)); }

archive() {  # name source
    printf '%s\n' "$2" >"$1.cpp"
    "$cxx" -c -o "$1.o" "$1.cpp" && rm -f "lib$1.a" && ar rcs "lib$1.a" "$1.o"
}
archive low 'int Low() { return 1; } inline int Shared() { return 2; } int UseShared() { return Shared(); }'
archive mid 'int Low(); inline int Shared() { return 2; } int Mid() { return Low() + Shared(); }'
archive high 'int Mid(); int Low(); int High() { return Mid() + Low(); }'

out=$("$check" low=liblow.a mid=libmid.a high=libhigh.a 2>&1); rc=$?
[ $rc -eq 0 ] || bad "links that point down (rc $rc)"

archive mid 'int Low(); int High(); int Mid() { return Low() + High(); }'
out=$("$check" low=liblow.a mid=libmid.a high=libhigh.a 2>&1); rc=$?
[ $rc -eq 1 ] || bad "mid calls up into high: exit $rc, expected 1"
printf '%s\n' "$out" | grep -qxF 'mid takes High() from high (in mid.o)' || bad "the finding names mid, High() and mid.o"

out=$("$check" low=liblow.a missing=libnone.a 2>&1); rc=$?
[ $rc -eq 2 ] || bad "an archive that is not there: exit $rc, expected 2"

[ $failures -eq 0 ] && echo "check-links on small archives: all cases pass"
exit $(( failures > 0 ))
