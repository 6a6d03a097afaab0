#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/ci, already built), unpacks it
# into a temporary root and runs the installed game from / as a player's menu entry would:
# headless through the runner, and in a window under a virtual display with its sounds found.
#   scripts/test-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build/ci}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB >/dev/null 2>&1) || (cd "$build" && cpack -G DEB)
package=$(ls -t "$build"/mergewave_*.deb | head -n 1)
dpkg-deb -x "$package" "$root"
echo "package: $(basename "$package"), $(du -k "$package" | cut -f1) kB"

fail() {
  echo "package test: $*" >&2
  exit 1
}
for file in usr/bin/mergewave usr/share/mergewave/Sounds/click.wav usr/share/mergewave/music/mergewave.score \
  usr/share/applications/mergewave.desktop usr/share/icons/hicolor/512x512/apps/mergewave.png; do
  [ -f "$root/$file" ] || fail "the package has no /$file"
done
dpkg-deb -f "$package" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/mergewave.desktop"
fi

game="$root/usr/bin/mergewave"
cd /
"$game" --version | grep -q '^mergewave [0-9]' || fail "--version says nothing"
answer=$(printf 'scene 1\nframe 0.1 20\nget GameController.GoldCoins\n' | "$game" script)
[ -n "$answer" ] || fail "the runner answered nothing"

# The menu entry starts the game without a terminal: nothing may be said there.
errors=$(xvfb-run -a env SDL_AUDIODRIVER=dummy HOME="$root/home" \
  "$game" --frames 30 --screenshot "$root/shot.png" 2>&1 >/dev/null) ||
  fail "the installed game failed: $errors"
[ -f "$root/shot.png" ] || fail "the installed game drew nothing"
[ -z "$errors" ] || fail "the installed game said: $errors"
[ -f "$root/home/.local/share/mergewave/mergewave.log" ] || fail "no log in the data folder"
echo "package test: installed game runs from /, finds its sounds and keeps its log"
