#!/usr/bin/env bash
# Submits a job array of N tasks and its merge step, which waits for all of them however they
# end (afterany), and prints the two job ids.
#   scripts/slurm/submit.sh sweep N OUT [mergewave simulate options...]
#   scripts/slurm/submit.sh verify N OUT REPLAY...
# The merge's output goes to OUT/merge.out (the report's tables, or every replay's line) and
# OUT/merge.err, the tasks' to OUT/task-I.out and .err. Give sbatch options (a partition, an account) in SBATCH_* variables;
# $MERGEWAVE names the program the jobs run (default: mergewave on the PATH).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 3 ] || { [ "$1" != sweep ] && [ "$1" != verify ]; }; then
  echo "usage: $0 sweep|verify N OUT [options or replays...]" >&2
  exit 2
fi
kind=$1
tasks=$2
out=$(mkdir -p "$3" && cd "$3" && pwd)
shift 3
case $kind in
  sweep) task=simulate-task.sbatch merge=simulate-merge.sbatch ;;
  verify) task=verify-task.sbatch merge=verify-merge.sbatch ;;
esac
array=$(sbatch --parsable --array="1-$tasks" --output="$out/task-%a.out" \
  --error="$out/task-%a.err" "$here/$task" "$out" "$@")
array=${array%%;*}
merged=$(sbatch --parsable --dependency="afterany:$array" --output="$out/merge.out" \
  --error="$out/merge.err" "$here/$merge" "$out" "$tasks")
echo "$array ${merged%%;*}"
