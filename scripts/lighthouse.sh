#!/usr/bin/env bash
# Builds the web version and runs Lighthouse on it (mobile and desktop) in Debian's chromium,
# served with gzip; prints the scores. Exits 1 when a goal is missed.
#   --no-build   measure build/web/page as it is
#   --json FILE  also write the figures to FILE
CALLED_AS=lighthouse.sh exec "$(dirname "$0")/web_measure.sh" lighthouse.mjs "$@"
