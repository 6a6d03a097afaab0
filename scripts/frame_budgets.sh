#!/usr/bin/env bash
# Measures the frame budgets of this tree beside an earlier revision built and run on the same
# machine in the same run (both Release), and exits 1 when one is missed:
#   - a whole match of the sensible player (tests/scripts/sensible_player.mw, then 5 minutes
#     of the extra wave) at 15000 times real time or more on one core;
#   - a busy match frame (30 top-tier towers, 200 enemies, 300 projectiles) under 50 us;
#   - 5000 walkers with objects made every frame under 1 ms a frame, the cost growing linearly
#     with their number.
# The earlier revision gets today's benchmark sources, built against its own engine and game.
#   scripts/frame_budgets.sh [--base REVISION] [--runs N]    (defaults: 3d4bdb5, 9)
set -euo pipefail
cd "$(dirname "$0")/.."

base=3d4bdb5
runs=9
while [ $# -gt 0 ]; do
  case "$1" in
  --base) base="${2:?--base needs a revision}"; shift ;;
  --runs) runs="${2:?--runs needs a number}"; shift ;;
  *)
    echo "usage: scripts/frame_budgets.sh [--base REVISION] [--runs N]" >&2
    exit 2
    ;;
  esac
  shift
done
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

# shellcheck source=scripts/base_tree.sh
. scripts/base_tree.sh
base_tree frame_budgets "$base"
cp bench/frame_benchmark.cpp bench/busy_match.cpp bench/busy_match.h "$work/tree/bench/"
cp cmake/frame_bench.cmake "$work/tree/cmake/"
grep -q 'cmake/frame_bench.cmake' "$work/tree/CMakeLists.txt" ||
  echo 'include(cmake/frame_bench.cmake)' >>"$work/tree/CMakeLists.txt"

echo "Building this tree (build/release) and $base ($work/build)..." >&2
# The build's own output only matters when it fails.
quietly() {
  "$@" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 2; }
}
quietly cmake --preset release
quietly cmake --build --preset release --parallel "$jobs" --target mergewave mergewave_frame_bench
quietly cmake -S "$work/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DMERGEWAVE_TESTS=OFF
quietly cmake --build "$work/build" --parallel "$jobs" --target mergewave mergewave_frame_bench
now_exe=build/release/mergewave
base_exe="$work/build/mergewave"

match="$work/whole_match.mw"
{
  cat tests/scripts/sensible_player.mw
  echo "# Five minutes of the extra wave."
  echo "frame 0.016666668 18000"
} >"$match"

# The frames a run of the script took: the counts `until` printed plus those of `frame`.
frames_run() {
  awk 'FNR == NR {
         if ($1 == "until" || $1 == "get") kinds[++n] = $1
         if ($1 == "frame") frames += ($3 == "" ? 1 : $3)
         next
       }
       { if (kinds[++k] == "until") frames += $1 }
       END { print frames }' "$match" "$1"
}

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

"$now_exe" script "$match" >"$work/now.out"
"$base_exe" script "$match" >"$work/base.out"
if ! cmp -s "$work/now.out" "$work/base.out"; then
  echo "frame budgets: the whole match prints differently on this tree and on $base" >&2
  exit 1
fi
frames=$(frames_run "$work/now.out")
for _ in $(seq "$runs"); do
  seconds "$base_exe" script "$match" >>"$work/base.times"
  seconds "$now_exe" script "$match" >>"$work/now.times"
done
base_s=$(median <"$work/base.times")
now_s=$(median <"$work/now.times")

bench_csv() {
  "$1" --benchmark_filter='busyMatchFrame|walkersWithNewObjects' \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null
}
bench_csv "$work/build/mergewave_frame_bench" >"$work/base.csv"
bench_csv build/release/mergewave_frame_bench >"$work/now.csv"
# Median real time of a benchmark in microseconds.
bench_us() {
  awk -F, -v name="\"$2_median\"" '$1 == name {
      factor = $5 == "ns" ? 0.001 : $5 == "ms" ? 1000 : $5 == "s" ? 1000000 : 1
      print $3 * factor
    }' "$1"
}

failed=0
verdict() { # verdict MET_EXPRESSION TEXT
  if [ "$(echo "$1" | bc)" -eq 1 ]; then echo "met: $2"; else echo "MISSED: $2"; failed=1; fi
}

now_x=$(echo "$frames / 60 / $now_s" | bc)
base_x=$(echo "$frames / 60 / $base_s" | bc)
echo
echo "Frame budgets, this tree against $base; Release, medians of $runs runs"
echo
echo "Whole match of the sensible player, 30 waves and 5 minutes of the extra wave"
echo "($frames frames of 1/60 s, the same output from both):"
printf '  %-10s %6.2f s  %6d x real time\n' "$base" "$base_s" "$base_x" "this tree" "$now_s" \
  "$now_x"
echo "  $(verdict "$now_x >= 15000" "at least 15000 x real time")"
echo
busy_base=$(bench_us "$work/base.csv" busyMatchFrame)
busy_now=$(bench_us "$work/now.csv" busyMatchFrame)
echo "Busy match frame: 30 top-tier towers, 200 enemies, 300 projectiles:"
printf '  %-10s %8.1f us\n' "$base" "$busy_base" "this tree" "$busy_now"
echo "  $(verdict "$busy_now < 50" "under 50 us")"
echo
echo "Walkers with objects made every frame, per frame (and per walker):"
for n in 1000 2000 5000 10000; do
  b=$(bench_us "$work/base.csv" "walkersWithNewObjects/$n")
  t=$(bench_us "$work/now.csv" "walkersWithNewObjects/$n")
  printf '  %5d walkers  %-10s %8.1f us (%5.1f ns)   this tree %8.1f us (%5.1f ns)\n' "$n" \
    "$base" "$b" "$(echo "$b * 1000 / $n" | bc -l)" "$t" "$(echo "$t * 1000 / $n" | bc -l)"
done
walk_now=$(bench_us "$work/now.csv" walkersWithNewObjects/5000)
# Twice the walkers cost twice the time when the cost is linear, four times when quadratic.
growth() {
  echo "$(bench_us "$1" walkersWithNewObjects/10000) / $(bench_us "$1" walkersWithNewObjects/5000)" |
    bc -l
}
growth_now=$(growth "$work/now.csv")
printf '  10000 walkers cost %.2f times what 5000 do on %s, %.2f times on this tree\n' \
  "$(growth "$work/base.csv")" "$base" "$growth_now"
echo "  $(verdict "$walk_now < 1000" "5000 walkers under 1 ms")"
echo "  $(verdict "$growth_now < 2.5" "cost linear in the walkers (doubling them at most 2.5 times)")"
exit "$failed"
