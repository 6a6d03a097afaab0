#!/usr/bin/env bash
# The desktop game's resident memory and processor share over a busy match: the windowed game
# under Xvfb plays a script (`play --script`, its matches kept as replays in a store of its
# own) that puts a tower on every cell and keeps about two hundred enemies that do not die on
# the road, for MINUTES minutes. Every 30 s it prints the resident memory and the share of a
# core the game took since the last line (and, after it, the display server's, which shows
# the game's pixels), then the first minute against the last, of both. An earlier
# revision (main unless --base names another) is built in Release in a temporary worktree and
# runs the same match at the same time on a display of its own, printed beside.
#   scripts/desktop_memory.sh [--minutes N] [--size WxH] [--base REVISION | --no-base]
#                             [--exe PATH] [--base-exe PATH]
# --base-exe runs a build of the earlier revision made before (named by --base in the print)
# instead of building it.
# The window is 1280 x 720 (the game's first size) unless --size says otherwise.
# Exits 1 when this tree's game holds more than 120 MB, or grows by more than 10 MB from the
# end of the first minute to the end of the match, or takes more than half a core in any
# 30 s. Xvfb has no graphics device, so this is also the busy match without a GPU; the line
# the game logs about the renderer it took is printed first.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=10
size=1280x720
base=main
exe=
base_exe=
while [ $# -gt 0 ]; do
  case "$1" in
  --minutes) minutes=${2:?--minutes needs N}; shift ;;
  --size) size=${2:?--size needs WxH}; shift ;;
  --base) base=${2:?--base needs a REVISION}; shift ;;
  --no-base) base= ;;
  --exe) exe=$(realpath "${2:?--exe needs a PATH}"); shift ;;
  --base-exe) base_exe=$(realpath "${2:?--base-exe needs a PATH}"); shift ;;
  *)
    echo "usage: scripts/desktop_memory.sh [--minutes N] [--size WxH] [--base REVISION | --no-base]" \
      "[--exe PATH] [--base-exe PATH]" >&2
    exit 2
    ;;
  esac
  shift
done
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

work="$PWD/build/desktop_memory"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  git worktree remove --force "$work/tree" >/dev/null 2>&1 || true
  rm -rf "$work"
  git worktree prune
}
cleanup
mkdir -p "$work"
trap cleanup EXIT

quietly() {
  "$@" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 2; }
}
if [ -z "$exe" ]; then
  echo "Building this tree (build/release)..." >&2
  quietly cmake --preset release
  quietly cmake --build --preset release --parallel "$jobs" --target mergewave
  exe="$PWD/build/release/mergewave"
fi
if [ -n "$base" ] && [ -z "$base_exe" ]; then
  git worktree add --detach "$work/tree" "$base" >/dev/null 2>&1 ||
    { echo "desktop memory: no revision '$base'" >&2; exit 2; }
  echo "Building $base ($work/build)..." >&2
  quietly cmake -S "$work/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DMERGEWAVE_TESTS=OFF
  quietly cmake --build "$work/build" --parallel "$jobs" --target mergewave
  base_exe="$work/build/mergewave"
fi

# The busy match, as the page's budgets make it, then four enemies a second.
{
  # The menu first, where the privacy policy is accepted.
  printf 'scene 0\nframe\ncall MenuController.openUrl 4\nscene 1\n'
  echo 'frame'
  echo 'set GameController.GoldCoins 100000000'
  echo 'set GameController.playerHP 100000000'
  echo 'set WaveSpawner.enemyHealth 1000000000'
  for i in $(seq 0 38); do
    printf 'call GameController.SetTower1\nframe\ntap #TowerCell[%d]\nframe\n' "$i"
  done
  for _ in $(seq $((minutes * 60))); do
    printf 'call WaveSpawner.SpawnEnemy\n%.0s' 1 2 3 4
    echo 'frame 0.016666668 60'
  done
} >"$work/busy.mw"

# start NAME EXE: the game on a display of its own; its pid is game_NAME.
start() {
  local screen=:$((100 + RANDOM % 400))
  Xvfb "$screen" -screen 0 "${size}x24" >/dev/null 2>&1 &
  pids+=($!)
  eval "display_$1=$!"
  sleep 1
  mkdir -p "$work/$1"
  DISPLAY=$screen SDL_AUDIODRIVER=dummy "$2" play --script "$work/busy.mw" \
    --store "$work/$1/progress.db" --size "$size" --mute >/dev/null 2>"$work/$1/stderr" &
  pids+=($!)
  eval "game_$1=$!"
}
start now "$exe"
[ -n "$base" ] || base_exe=
[ -n "$base_exe" ] && start base "$base_exe"

rss_mb() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo -; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)

sleep 2
grep -h 'drawing with' "$work/now/stderr" >&2 || true
printf '%8s  %-38s' "time" "this tree"
[ -n "$base_exe" ] && printf '  %s' "$base"
echo
# share PID LAST_TICKS: percent of a core since LAST_TICKS.
share() { echo "100 * ($(ticks "$1") - $2) / $hz / $step" | bc -l; }
last_now=$(ticks "$game_now") last_now_x=$(ticks "$display_now")
last_base=0 last_base_x=0
[ -n "$base_exe" ] && last_base=$(ticks "$game_base") last_base_x=$(ticks "$display_base")
first_now= first_base= end_now= end_base=
# The share of a core in each 30 s, this tree's, for the first minute against the last.
shares=() shares_base=()
step=30
for elapsed in $(seq "$step" "$step" $((minutes * 60))); do
  sleep "$step"
  kill -0 "$game_now" 2>/dev/null ||
    { echo "desktop memory: the game ended early" >&2; cat "$work/now/stderr" >&2; exit 2; }
  end_now=$(rss_mb "$game_now")
  shares+=("$(share "$game_now" "$last_now")")
  line=$(printf '%6d s  %4s MB, %5.1f%% of a core (%4.1f%%)' "$elapsed" "$end_now" \
    "${shares[-1]}" "$(share "$display_now" "$last_now_x")")
  last_now=$(ticks "$game_now") last_now_x=$(ticks "$display_now")
  if [ -n "$base_exe" ]; then
    end_base=$(rss_mb "$game_base")
    shares_base+=("$(share "$game_base" "$last_base")")
    line+=$(printf '   %4s MB, %5.1f%% of a core (%4.1f%%)' "$end_base" \
      "${shares_base[-1]}" "$(share "$display_base" "$last_base_x")")
    last_base=$(ticks "$game_base") last_base_x=$(ticks "$display_base")
  fi
  echo "$line"
  if [ "$elapsed" -eq 60 ]; then first_now=$end_now first_base=$end_base; fi
done
echo
# shares_of NAME LIST...: the first minute's share of a core against the last's, and the most.
shares_of() {
  local name=$1
  shift
  local v=("$@") n=$#
  [ "$n" -ge 4 ] || return 0
  printf '  %s: %.1f%% in the first minute, %.1f%% in the last, %.1f%% at most in 30 s\n' "$name" \
    "$(echo "(${v[0]} + ${v[1]}) / 2" | bc -l)" "$(echo "(${v[n - 2]} + ${v[n - 1]}) / 2" | bc -l)" \
    "$(printf '%s\n' "${v[@]}" | sort -g | tail -1)"
}
most=$(printf '%s\n' "${shares[@]}" | sort -g | tail -1)
echo "The game's share of a core, without a GPU ($size):"
shares_of "this tree" "${shares[@]}"
[ -n "$base_exe" ] && shares_of "$base" "${shares_base[@]}"
echo "Resident memory at the end of the first minute and at the end, $minutes minutes, $size:"
echo "  this tree: ${first_now:-?} MB, then $end_now MB"
[ -n "$base_exe" ] && echo "  $base: ${first_base:-?} MB, then $end_base MB"
failed=0
if [ "$end_now" -gt 120 ] || { [ -n "$first_now" ] && [ $((end_now - first_now)) -gt 10 ]; }; then
  echo "MISSED: at most 120 MB, flat after the first minute"
  failed=1
else
  echo "met: at most 120 MB, flat after the first minute"
fi
if [ "$(echo "$most <= 50" | bc)" -eq 1 ]; then
  echo "met: at most half a core in every 30 s"
else
  echo "MISSED: at most half a core in every 30 s"
  failed=1
fi
exit "$failed"
