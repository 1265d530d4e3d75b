#!/usr/bin/env bash
# Fails when the library of a cluster takes a symbol that only a library of a higher cluster defines:
# the link-time half of the layer rule (tools/check-layers.sh checks the includes). A declaration
# written by hand in a lower layer, with its body in a higher one, passes the include check and the
# final link, and is caught here.
#   tools/check-links.sh NAME=ARCHIVE...    lowest cluster first
# Exit status: 0 clean, 1 findings, 2 bad arguments or an unreadable archive.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 NAME=ARCHIVE... (lowest first)" >&2; exit 2; }
nm=${NM:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rank=0
for arg in "$@"; do
    name=${arg%%=*}
    archive=${arg#*=}
    [ "$name" != "$arg" ] && [ -r "$archive" ] || { echo "check-links: cannot read '$arg'" >&2; exit 2; }
    # "rank name symbol member" for what the archive defines (D) and what it takes (U).
    "$nm" -P -A -g "$archive" 2>/dev/null |
        awk -v rank="$rank" -v name="$name" '
            {
                member = $1; sub(/:$/, "", member); sub(/^.*\[/, "", member); sub(/\]$/, "", member)
                kind = ($3 == "U") ? "U" : ($3 ~ /^[a-zA-Z]$/ ? "D" : "")
                if (kind != "" && $3 != "w" && $3 != "v") print kind, rank, name, $2, member
            }' >>"$work/symbols" || { echo "check-links: nm failed on $archive" >&2; exit 2; }
    rank=$((rank + 1))
done

# For each symbol taken by a cluster: the lowest cluster that defines it. A symbol defined at or below
# the taker is fine; one defined only above it is a link that goes up.
awk '
    $1 == "D" { if (!($4 in lowest) || $2 < lowest[$4]) { lowest[$4] = $2; owner[$4] = $3 } ; next }
    { taken[++n] = $0 }
    END {
        findings = 0
        for (i = 1; i <= n; i++) {
            split(taken[i], f, " ")
            sym = f[4]
            if ((sym in lowest) && lowest[sym] > f[2]) {
                key = f[3] SUBSEP sym
                if (key in shown) continue
                shown[key] = 1
                print f[3] " takes " sym " from " owner[sym] " (in " f[5] ")"
                findings++
            }
        }
        exit findings > 0
    }' "$work/symbols" >"$work/findings" && status=0 || status=$?
if [ "$status" -ne 0 ]; then
    c++filt <"$work/findings" 2>/dev/null || cat "$work/findings"
    echo "check-links: $(wc -l <"$work/findings") symbol(s) taken from a higher cluster. A call that must"
    echo "go up a layer goes through a port (foundation/Port.h)."
    exit 1
fi
echo "check-links: $# libraries, no symbol taken from a higher one"
