#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window. Options go to
# `mergewave play` (./build/mergewave --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target mergewave

exec ./build/mergewave play "$@"
