#pragma once

#include "game_api/balance_levers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mw {

inline constexpr std::size_t kTowerTiers = 6;

// How long a match is played: until game over, or until the wave after `lastWave` begins. When
// that is the extra wave, it is played for `extraSeconds` and then left through the pause
// menu, which banks the match's gems as game over would.
struct MatchSettings {
  std::int32_t lastWave = 30;
  std::int32_t extraSeconds = 300;

  friend bool operator==(const MatchSettings&, const MatchSettings&) = default;
};

// Where a match stood as a wave began.
struct WaveSample {
  std::int32_t hitPoints = 0;
  std::int32_t gold = 0;
  std::int32_t mana = 0;
  std::int32_t energy = 0;
  // Every tower's mean damage per shot over its shot interval, summed.
  float towerDamagePerSecond = 0;
  std::array<std::int32_t, kTowerTiers> towersByTier{};

  friend bool operator==(const WaveSample&, const WaveSample&) = default;
};

struct MatchResult {
  std::string strategy;
  std::uint64_t seed = 0;
  MatchSettings settings;
  // The levers it was played with, as the columns of results.csv have them: none for a run of
  // Normal.
  LeverValues levers;
  // The wave under way when the match ended (31: the extra wave).
  std::int32_t wave = 0;
  bool lost = false;
  // Still standing when the wave after the last one began.
  bool cleared = false;
  std::int32_t score = 0;
  std::int32_t extraScore = 0;
  std::int32_t kills = 0;
  std::int32_t gems = 0;
  std::int32_t hitPoints = 0;
  // Frames of 1/60 s the match ran.
  std::int32_t frames = 0;
  // One for every wave begun, from wave 1.
  std::vector<WaveSample> waves;

  friend bool operator==(const MatchResult&, const MatchResult&) = default;
};

} // namespace mw
