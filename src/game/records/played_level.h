#pragma once

#include <cstdint>
#include <string_view>

namespace mw {

class World;

// The level a match starting now is played at, 0 Normal, 1 Hard, 2 Expert, as the records
// count it. Until the game offers the levels this reads the choice where the settings will keep
// it, which nothing writes yet: every match is Normal.
std::int32_t playedLevel(World& world);

// "Normal", "Hard", "Expert".
std::string_view levelName(std::int32_t level);

} // namespace mw
