/*
 * Works out which slice of a command's work this process takes, either from an "I/N" text or from
 * the variables Slurm gives a job array's task. Both ways read numbers through one strict parser
 * in 64 bits and narrow them to 32 only after checking 1 <= index <= count <= `most`.
 */
#include "options/batch_shard.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace mw {
namespace {

// from_chars stops at the first character it cannot use, so the end check is what refuses "4x".
// "-3" does read as a number and is left to the callers' range checks.
std::optional<std::int64_t> wholeNumber(const std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

} // namespace

std::string slurmShard(const std::int32_t most, const EnvironmentLookup& env, Shard& shard) {
  // Asked before the loop, so that a run outside any array gets the sbatch advice.
  if (env("SLURM_ARRAY_TASK_ID") == nullptr) {
    return "--shard slurm: this is no task of a Slurm job array (SLURM_ARRAY_TASK_ID is not "
           "set); submit it with sbatch --array=1-N";
  }
  constexpr std::array<const char*, 4> names = {"SLURM_ARRAY_TASK_ID", "SLURM_ARRAY_TASK_MIN",
                                                "SLURM_ARRAY_TASK_MAX", "SLURM_ARRAY_TASK_COUNT"};
  std::array<std::optional<std::int64_t>, 4> values;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char* const text = env(names[i]);
    values[i] = text == nullptr ? std::nullopt : wholeNumber(text);
    if (!values[i]) {
      return std::string("--shard slurm: ") + names[i] +
             (text == nullptr ? " is not set"
                              : " is no whole number (\"" + std::string(text) + "\")");
    }
  }
  // Ids need not start at 1: in --array=5-8, task 6 has index 2 of count 4.
  const std::int64_t index = *values[0] - *values[1] + 1;
  const std::int64_t count = *values[2] - *values[1] + 1;
  // --array=1-7:2 runs 4 tasks while its ends span 7, so three slices would never run.
  if (*values[3] != count) {
    return "--shard slurm: the array's " + std::to_string(*values[3]) +
           " tasks do not number every id from " + std::to_string(*values[1]) + " to " +
           std::to_string(*values[2]) + " (a stepped or listed --array); give --array=1-N";
  }
  if (count < 1 || count > most || index < 1 || index > count) {
    return "--shard slurm: task " + std::to_string(*values[0]) + " of ids " +
           std::to_string(*values[1]) + " to " + std::to_string(*values[2]) +
           " is no slice of 1 to " + std::to_string(most);
  }
  // Written only here, so a refusal leaves the caller's `shard` as it was.
  shard = {static_cast<std::int32_t>(index), static_cast<std::int32_t>(count)};
  return "";
}

const char* processEnvironment(const char* const name) {
  return std::getenv(name);
}

std::optional<Shard> shardOf(const std::string& text, const std::int32_t most) {
  // A second slash falls into the count's text, so "1/2/3" is refused.
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> index = wholeNumber(std::string_view(text).substr(0, slash));
  const std::optional<std::int64_t> count = wholeNumber(std::string_view(text).substr(slash + 1));
  if (!index || !count || *count < 1 || *count > most || *index < 1 || *index > *count) {
    return std::nullopt;
  }
  return Shard{static_cast<std::int32_t>(*index), static_cast<std::int32_t>(*count)};
}

} // namespace mw
