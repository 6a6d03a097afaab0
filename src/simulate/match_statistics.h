#pragma once

#include "simulate/match_result.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// The 10th, 50th and 90th percentiles of some values, each the value at that nearest rank.
struct Spread {
  double p10 = 0;
  double median = 0;
  double p90 = 0;
};

Spread spreadOf(std::vector<double> values);

// How one strategy fared over its matches. The per-wave figures count the matches still
// standing as the wave began; entry 0 is wave 1, the last one the extra wave.
struct StrategySummary {
  std::string strategy;
  std::size_t matches = 0;
  Spread wave;
  double clearedShare = 0;
  Spread score;
  Spread gems;
  Spread kills;

  struct AtWave {
    double aliveShare = 0;
    Spread hitPoints;
    // Mean hit points lost from the start of the wave to the start of the next one (or to
    // the end of the match).
    double hitPointsLost = 0;
    Spread gold;
    Spread mana;
    Spread towerDamagePerSecond;
    std::array<double, kTowerTiers> meanTowersByTier{};
  };
  // As far as the furthest wave any match reached.
  std::vector<AtWave> waves;
};

// One summary per strategy, in the order of strategyNames().
std::vector<StrategySummary> summarise(const std::vector<MatchResult>& results);

} // namespace mw
