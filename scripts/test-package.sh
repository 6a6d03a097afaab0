#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/ci, already built), unpacks it
# into a temporary root, checks its copyright file, its manual and the documents its help
# names, and runs the installed game from / as a player's menu entry would: headless through
# the runner, and in a window under a virtual display with its sounds found.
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
doc=usr/share/doc/mergewave
manual=usr/share/man/man6/mergewave.6.gz
for file in usr/bin/mergewave usr/share/mergewave/Sounds/click.wav \
  usr/share/mergewave/music/mergewave.score \
  usr/share/applications/mergewave.desktop usr/share/icons/hicolor/512x512/apps/mergewave.png \
  $doc/copyright $manual; do
  [ -f "$root/$file" ] || fail "the package has no /$file"
done
dpkg-deb -f "$package" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/mergewave.desktop"
fi

# The copyright file in Debian's machine-readable format: its header, a paragraph for every
# file, and every licence it names spelt out.
copyright="$root/$doc/copyright"
head -n 1 "$copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "$doc/copyright does not start with the format's header"
grep -qx 'Files: \*' "$copyright" || fail "$doc/copyright has no paragraph for every file"
awk -v file="$doc/copyright" '
  /^Files:/ { files = 1; copyright = 0; license = "" }
  files && /^Copyright:/ { copyright = 1 }
  files && /^License: / { license = $2; named[license] = 1 }
  !files && /^License: / && NF == 2 { spelt[$2] = 1 }
  /^$/ {
    if (files && (!copyright || license == "")) { print file ": a Files paragraph lacks Copyright or License"; bad = 1 }
    files = 0
  }
  END {
    for (l in named) if (!(l in spelt)) { print file ": the licence " l " is not spelt out"; bad = 1 }
    exit bad
  }' "$copyright" || fail "the copyright file is not in the machine-readable format"

# The manual: compressed, and read by man without a warning.
gzip -t "$root/$manual" || fail "$manual is not gzip"
zcat "$root/$manual" | grep -q '^\.TH MERGEWAVE 6' || fail "$manual is no manual page"
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$root/$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man reads $manual with warnings: $warnings"
  for part in 'THE COMMAND LINE' 'PLAY OPTIONS' 'SCRIPT OPTIONS' 'SIMULATE OPTIONS' \
    'VERIFY OPTIONS' 'EXIT STATUS' --watch --merge --shard; do
    MANWIDTH=80 man -l "$root/$manual" 2>/dev/null | grep -q -- "$part" ||
      fail "the manual says nothing of $part"
  done
fi

game="$root/usr/bin/mergewave"
# Every document the help names is installed where it says.
named=$( ("$game" --help; "$game" script --help) | grep -o '/[^ ()]*\.md' | sort -u)
[ -n "$named" ] || fail "the help names no document"
for file in $named; do
  case "$file" in
  "$root/$doc/"*) [ -f "$file" ] || fail "the help names $file, which is not installed" ;;
  *) fail "the help names $file, not a document of the installed game" ;;
  esac
done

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
echo "package test: copyright, manual and documents in place; installed game runs from /, finds its sounds and keeps its log"
