#!/usr/bin/env bash
# An hour of game time in the extra wave with the player kept alive, on an empty board and on
# a full one, sampled every minute of game time (bench/soak.cpp): memory, live objects, frame
# cost, and any number that should be finite and is not. Prints the table; exits 1 on such a
# number.
#   scripts/soak.sh [--minutes N]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --parallel "$(nproc)" --target mergewave_soak >/dev/null
exec build/ci/mergewave_soak "$@"
