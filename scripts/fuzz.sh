#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for RUNS executions on its corpus: the script
# runner on fuzz/corpus/script and tests/scripts, the store on fuzz/corpus/store, the replay
# loader on fuzz/corpus/replay (real replays and a link) under the memory a replay may cost. An input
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
mkdir -p "$out/artifacts"
workers=$(nproc)
workers=$((workers > 4 ? 4 : workers))
# Each worker runs its share with a seed of its own, adding what it finds to a new folder of
# its own, first in its list: libFuzzer leaves the seed folders after it alone.
fuzz() {
  local name=$1 target=$2 max_len=$3 rss_mb=$4
  shift 4
  local pids=() worker
  for ((worker = 0; worker < workers; worker++)); do
    mkdir -p "$out/$name-$worker"
    # Where each allocation came from is what costs the most under the fuzzer; a fault found
    # is found again, with all of it, from the input left behind.
    ASAN_OPTIONS=malloc_context_size=0 "build/fuzz/$target" -seed=$((worker + 1)) \
      -runs=$(((runs + workers - 1) / workers)) -max_len="$max_len" -timeout=20 \
      -rss_limit_mb="$rss_mb" -malloc_limit_mb="$rss_mb" -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
      "$out/$name-$worker" "$@" >"$out/$name-$worker.log" 2>&1 &
    pids+=($!)
  done
  local failed=0 pid
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
  local total=0 seconds=0 done_runs took
  for ((worker = 0; worker < workers; worker++)); do
    done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name-$worker.log")
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$out/$name-$worker.log")
    total=$((total + ${done_runs:-0}))
    seconds=$((${took:-0} > seconds ? ${took:-0} : seconds))
  done
  if [ "$failed" -ne 0 ] || [ "$total" -lt "$runs" ]; then
    for ((worker = 0; worker < workers; worker++)); do
      tail -n 30 "$out/$name-$worker.log"
    done
    echo "fuzz: the $name target failed; the input is in $out/artifacts" >&2
    exit 1
  fi
  echo "fuzz: $name: $total runs by $workers workers in ${seconds} s, no fault"
}
fuzz script mergewave_fuzz_script 4096 2048 fuzz/corpus/script tests/scripts
fuzz store mergewave_fuzz_store 65536 2048 fuzz/corpus/store
# No replay may make the game hold more than 256 MB (docs/replays.md); the sanitizers' own
# bookkeeping has the rest.
fuzz replay mergewave_fuzz_replay 65536 300 fuzz/corpus/replay
