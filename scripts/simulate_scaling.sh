#!/usr/bin/env bash
# How `mergewave simulate` scales with its threads: the same 64 matches (16 of each strategy)
# on one thread and on eight, one after the other in the same run (Release, medians of the
# runs), their results compared byte for byte, and how busy the rest of the machine was
# meanwhile, since other work on a shared machine takes cores from the eight threads.
#   scripts/simulate_scaling.sh [--exe PATH] [--runs N] [--jobs J]   (defaults: a Release
#   build of this tree in build/release, 3 runs, 8 jobs)
# Exits 1 when eight threads are not at least seven times as fast as one.
set -euo pipefail
cd "$(dirname "$0")/.."

exe=
runs=3
jobs=8
while [ $# -gt 0 ]; do
  case "$1" in
  --exe) exe=$(realpath "${2:?--exe needs a PATH}"); shift ;;
  --runs) runs=${2:?--runs needs N}; shift ;;
  --jobs) jobs=${2:?--jobs needs J}; shift ;;
  *) echo "usage: scripts/simulate_scaling.sh [--exe PATH] [--runs N] [--jobs J]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$exe" ]; then
  echo "Building build/release..." >&2
  cmake --preset release >/dev/null
  cmake --build --preset release --parallel 6 --target mergewave >/dev/null
  exe=build/release/mergewave
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Busy and all jiffies of the whole machine, from the first line of /proc/stat.
machine_jiffies() { awk '/^cpu / { print $2 + $3 + $4 + $7 + $8, $2 + $3 + $4 + $5 + $6 + $7 + $8 }' /proc/stat; }

# Runs one simulation; prints its wall seconds and the cores the rest of the machine kept
# busy meanwhile.
timed() { # timed JOBS OUT
  local start end busy0 all0 busy1 all1 user sys
  read -r busy0 all0 < <(machine_jiffies)
  start=$(date +%s.%N)
  /usr/bin/time -f '%U %S' -o "$work/own" "$exe" simulate --matches 16 --jobs "$1" --out "$2" \
    >"$2.table" 2>/dev/null
  end=$(date +%s.%N)
  read -r busy1 all1 < <(machine_jiffies)
  read -r user sys <"$work/own"
  awk -v s="$start" -v e="$end" -v b="$((busy1 - busy0))" -v a="$((all1 - all0))" \
    -v own="$(echo "$user + $sys" | bc)" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { others = b / hz - own; if (others < 0) others = 0
             printf "%.3f %.1f\n", e - s, others / (e - s) }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for run in $(seq "$runs"); do
  timed 1 "$work/one" >>"$work/one.times"
  timed "$jobs" "$work/many" >>"$work/many.times"
  for file in results.csv summary.json; do
    cmp -s "$work/one/$file" "$work/many/$file" ||
      { echo "simulate scaling: $file differs between 1 and $jobs jobs" >&2; exit 1; }
  done
  cmp -s "$work/one.table" "$work/many.table" ||
    { echo "simulate scaling: the printed tables differ between 1 and $jobs jobs" >&2; exit 1; }
done

echo "mergewave simulate, 64 matches (16 of each strategy), each run:"
paste -d' ' "$work/one.times" "$work/many.times" |
  awk -v jobs="$jobs" '{ printf "  run %d: 1 job %6.2f s, %d jobs %6.2f s: %.2f times as fast\n", NR, $1, jobs, $3, $1 / $3 }'
one=$(cut -d' ' -f1 "$work/one.times" | median)
many=$(cut -d' ' -f1 "$work/many.times" | median)
others=$(cut -d' ' -f2 "$work/one.times" "$work/many.times" | median)
echo "mergewave simulate, 64 matches (16 of each strategy), medians of $runs runs:"
printf '  1 job:   %6.2f s\n  %d jobs:  %6.2f s\n' "$one" "$jobs" "$many"
ratio=$(echo "$one / $many" | bc -l)
printf '  %d jobs are %.2f times as fast as 1 (%.0f%% of %d)\n' "$jobs" "$ratio" \
  "$(echo "100 * $ratio / $jobs" | bc -l)" "$jobs"
printf '  the rest of the machine kept %.1f of its %d cores busy meanwhile (median); load %s\n' \
  "$others" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$(echo "$ratio >= 7" | bc)" -eq 1 ]; then
  echo "met: at least 7 times as fast on $jobs jobs"
else
  echo "MISSED: at least 7 times as fast on $jobs jobs"
  exit 1
fi
