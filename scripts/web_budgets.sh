#!/usr/bin/env bash
# Measures the web build against its budgets (download size, first frame, a busy frame) in
# headless chromium and prints the figures; exits 1 when one is missed. Whole matches, beside
# another build: scripts/web_match_budgets.sh.
#   --no-build   measure build/web/page as it is
#   --json FILE  also write the figures to FILE
CALLED_AS=web_budgets.sh exec "$(dirname "$0")/web_measure.sh" budgets.mjs "$@"
