#!/usr/bin/env bash
# Builds the web version (the `web` preset: the page lands in build/web/page) and serves it on
# http://127.0.0.1:PORT/.
#   --build-only   build, do not serve
#   --port N       serve on port N (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
  --build-only) serve=0 ;;
  --port)
    port="${2:?--port needs a number}"
    shift
    ;;
  *)
    echo "usage: scripts/web.sh [--build-only] [--port N]" >&2
    exit 2
    ;;
  esac
  shift
done

./scripts/setup.sh
cmake --preset web >/dev/null
cmake --build --preset web --parallel "$(nproc)"

if [ "$serve" -eq 1 ]; then
  echo "web: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec node web/tools/serve.mjs build/web/page "$port"
fi
