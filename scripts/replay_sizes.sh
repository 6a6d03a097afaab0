#!/usr/bin/env bash
# How large replays are: a person-like whole match beside the same session as a script (the
# reference), and the simulator's players over whole matches.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset ci >/dev/null
cmake --build --preset ci --target mergewave_replay_sizes --parallel "$(nproc)" >/dev/null
build/ci/mergewave_replay_sizes
