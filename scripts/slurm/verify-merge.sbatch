#!/usr/bin/env bash
# A verification's merge step, after all N tasks (also after one whose replay disagreed): every
# task's lines in the files' order, and the worst exit status of them all.
#   sbatch --dependency=afterany:JOB verify-merge.sbatch OUT N
#SBATCH --job-name=mergewave-verify-merge
set -euo pipefail
out=$1
tasks=$2
folders=()
for ((i = 1; i <= tasks; i++)); do
  folders+=("$out/task-$i")
done
exec "${MERGEWAVE:-mergewave}" verify --merge "${folders[@]}"
