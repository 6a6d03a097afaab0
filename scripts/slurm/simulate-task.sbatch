#!/usr/bin/env bash
# One task of a sweep's job array: its slice of the seeds, into OUT/task-I.
#   sbatch --array=1-N simulate-task.sbatch OUT [mergewave simulate options...]
# $MERGEWAVE names the program (default: mergewave on the PATH).
#SBATCH --job-name=mergewave-sweep
#SBATCH --cpus-per-task=1
set -euo pipefail
out=$1
shift
exec "${MERGEWAVE:-mergewave}" simulate --shard slurm --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --out "$out/task-$SLURM_ARRAY_TASK_ID" "$@"
