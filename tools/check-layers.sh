#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a higher layer, using the rank table in
# tools/layers.txt and the shared vocabulary headers listed there. There are no exceptions: a call
# that must go up a layer goes through a port (foundation/Port.h).
#   tools/check-layers.sh [ROOT]     ROOT holds src/ and tools/ (default: this checkout)
# Exit status: 0 clean, 1 findings, 2 a broken table.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
table=tools/layers.txt
[ -f "$table" ] || { echo "check-layers: no $table under $root" >&2; exit 2; }
[ -d src ] || { echo "check-layers: no src/ under $root" >&2; exit 2; }

files=$(mktemp)
trap 'rm -f "$files"' EXIT
find src/ -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' -o -name '*.cpp' -o -name '*.cc' \) |
    LC_ALL=C sort >"$files"

# POSIX awk (Debian's mawk): no gawk extensions.
awk -v table="$table" -v files="$files" '
function fail(msg) { print msg; findings++ }
function broken(msg) { print msg > "/dev/stderr"; exit_code = 2; exit 2 }

# "a/./b/../c.h" -> "a/c.h"; a path that climbs above its start gives "".
function normalise(path,    n, parts, i, out, depth, stack) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (depth == 0) return ""; depth--; continue }
        stack[++depth] = parts[i]
    }
    out = ""
    for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") stack[i]
    return out
}

function dirname_of(path) { sub(/\/[^\/]*$/, "", path); return path }

# A glob over a file path ("*" stays inside one name) as an anchored regular expression.
function glob_regex(glob,    out, i, c) {
    out = "^"
    for (i = 1; i <= length(glob); i++) {
        c = substr(glob, i, 1)
        if (c == "*") out = out "[^/]*"
        else if (index("\\^$.[]|()+?{}", c)) out = out "\\" c
        else out = out c
    }
    return out "$"
}

# The cluster of a path relative to src/: its longest matching pattern wins.
function cluster_of(path,    i, best, bestlen, p, hit) {
    best = ""; bestlen = -1
    for (i = 1; i <= npatterns; i++) {
        p = pattern[i]
        if (p ~ /\/$/) hit = (substr(path, 1, length(p)) == p)
        else hit = (path ~ pattern_regex[i])
        if (hit && length(p) > bestlen) { best = pattern_cluster[i]; bestlen = length(p) }
    }
    return best
}

# Where an include lands, relative to src/: quoted includes look beside the including file first, then
# from src/ (the game'\''s include root); angle includes only from src/. "" when it is not a file of src/.
function resolve(file_dir, name, quoted,    cand) {
    if (quoted && file_dir != "") {
        cand = normalise(file_dir "/" name)
        if (cand != "" && (cand in known)) return cand
    }
    cand = normalise(name)
    if (cand != "" && (cand in known)) return cand
    return ""
}

BEGIN {
    findings = 0; exit_code = 0; npatterns = 0; nclusters = 0
    line_no = 0
    while ((getline line < table) > 0) {
        line_no++
        sub(/#.*/, "", line)
        n = split(line, f, " ")
        if (n == 0) continue
        if (f[1] == "vocabulary") {
            if (n != 2) broken(table ":" line_no ": a vocabulary line names one header")
            vocabulary[f[2]] = line_no
            continue
        }
        if (n < 3 || f[2] !~ /^[0-9]+$/) broken(table ":" line_no ": expected: cluster rank pattern...")
        if (f[1] in rank) broken(table ":" line_no ": cluster " f[1] " is listed twice")
        rank[f[1]] = f[2] + 0; nclusters++
        for (i = 3; i <= n; i++) {
            if (f[i] in pattern_line)
                broken(table ":" line_no ": pattern " f[i] " is already on line " pattern_line[f[i]])
            pattern_line[f[i]] = line_no
            pattern[++npatterns] = f[i]
            pattern_cluster[npatterns] = f[1]
            pattern_regex[npatterns] = glob_regex(f[i])
        }
    }
    close(table)
    if (nclusters == 0) broken(table ": no clusters")


    nfiles = 0
    while ((getline path < files) > 0) {
        rel = substr(path, 5)                      # without "src/"
        known[rel] = 1
        list[++nfiles] = rel
    }
    close(files)

    for (v in vocabulary)
        if (!(v in known)) fail(table ":" vocabulary[v] ": vocabulary header src/" v " does not exist")

    checked = 0
    for (k = 1; k <= nfiles; k++) {
        rel = list[k]
        from = cluster_of(rel)
        if (from == "") { fail("src/" rel ": in no cluster of " table); continue }
        dir = dirname_of(rel); if (dir == rel) dir = ""
        is_vocabulary = (rel in vocabulary)
        line_no = 0
        while ((getline line < ("src/" rel)) > 0) {
            line_no++
            if (line !~ /^[ \t]*#[ \t]*include[ \t]*["<]/) continue
            quoted = (line ~ /^[ \t]*#[ \t]*include[ \t]*"/)
            name = line
            sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", name)
            sub(/[">].*$/, "", name)
            target = resolve(dir, name, quoted)
            written = quoted ? name : "<" name ">"
            shown = (target != "" && target != name) ? written ", that is " target : written
            where = "src/" rel ":" line_no ": includes " shown
            checked++

            if (is_vocabulary) {
                # The standard library (angle names without a folder), engine/ and other vocabulary.
                ok = 0
                if (target == "") ok = (!quoted && name !~ /\//)
                else ok = (target in vocabulary) || cluster_of(target) == "engine"
                if (!ok)
                    fail(where " (a vocabulary header may include only the standard library, engine/ and other vocabulary headers)")
                continue
            }
            if (target == "" || (target in vocabulary)) continue
            to = cluster_of(target)
            if (to == "" || to == from || rank[to] < rank[from]) continue
            fail(where " (" from " may not include " to ")")
        }
        close("src/" rel)
    }


    if (findings) {
        print "check-layers: " findings " finding(s). A call that must go up a layer goes through a port"
        print "(foundation/Port.h); a small shared type can become a vocabulary header (" table ")."
        exit 1
    }
    printf "check-layers: %d files, %d includes, none goes up", nfiles, checked
    print ""
    exit 0
}
END { if (exit_code) exit exit_code }
' </dev/null
