#pragma once

#include "game_api/balance_levers.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mw {

// The difficulty levels a player chooses from, in the order of the menu's choice and of the
// stored setting (0 Normal, 1 Hard, 2 Expert).
enum class Difficulty : std::int32_t { Normal = 0, Hard = 1, Expert = 2 };
inline constexpr std::size_t kDifficultyCount = 3;

// A difficulty's named set of lever values: Normal changes none; Hard and Expert change a few
// numbers and nothing else, so every rule of the match plays as it does on Normal. Their
// values were tuned with the simulator (README, The balance simulator).
const BalanceLevel& difficultyLevel(Difficulty difficulty);
// The named sets of lever values this build knows: the difficulties, in their order. A replay
// played with one of them verifies as one of Normal does; any other set of changed levers
// could make any score.
std::vector<BalanceLevel> knownBalanceLevels();

// "Hard", "hard" or "HARD": the difficulty of that name.
std::optional<Difficulty> difficultyNamed(std::string_view name);
// The difficulty whose levers are exactly these.
std::optional<Difficulty> difficultyOf(const LeverValues& changed);
// A stored choice read as a difficulty: anything but 1 and 2 is Normal.
Difficulty difficultyChosen(std::int32_t stored);

// The gems a match on `difficulty` pays beyond the `gems` every match earns by its score: half
// as many again on Hard, as many again on Expert, none on Normal.
std::int32_t bonusGems(Difficulty difficulty, std::int32_t gems);

} // namespace mw
