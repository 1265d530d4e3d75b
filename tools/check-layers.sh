#!/usr/bin/env bash
# Fails when a file of a lower layer includes a higher one: the engine includes only itself,
# the platform only itself and the engine.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
status=0
game_dirs='foundation|data|app|ui|battle|services|lobby|progression|pvp'

check() {
    local dir="$1" forbidden="$2"
    [ -d "$dir" ] || return 0
    local hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](\.\./)*($forbidden)/" "$dir" \
        --include='*.h' --include='*.hpp' --include='*.cpp' || true)
    if [ -n "$hits" ]; then
        echo "$dir includes a higher layer:"
        echo "$hits"
        status=1
    fi
}

check src/engine "platform|$game_dirs"
check src/platform "$game_dirs"
exit $status
