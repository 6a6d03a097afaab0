#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mw {

struct ResumedKills {
  std::string exe;
  // The kill_after_sync library: then also one kill right after each commit of one match.
  std::optional<std::string> injector;
  // Kills at random moments, each of a match of its own.
  int kills = 0;
  std::uint64_t seed = 1;
  // Where the stores and their replays go; it must exist.
  std::string folder;
};

// Kills the desktop game with SIGKILL while a script plays a match in its window on a store that
// keeps replays, then goes on with the match where its replay ends (`mergewave --resume --script
// REST`, REST the script's lines after the replay's last frame). Every match must end as the
// same script played without the kill ends it: the same score, wave and gems in its replay, the
// same stored gems, best scores, records and achievements (paid once: a match killed after it
// paid is not gone on with), one replay that `mergewave verify` agrees with. Prints a row per
// way of killing and every check that failed; true when all held.
bool killAndResumeMatches(const ResumedKills& run);

} // namespace mw
