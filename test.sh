#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
#   ./test.sh              the optimised build, then the fuzz targets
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
jobs=${DEEPVAULT_JOBS:-$(nproc)}
cmake --preset "$preset" -DDEEPVAULT_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"

# The clang build, in the default run only: the libFuzzer targets (JSON tables, text formats, the
# save file and the opening of the game's save, the preferences and platform.json) run a fixed number
# of inputs from their seed corpora (tests/fuzz/corpus*), where any crash, leak or undefined behaviour
# fails the run;
# and the routine tests run once more as clang compiles coroutines (GCC 12 has coroutine bugs).
if [ "$preset" = default ]; then
    cmake --preset fuzz -DDEEPVAULT_WERROR=ON >/dev/null
    cmake --build --preset fuzz -j "$jobs" --target deepvault_json_fuzz deepvault_text_fuzz \
        deepvault_save_fuzz deepvault_save_parts_fuzz deepvault_prefs_fuzz deepvault_platform_fuzz deepvault_engine_tests
    ctest --preset fuzz -R '^(fuzz\.|RoutineTest\.|GlobalRoutineTest\.|TimedCallTest\.)' -j "$jobs"
fi
