#pragma once

#include "simulate/match_result.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

namespace mw {

struct MatchTask {
  std::string_view strategy;
  std::uint64_t seed;
  // Which of the run's combinations of lever values it plays.
  std::size_t setting = 0;
};

// What a run of matches takes from outside: how a match is played, and the time.
struct MatchPoolParts {
  std::function<MatchResult(const MatchTask&)> play;
  // Seconds since any fixed moment; read from every thread.
  std::function<double()> clock;
};

// Plays every task on `threads` threads and returns the results in the tasks' order, with the
// progress shown on `progress`. The strategies' matches take very different times (an idle
// player loses in a tenth of the time a builder plays), so the tasks are played mixed, one
// strategy after the other: the matches done are then a fair sample of those left, and the
// time left that the progress bar gives from their rate is sound from the first rounds on.
std::vector<MatchResult> playMatches(const std::vector<MatchTask>& tasks, std::size_t threads,
                                     const MatchPoolParts& parts, std::ostream& progress);

// The order in which playMatches plays `tasks`: round by round, a task of each strategy in
// the order the strategies first appear, each strategy's tasks in their own order.
std::vector<std::size_t> mixedOrder(const std::vector<MatchTask>& tasks);

} // namespace mw
