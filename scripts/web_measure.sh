#!/usr/bin/env bash
# Builds the web version (unless --no-build) and runs a measuring script of tests/web on it.
#   scripts/web_measure.sh SCRIPT.mjs [--no-build] [--json FILE]
#   --no-build   measure build/web/page as it is
#   --json FILE  also write the figures to FILE
set -euo pipefail
cd "$(dirname "$0")/.."

measure="${1:?usage: scripts/web_measure.sh SCRIPT.mjs [--no-build] [--json FILE]}"
shift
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
    echo "usage: scripts/${CALLED_AS:-web_measure.sh $measure} [--no-build] [--json FILE]" >&2
    exit 2
    ;;
  esac
  shift
done

if [ "$build" -eq 1 ]; then
  ./scripts/web.sh --build-only
fi
(cd tests/web && npm ci --silent --no-audit --no-fund)
node "tests/web/$measure" "${args[@]}"
