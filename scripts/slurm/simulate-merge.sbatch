#!/usr/bin/env bash
# A sweep's merge step, after all N tasks: their report as one run would give it, in OUT/merged.
# A task that failed leaves no results, and the merge says which.
#   sbatch --dependency=afterany:JOB simulate-merge.sbatch OUT N
#SBATCH --job-name=mergewave-sweep-merge
set -euo pipefail
out=$1
tasks=$2
folders=()
for ((i = 1; i <= tasks; i++)); do
  folders+=("$out/task-$i")
done
exec "${MERGEWAVE:-mergewave}" simulate --merge "${folders[@]}" --out "$out/merged"
