#!/usr/bin/env bash
# Builds the web version and runs Lighthouse on it (mobile and desktop) in Debian's chromium,
# served with gzip; prints the scores. Exits 1 when a goal is missed.
#   --no-build   measure build/web/page as it is
#   --json FILE  also write the figures to FILE
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
args=()
while [ $# -gt 0 ]; do
  case "$1" in
  --no-build) build=0 ;;
  --json)
    args+=(--json "$(realpath -m "${2:?--json needs a FILE}")")
    shift
    ;;
  *)
    echo "usage: scripts/lighthouse.sh [--no-build] [--json FILE]" >&2
    exit 2
    ;;
  esac
  shift
done

if [ "$build" -eq 1 ]; then
  ./scripts/web.sh --build-only
fi
(cd tests/web && npm ci --silent --no-audit --no-fund)
node tests/web/lighthouse.mjs "${args[@]}"
