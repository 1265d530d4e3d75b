#!/usr/bin/env bash
# The layer check on the small tree in tests/fixtures/layers: clean as it stands; each planted fault
# below fails it with the file, the line and the reason, and the tree passes again once it is gone.
#   tests/tools/check-layers-test.sh CHECK_SCRIPT FIXTURE_TREE
set -uo pipefail
check=$1
fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run_check() { out=$("$check" "$work/tree" 2>&1); rc=$?; }
fresh_tree() { rm -rf "$work/tree"; cp -R "$fixture" "$work/tree"; }
bad() { echo "FAIL: $*"; printf '%s\n' "$out" | sed 's/^/    /'; failures=$((failures + 1)); }

fresh_tree
run_check
[ $rc -eq 0 ] || bad "the fixture tree as it stands (rc $rc)"

# file | how (append a line, create the file with the line, replace its text, delete it) | text | exit status | the
# line the check must print. "@" in the expected line stands for the planted line's number.
while IFS='|' read -r file how text want_rc want; do
    [ -z "$file" ] && continue
    fresh_tree
    path="$work/tree/$file"
    case $how in
        append) printf '%s\n' "$text" >>"$path" ;;
        create) mkdir -p "$(dirname "$path")"; printf '%s\n' "$text" >"$path" ;;
        replace) printf '%s\n' "$text" >"$path" ;;
        delete) rm "$path" ;;
    esac
    line=$([ -e "$path" ] && wc -l <"$path")
    want=${want//@/$line}
    run_check
    if [ "$rc" -ne "$want_rc" ]; then
        bad "$file ($how '$text'): exit $rc, expected $want_rc"
    elif ! printf '%s\n' "$out" | grep -qxF -- "$want"; then
        bad "$file ($how '$text'): no line '$want'"
    fi
    # The plant gone, the tree is clean again.
    rm -rf "$path"
    [ -e "$fixture/$file" ] && cp "$fixture/$file" "$path"
    run_check
    [ $rc -eq 0 ] || bad "$file: still failing once the plant is gone (rc $rc)"
done <<'CASES'
src/data/tables/Table.h|append|#include "battle/world/Stage.h"|1|src/data/tables/Table.h:@: includes battle/world/Stage.h (data may not include battle)
src/data/rules/Rule.cpp|append|#include "../../battle/world/Stage.h"|1|src/data/rules/Rule.cpp:@: includes ../../battle/world/Stage.h, that is battle/world/Stage.h (data may not include battle)
src/data/rules/Rule.cpp|append|#include <progression/Tutorial.h>|1|src/data/rules/Rule.cpp:@: includes <progression/Tutorial.h> (data may not include meta)
src/foundation/Clock.h|append|  #  include "../data/tables/Table.h"|1|src/foundation/Clock.h:@: includes ../data/tables/Table.h, that is data/tables/Table.h (foundation may not include data)
src/app/Pool.h|append|#include "AppRegistry.h"|1|src/app/Pool.h:@: includes AppRegistry.h, that is app/AppRegistry.h (frontend may not include shell)
src/ui/Button.h|append|#include "app/boot/Boot.cpp"|1|src/ui/Button.h:@: includes app/boot/Boot.cpp (frontend may not include shell)
src/services/Log.h|append|#include "battle/world/Stage.h"|1|src/services/Log.h:@: includes battle/world/Stage.h (services may not include battle)
src/engine/core/Object.h|append|#include "platform/Store.h"|1|src/engine/core/Object.h:@: includes platform/Store.h (engine may not include platform)
src/battle/world/StageMode.h|append|#include "data/tables/Table.h"|1|src/battle/world/StageMode.h:@: includes data/tables/Table.h (a vocabulary header may include only the standard library, engine/ and other vocabulary headers)
src/app/GameScene.h|append|#include <nlohmann/json.hpp>|1|src/app/GameScene.h:@: includes <nlohmann/json.hpp> (a vocabulary header may include only the standard library, engine/ and other vocabulary headers)
src/battle/world/StageMode.h|append|#include "Stage.h"|1|src/battle/world/StageMode.h:@: includes Stage.h, that is battle/world/Stage.h (a vocabulary header may include only the standard library, engine/ and other vocabulary headers)
src/tools/Gen.cpp|create|// a folder the table does not know|1|src/tools/Gen.cpp: in no cluster of tools/layers.txt
src/app/GameScene.h|delete||1|tools/layers.txt:13: vocabulary header src/app/GameScene.h does not exist
tools/layers.txt|append|lobby 9 lobby/ app/|2|tools/layers.txt:@: pattern app/ is already on line 6
CASES

[ $failures -eq 0 ] && echo "check-layers on the fixture tree: all cases pass"
exit $(( failures > 0 ))
