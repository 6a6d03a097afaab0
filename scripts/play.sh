#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target mergewave

# The windowed front end is not built yet: the game runs headless on a short demo script.
echo "Starting the headless runner on assets/demo/first_minute.mw (no window yet)."
exec ./build/mergewave script assets/demo/first_minute.mw
