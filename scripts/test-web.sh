#!/usr/bin/env bash
# Builds the web version and tests it: the page in headless chromium on a phone-sized touch
# screen, and the runner in the page against the desktop runner. The web drivers' own unit
# tests run with the desktop suite; scripts/web_budgets.sh measures the budgets.
#   MERGEWAVE_NATIVE=PATH   the desktop game to compare with (default: built here, build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
./scripts/web.sh --build-only

# The desktop game, for the runner comparison.
if [ -z "${MERGEWAVE_NATIVE:-}" ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci --target mergewave --parallel "$(nproc)" >/dev/null
  export MERGEWAVE_NATIVE="$PWD/build/ci/mergewave"
fi

(cd tests/web && npm ci --silent --no-audit --no-fund)
(cd tests/web && node --test page.test.mjs render_scale.test.mjs interface.test.mjs runner.test.mjs worker.test.mjs sound.test.mjs replays.test.mjs language.test.mjs keeping.test.mjs access.test.mjs text_cache.test.mjs)
