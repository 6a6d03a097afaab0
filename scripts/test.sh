#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test, then runs the
# batch jobs on a one-node Slurm cluster, tests the Debian package as installed, fuzzes the
# script runner and the store, and builds the web version and tests it in headless chromium.
#   --sanitize   the native tests under AddressSanitizer and UndefinedBehaviorSanitizer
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
if [ "$preset" = ci ]; then
  # A one-node Slurm cluster of its own runs the job scripts under scripts/slurm/.
  ./tests/slurm/cluster_test.sh build/ci/mergewave
  ./scripts/test-package.sh build/ci
  ./scripts/fuzz.sh
  MERGEWAVE_NATIVE="$PWD/build/ci/mergewave" ./scripts/test-web.sh
fi
