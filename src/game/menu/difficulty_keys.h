#pragma once

#include "game/balance/balance_levels.h"

#include <array>
#include <string_view>

// The best scores of each difficulty, kept apart from the game's own best scores ("MaxScore",
// "ExtraScore", the best of every match whatever its level), by the difficulty's index. A key
// never written reads 0: no best yet.
namespace mw::difficulty_key {

// Integers: the best score and best extra score of a finished match on that difficulty (a daily
// match counts for its day, not for Normal).
inline constexpr std::array<std::string_view, kDifficultyCount> kMaxScore = {
    "Difficulty.Normal.MaxScore", "Difficulty.Hard.MaxScore", "Difficulty.Expert.MaxScore"};
inline constexpr std::array<std::string_view, kDifficultyCount> kExtraScore = {
    "Difficulty.Normal.ExtraScore", "Difficulty.Hard.ExtraScore", "Difficulty.Expert.ExtraScore"};

} // namespace mw::difficulty_key
