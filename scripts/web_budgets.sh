#!/usr/bin/env bash
# Measures the web build against its budgets (download size, first frame, a busy frame) in
# headless chromium and prints the figures; exits 1 when one is missed.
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
    echo "usage: scripts/web_budgets.sh [--no-build] [--json FILE]" >&2
    exit 2
    ;;
  esac
  shift
done

if [ "$build" -eq 1 ]; then
  ./scripts/web.sh --build-only
fi
(cd tests/web && npm ci --silent --no-audit --no-fund)
node tests/web/budgets.mjs "${args[@]}"
