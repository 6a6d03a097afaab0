#pragma once

#include <cstdint>

namespace mw {

// The version of the game's rules: everything that decides how a match plays out from its
// inputs (the behaviours, their numbers, the scenes, the engine's frame). A replay plays only
// under the rules it was recorded with, so raise this with any change that makes a recorded
// match play differently; the determinism test's recorded match fails until it is raised and
// the match recorded again. A new build with the same rules plays every older replay.
inline constexpr std::uint32_t kRulesVersion = 2;

} // namespace mw
