#!/usr/bin/env bash
# The desktop game's resident memory and processor share over a busy match: the windowed game
# under Xvfb plays a script (`play --script`, its matches kept as replays in a store of its
# own) that puts a tower on every cell and keeps about two hundred enemies that do not die on
# the road, for MINUTES minutes. Every 30 s it prints the resident memory and the share of a
# core the game took since the last line (and, after it, the display server's, which shows
# the game's pixels), then the first minute against the last. An earlier
# revision (main unless --base names another) is built in Release in a temporary worktree and
# runs the same match at the same time on a display of its own, printed beside.
#   scripts/desktop_memory.sh [--minutes N] [--size WxH] [--base REVISION | --no-base]
#                             [--exe PATH]
# The window is 1280 x 720 (the game's first size) unless --size says otherwise.
# Exits 1 when this tree's game holds more than 120 MB, or grows by more than 10 MB from the
# end of the first minute to the end of the match.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=10
size=1280x720
base=main
exe=
while [ $# -gt 0 ]; do
  case "$1" in
  --minutes) minutes=${2:?--minutes needs N}; shift ;;
  --size) size=${2:?--size needs WxH}; shift ;;
  --base) base=${2:?--base needs a REVISION}; shift ;;
  --no-base) base= ;;
  --exe) exe=$(realpath "${2:?--exe needs a PATH}"); shift ;;
  *)
    echo "usage: scripts/desktop_memory.sh [--minutes N] [--size WxH] [--base REVISION | --no-base]" \
      "[--exe PATH]" >&2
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
base_exe=
if [ -n "$base" ]; then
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
[ -n "$base_exe" ] && start base "$base_exe"

rss_mb() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo -; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)

printf '%8s  %-38s' "time" "this tree"
[ -n "$base_exe" ] && printf '  %s' "$base"
echo
# share PID LAST_TICKS: percent of a core since LAST_TICKS.
share() { echo "100 * ($(ticks "$1") - $2) / $hz / $step" | bc -l; }
last_now=$(ticks "$game_now") last_now_x=$(ticks "$display_now")
last_base=0 last_base_x=0
[ -n "$base_exe" ] && last_base=$(ticks "$game_base") last_base_x=$(ticks "$display_base")
first_now= first_base= end_now= end_base=
step=30
for elapsed in $(seq "$step" "$step" $((minutes * 60))); do
  sleep "$step"
  kill -0 "$game_now" 2>/dev/null ||
    { echo "desktop memory: the game ended early" >&2; cat "$work/now/stderr" >&2; exit 2; }
  end_now=$(rss_mb "$game_now")
  line=$(printf '%6d s  %4s MB, %5.1f%% of a core (%4.1f%%)' "$elapsed" "$end_now" \
    "$(share "$game_now" "$last_now")" "$(share "$display_now" "$last_now_x")")
  last_now=$(ticks "$game_now") last_now_x=$(ticks "$display_now")
  if [ -n "$base_exe" ]; then
    end_base=$(rss_mb "$game_base")
    line+=$(printf '   %4s MB, %5.1f%% of a core (%4.1f%%)' "$end_base" \
      "$(share "$game_base" "$last_base")" "$(share "$display_base" "$last_base_x")")
    last_base=$(ticks "$game_base") last_base_x=$(ticks "$display_base")
  fi
  echo "$line"
  if [ "$elapsed" -eq 60 ]; then first_now=$end_now first_base=$end_base; fi
done
echo
echo "Resident memory at the end of the first minute and at the end, $minutes minutes, $size:"
echo "  this tree: ${first_now:-?} MB, then $end_now MB"
[ -n "$base_exe" ] && echo "  $base: ${first_base:-?} MB, then $end_base MB"
if [ "$end_now" -gt 120 ] || { [ -n "$first_now" ] && [ $((end_now - first_now)) -gt 10 ]; }; then
  echo "MISSED: at most 120 MB, flat after the first minute"
  exit 1
fi
echo "met: at most 120 MB, flat after the first minute"
