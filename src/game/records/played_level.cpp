/*
 * Reads the stored difficulty as a level and names it, both held to the range of the names here.
 */
#include "game/records/played_level.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/records/record_keys.h"

#include <algorithm>
#include <array>

namespace mw {
namespace {

constexpr std::string_view kDifficultyKey = "Settings.Difficulty";
constexpr std::array<std::string_view, record_key::kLevelCount> kLevelNames = {"Normal", "Hard",
                                                                               "Expert"};

} // namespace

// A key never written gives 0, Normal; a stored 7 gives 2, Expert.
std::int32_t playedLevel(World& world) {
  return std::clamp(world.store().getInt(kDifficultyKey), 0, record_key::kLevelCount - 1);
}

// Clamps for itself, as `level` can come from elsewhere.
std::string_view levelName(const std::int32_t level) {
  return kLevelNames[static_cast<std::size_t>(std::clamp(level, 0, record_key::kLevelCount - 1))];
}

} // namespace mw
