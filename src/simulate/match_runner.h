#pragma once

#include "simulate/match_result.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace mw {

class SceneCatalog;

inline constexpr float kSimulatedFrame = 1.0f / 60.0f;
// A player looks at the screen every this many frames: 20 times a second.
inline constexpr std::int32_t kFramesPerLook = 3;

// Plays one match of the named strategy on a headless world of its own, seeded with `seed`,
// from the match scene of `scenes` to its end. The same arguments give the same result on
// every run and every thread. `warnings` hears of a store that cannot be opened. With a folder
// for replays, the match is kept there as STRATEGY-SEED.mwreplay, recorded as it is played
// (STRATEGY-SEED-LEVER=VALUE-....mwreplay with levers). `levers` are played with and given
// back in the result; those that differ from Normal are lent to the match's world.
MatchResult playMatch(std::string_view strategy, std::uint64_t seed, const MatchSettings& settings,
                      const SceneCatalog& scenes, std::ostream& warnings,
                      const std::string* replayFolder = nullptr, const LeverValues& levers = {});

} // namespace mw
