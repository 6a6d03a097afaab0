#pragma once

#include "simulate/match_result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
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

// The order the threads take the tasks in: the strategies whose matches run longest first,
// each strategy's seeds in turn, so that the last matches handed out are short ones and no
// thread waits long for the others at the end.
std::vector<std::size_t> handOutOrder(std::span<const MatchTask> tasks);

// Plays every task on up to `threads` threads, each thread taking the next match as soon as it
// has finished one, and returns the results in the tasks' order: which thread played which
// match changes nothing. The progress goes to `progress`. The strategies' matches take very
// different times (an idle player loses in a tenth of the time a builder plays), and the long
// ones come first, so the time left is reckoned match by match from what each strategy's matches
// took so far, and from their typical lengths for a strategy not yet seen.
std::vector<MatchResult> playMatches(const std::vector<MatchTask>& tasks, std::size_t threads,
                                     const MatchPoolParts& parts, std::ostream& progress);

} // namespace mw
