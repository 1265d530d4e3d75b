#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
#   ./test.sh              the optimised build
#   ./test.sh --sanitize   the address and undefined-behaviour sanitizer build
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

preset=default
for arg in "$@"; do
    case "$arg" in
        --sanitize) preset=sanitize ;;
        -h|--help) sed -n '2,4p' "$0"; exit 0 ;;
        *) echo "unknown option: $arg" >&2; exit 2 ;;
    esac
done

deepvault_install_deps
jobs=$(nproc)
cmake --preset "$preset" -DDEEPVAULT_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
