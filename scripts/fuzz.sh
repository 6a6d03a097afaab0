#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for RUNS executions on its corpus: the script
# runner on fuzz/corpus/script and tests/scripts, the store on fuzz/corpus/store. An input
# that makes one fail is left in build/fuzz/run/artifacts; add it to the target's corpus once
# the fault is mended, so that it stays a regression seed.
#   scripts/fuzz.sh [--runs N]   (default 20000 each)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20000
while [ $# -gt 0 ]; do
  case "$1" in
  --runs)
    runs="${2:?--runs needs a number}"
    shift
    ;;
  *)
    echo "usage: scripts/fuzz.sh [--runs N]" >&2
    exit 2
    ;;
  esac
  shift
done

./scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"

out=build/fuzz/run
rm -rf "$out"
mkdir -p "$out/script" "$out/store" "$out/artifacts"
# A new corpus folder first: libFuzzer adds what it finds there and leaves the seeds alone.
fuzz() {
  local name=$1 target=$2 max_len=$3
  shift 3
  local log="$out/$name.log"
  if ! "build/fuzz/$target" -runs="$runs" -max_len="$max_len" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$out/$name" "$@" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: the $name target failed; the input is in $out/artifacts" >&2
    exit 1
  fi
  local done_runs seconds
  done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  echo "fuzz: $name: $done_runs runs in ${seconds:-?} s, no fault"
}
fuzz script mergewave_fuzz_script 4096 fuzz/corpus/script tests/scripts
fuzz store mergewave_fuzz_store 65536 fuzz/corpus/store
