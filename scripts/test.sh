#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
#   --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitize
fi

./scripts/setup.sh
./scripts/format.sh --check
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
