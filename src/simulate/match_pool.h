#pragma once

#include "simulate/match_result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class SceneCatalog;

struct MatchTask {
  std::string_view strategy;
  std::uint64_t seed;
};

// The order the threads take the tasks in: the strategies whose matches run longest first,
// each strategy's seeds in turn, so that the last matches handed out are short ones and no
// thread waits long for the others at the end.
std::vector<std::size_t> handOutOrder(std::span<const MatchTask> tasks);

// Plays every task with playMatch on up to `jobs` threads, each thread taking the next match
// as soon as it has finished one, and returns the results in the tasks' order: which thread
// played which match changes nothing. `progress` is called on the calling thread with the
// matches done, a few times a second and as soon as the last one ends.
std::vector<MatchResult> playMatches(std::span<const MatchTask> tasks, std::int32_t jobs,
                                     const MatchSettings& settings, const SceneCatalog& scenes,
                                     std::ostream& warnings, const std::string* replayFolder,
                                     const std::function<void(std::size_t done)>& progress);

} // namespace mw
