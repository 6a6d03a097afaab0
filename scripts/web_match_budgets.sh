#!/usr/bin/env bash
# Measures the web build over whole matches on a phone's canvas (tests/web/match_budgets.mjs:
# a busy match for five minutes at 1x and 4x CPU, the sensible player's whole match, the first
# frame), beside a reference build measured in the same run, and exits 1 when a budget is
# missed.
#   --no-build           measure build/web/page as it is
#   --reference FOLDER   the reference: another build's page
#   --reference-at REV   the reference: the page built at git revision REV (in a worktree of
#                        its own under build/, kept for the next run)
#   anything else goes to match_budgets.mjs (--minutes N, --only ..., --throttling ..., --json FILE)
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
reference=()
args=()
while [ $# -gt 0 ]; do
  case "$1" in
  --no-build) build=0 ;;
  --reference)
    reference=(--reference "$(realpath "${2:?--reference needs a FOLDER}")")
    shift
    ;;
  --reference-at)
    rev="${2:?--reference-at needs a revision}"
    tree="$PWD/build/reference-$(git rev-parse --short "$rev")"
    if [ ! -d "$tree" ]; then
      git worktree add --detach "$tree" "$rev" >/dev/null
    fi
    # Builds of before the presets had a script of their own that put the page in build/web.
    if grep -q '"name": "web"' "$tree/CMakePresets.json"; then
      (cd "$tree" && cmake --preset web >/dev/null && cmake --build --preset web >/dev/null)
      reference=(--reference "$tree/build/web/page")
    else
      (cd "$tree" && ./scripts/web.sh --build-only >/dev/null)
      reference=(--reference "$tree/build/web")
    fi
    shift
    ;;
  --json)
    args+=(--json "$(realpath -m "${2:?--json needs a FILE}")")
    shift
    ;;
  *) args+=("$1") ;;
  esac
  shift
done

if [ "$build" -eq 1 ]; then
  ./scripts/web.sh --build-only
fi
(cd tests/web && npm ci --silent --no-audit --no-fund)
node tests/web/match_budgets.mjs "${reference[@]}" "${args[@]}"
