#!/usr/bin/env bash
# What the game costs while nothing on screen changes, as a share of one core: the desktop
# game's process on its still main menu under Xvfb, and the page's main thread on the still
# menu and on a paused match in headless chromium (tests/web/idle.mjs).
#   scripts/idle_cost.sh [--exe PATH] [--page FOLDER] [--seconds N]
# The defaults measure build/ci/mergewave and build/web/page as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

exe=build/ci/mergewave
page=build/web/page
seconds=10
while [ $# -gt 0 ]; do
  case "$1" in
  --exe) exe=$(realpath "${2:?--exe needs a PATH}"); shift ;;
  --page) page=$(realpath "${2:?--page needs a FOLDER}"); shift ;;
  --seconds) seconds=${2:?--seconds needs N}; shift ;;
  *) echo "usage: scripts/idle_cost.sh [--exe PATH] [--page FOLDER] [--seconds N]" >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d)
trap 'kill "${game:-}" "${display:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# The policy accepted before, so that the menu stands still.
"$exe" script --store "$work/progress.db" <<<'store set int privacy 1' >/dev/null

screen=:$((90 + RANDOM % 100))
Xvfb "$screen" -screen 0 1280x800x24 >/dev/null 2>&1 &
display=$!
sleep 1
DISPLAY=$screen SDL_AUDIODRIVER=dummy "$exe" --store "$work/progress.db" --mute >/dev/null 2>&1 &
game=$!
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
  'BEGIN { printf "desktop, still main menu: %.1f%% of a core\n", 100 * t / hz / s }'

(cd tests/web && npm ci --silent --no-audit --no-fund)
node tests/web/idle.mjs --page "$page" --seconds "$seconds"
