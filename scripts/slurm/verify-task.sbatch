#!/usr/bin/env bash
# One task of a verification's job array: its slice of the replays (sorted by path), kept in
# OUT/task-I for the merge step.
#   sbatch --array=1-N verify-task.sbatch OUT FILE...
#SBATCH --job-name=mergewave-verify
#SBATCH --cpus-per-task=1
set -euo pipefail
out=$1
shift
exec "${MERGEWAVE:-mergewave}" verify --shard slurm --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --out "$out/task-$SLURM_ARRAY_TASK_ID" "$@"
