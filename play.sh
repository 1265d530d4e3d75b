#!/usr/bin/env bash
# Installs what is missing, configures, builds and starts the game. Options go to the game
# (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
deepvault_install_deps
cmake --preset default >/dev/null
cmake --build --preset default --target deepvault -j "$(nproc)"
exec ./build/default/src/deepvault "$@"
