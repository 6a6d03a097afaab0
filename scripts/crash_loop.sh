#!/usr/bin/env bash
# Kills the runner with SIGKILL while a scripted player makes progress, at random moments and
# right after each commit of one script, and checks the store after every kill; then kills the
# game while a script plays a match in its window and goes on with each match killed (see
# bench/store_crash_loop.cpp, bench/resumed_match_kills.h). Prints the tables; exits 1 when a
# check failed.
#   scripts/crash_loop.sh [--kills N] [--resumes N] [--exe PATH]
#   (default: 200 kills, 20 matches gone on with, the game built here)
set -euo pipefail
cd "$(dirname "$0")/.."

kills=200
resumes=20
exe=""
while [ $# -gt 0 ]; do
  case "$1" in
  --kills)
    kills="${2:?--kills needs a number}"
    shift
    ;;
  --resumes)
    resumes="${2:?--resumes needs a number}"
    shift
    ;;
  --exe)
    exe="$(realpath "${2:?--exe needs a PATH}")"
    shift
    ;;
  *)
    echo "usage: scripts/crash_loop.sh [--kills N] [--resumes N] [--exe PATH]" >&2
    exit 2
    ;;
  esac
  shift
done

./scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --parallel "$(nproc)" --target mergewave mergewave_crash_loop \
  mergewave_kill_after_sync >/dev/null
build/ci/mergewave_crash_loop --exe "${exe:-build/ci/mergewave}" --kills "$kills" --resumes "$resumes" \
  --injector "$PWD/build/ci/tests/libmergewave_kill_after_sync.so"
