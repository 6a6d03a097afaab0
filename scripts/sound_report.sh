#!/usr/bin/env bash
# What the game sounds like, measured: run by hand, not a test (the whole match plays in real
# time, about half an hour).
#
#   scripts/sound_report.sh [--quick] [BUILD_FOLDER]
#
# 1. The music alone, rendered by the score's own renderer: each track's loudness by section
#    and its repeat period, from the autocorrelation of the rendered music.
# 2. The busiest minute of the sensible player's match through the desktop mixer
#    (mergewave_mix_bench): the most starts of one clip in one frame, and the peaks before and
#    after the limiter.
# 3. The menu and the whole scripted match (tests/scripts/sensible_player.mw) played in the
#    window through SDL's disk audio driver, as a player would hear them: loudness and peaks.
#    --quick records the menu only.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
if [ "${1:-}" = "--quick" ]; then
  quick=true
  shift
fi
build=${1:-build/ci}
cmake --build "$build" --target mergewave mergewave_music_render mergewave_mix_bench \
  --parallel 6 >/dev/null
command -v sox >/dev/null || { echo "sound report: needs sox (scripts/setup.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== The music, rendered by the score's renderer at 48 kHz =="
"$build/mergewave_music_render" --measure

echo
echo "== The busiest minute of the sensible player's match through the desktop mixer =="
"$build/mergewave_mix_bench"

# Plays SCRIPT in the window with SDL's disk driver writing what the device hears to RAW, and
# ends the window once the script has printed LINES lines and SETTLE more seconds have gone.
record() {
  local script=$1 raw=$2 lines=$3 settle=$4
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" \
    "$build/mergewave" play --script "$script" --size 960x540 >"$work/out.txt" 2>"$work/err.txt" &
  local game=$!
  while kill -0 "$game" 2>/dev/null && [ "$(wc -l <"$work/out.txt")" -lt "$lines" ]; do
    sleep 1
  done
  sleep "$settle"
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" || true
}

# Loudness of a stretch of a recording: RMS and peak, in dBFS.
levels() {
  local raw=$1
  shift
  sox -t raw -r 48000 -e floating-point -b 32 -c 2 "$raw" -n "$@" stats 2>&1 |
    awk '/^RMS lev dB/ {rms=$4} /^Pk lev dB/ {peak=$4} /^Length s/ {len=$3}
         END {printf "%7.1f s, RMS %6.1f dBFS, peak %6.1f dBFS\n", len, rms, peak}'
}

echo
echo "== Heard through SDL's disk driver (48 kHz stereo float) =="
printf 'store set int privacy 1\nscene 0\nframe 0.016666668 1200\nget MenuController.privacyPop.active\n' \
  >"$work/menu.mw"
record "$work/menu.mw" "$work/menu.raw" 1 1
printf 'menu, 20 s:          %s\n' "$(levels "$work/menu.raw" trim 1 19)"
printf 'store set int privacy 1\nstore set int Settings.MusicQuieter 5\nscene 0\nframe 0.016666668 1200\nget MenuController.privacyPop.active\n' \
  >"$work/menu_half.mw"
record "$work/menu_half.mw" "$work/menu_half.raw" 1 1
printf 'menu, music at 50 %%: %s\n' "$(levels "$work/menu_half.raw" trim 1 19)"

if $quick; then
  exit 0
fi
expected=$(wc -l <tests/scripts/sensible_player.out)
echo "the whole match plays in real time: about half an hour"
record tests/scripts/sensible_player.mw "$work/match.raw" "$expected" 5
if ! cmp -s "$work/out.txt" tests/scripts/sensible_player.out; then
  echo "sound report: the match printed something else than tests/scripts/sensible_player.out" >&2
  exit 1
fi
echo "the match printed what the runner prints"
printf 'match, whole:         %s\n' "$(levels "$work/match.raw")"
length=$(sox -t raw -r 48000 -e floating-point -b 32 -c 2 "$work/match.raw" -n stat 2>&1 |
  awk '/^Length/ {print int($3)}')
for ((from = 0; from + 60 <= length; from += 300)); do
  printf 'match, minute at %4d s: %s\n' "$from" "$(levels "$work/match.raw" trim "$from" 60)"
done
