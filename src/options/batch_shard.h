#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mw {

// The I-th of N slices of a command's work, counted from 1.
struct Shard {
  std::int32_t index = 1;
  std::int32_t count = 1;
};

// An environment variable's value by name, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;
// The process's own environment.
const char* processEnvironment(const char* name);

// "I/N" with 1 <= I <= N <= `most`; nothing when the text is not that.
std::optional<Shard> shardOf(const std::string& text, std::int32_t most);

// The slice of this task of a Slurm job array (I = SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN
// + 1, N = SLURM_ARRAY_TASK_MAX - SLURM_ARRAY_TASK_MIN + 1), for --shard slurm. Returns "" and
// sets `shard`, or what is wrong: outside an array, or an array whose task ids are not one
// apart (SLURM_ARRAY_TASK_COUNT differs from N: a stepped or listed array).
std::string slurmShard(std::int32_t most, const EnvironmentLookup& env, Shard& shard);

} // namespace mw
