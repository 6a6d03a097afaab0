#!/usr/bin/env bash
# Shows that this tree plays a match exactly as an earlier revision does, frame by frame:
# both built in Release, each runs the same scripts under tools/frame_trace.cpp, which hashes
# every live object's flags, transform and fields and the frame as drawn after every frame,
# and the hashes must agree. A rewrite of a per-frame step (a cache, an index) proves here that
# every field it writes is what the plain step wrote, every frame. Exits 1 at the first
# script whose frames differ, naming the first frame that does.
#   scripts/frame_trace.sh [--base REVISION] [SCRIPT...]
# The base defaults to where this branch left main; the scripts to a whole match of the
# sensible player (tests/scripts/sensible_player.mw, then 5 minutes of the extra wave).
set -euo pipefail
cd "$(dirname "$0")/.."

base=$(git merge-base HEAD main)
scripts=()
while [ $# -gt 0 ]; do
  case "$1" in
  --base) base="${2:?--base needs a revision}"; shift ;;
  -*)
    echo "usage: scripts/frame_trace.sh [--base REVISION] [SCRIPT...]" >&2
    exit 2
    ;;
  *) scripts+=("$(realpath "$1")") ;;
  esac
  shift
done
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

# shellcheck source=scripts/base_tree.sh
. scripts/base_tree.sh
base_tree frame_trace "$base"
cp tools/frame_trace.cpp "$work/tree/tools/"
cp cmake/frame_trace.cmake "$work/tree/cmake/"
grep -q 'cmake/frame_trace.cmake' "$work/tree/CMakeLists.txt" ||
  echo 'include(cmake/frame_trace.cmake)' >>"$work/tree/CMakeLists.txt"

if [ ${#scripts[@]} -eq 0 ]; then
  {
    cat tests/scripts/sensible_player.mw
    echo "# Five minutes of the extra wave."
    echo "frame 0.016666668 18000"
  } >"$work/whole_match.mw"
  scripts=("$work/whole_match.mw")
fi

echo "Building this tree (build/release) and $base ($work/build)..." >&2
quietly() {
  "$@" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 2; }
}
quietly cmake --preset release
quietly cmake --build --preset release --parallel "$jobs" --target mergewave_frame_trace
quietly cmake -S "$work/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DMERGEWAVE_TESTS=OFF
quietly cmake --build "$work/build" --parallel "$jobs" --target mergewave_frame_trace

failed=0
for script in "${scripts[@]}"; do
  # Both at once: a whole match takes minutes under the tracer.
  build/release/mergewave_frame_trace "$script" >"$work/now.trace" &
  now_pid=$!
  "$work/build/mergewave_frame_trace" "$script" >"$work/base.trace" || true
  wait "$now_pid" || true
  frames=$(wc -l <"$work/now.trace")
  if cmp -s "$work/now.trace" "$work/base.trace"; then
    echo "same: $script, all $frames frames"
    continue
  fi
  failed=1
  first=$(diff <(cut -d' ' -f2 "$work/now.trace") <(cut -d' ' -f2 "$work/base.trace") |
    head -1 | sed 's/[acd].*//; s/,.*//')
  # The whole state of that frame on both, kept where the clean-up leaves it.
  kept="$PWD/build/frame_trace_diff/$(basename "$script" .mw)"
  mkdir -p "$kept"
  build/release/mergewave_frame_trace "$script" --dump "$first" >"$kept/now.txt" || true
  "$work/build/mergewave_frame_trace" "$script" --dump "$first" >"$kept/base.txt" || true
  echo "DIFFERENT: $script, first at frame $first (of $frames here," \
    "$(wc -l <"$work/base.trace") on $base); that frame on both: $kept/{now,base}.txt"
done
exit "$failed"
