#!/usr/bin/env bash
# Kills the runner with SIGKILL while a scripted player makes progress, at random moments and
# right after each commit of one script, and checks the store after every kill (see
# bench/store_crash_loop.cpp). Prints the table; exits 1 when a check failed.
#   scripts/crash_loop.sh [--kills N] [--exe PATH]   (default: 200 kills, the game built here)
set -euo pipefail
cd "$(dirname "$0")/.."

kills=200
exe=""
while [ $# -gt 0 ]; do
  case "$1" in
  --kills)
    kills="${2:?--kills needs a number}"
    shift
    ;;
  --exe)
    exe="$(realpath "${2:?--exe needs a PATH}")"
    shift
    ;;
  *)
    echo "usage: scripts/crash_loop.sh [--kills N] [--exe PATH]" >&2
    exit 2
    ;;
  esac
  shift
done

./scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --parallel "$(nproc)" --target mergewave mergewave_crash_loop \
  mergewave_kill_after_sync >/dev/null
build/ci/mergewave_crash_loop --exe "${exe:-build/ci/mergewave}" --kills "$kills" \
  --injector "$PWD/build/ci/tests/libmergewave_kill_after_sync.so"
