#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mw {

// Six tiers of five variants each.
inline constexpr std::size_t kTowerRows = 30;
inline constexpr std::size_t kSellTiers = 6;

// The variants of every tier, in the order of the tier arrays.
inline constexpr std::array<std::string_view, 5> kTowerKinds = {"Tank", "Turrel", "BigGun", "Laser",
                                                                "MG"};

inline constexpr std::int32_t kAllTowerKinds = (1 << kTowerKinds.size()) - 1;

// One tower definition's numbers.
struct TowerNumbers {
  float range;
  float delay;
  float minDamage;
  float maxDamage;
};

// Every number the match plays by, side by side; a default Balance is the Normal set. Each is
// a lever (lever_table.h) that the simulator, a replay or a later difficulty level may change
// for a match, and each keeps its type and its place in the formulas that use it.
struct Balance {
  // The round clock, in seconds of game time: training, the first wave interval and how it
  // grows, the income countdown and interval and how that grows.
  float trainingSeconds = 5;
  float waveSeconds = 45;
  float waveIntervalRise = 2;
  float waveIntervalCap = 65;
  float firstIncomeSeconds = 20;
  float incomeSeconds = 45;
  float incomeIntervalRise = 2;
  float incomeIntervalCap = 65;

  // Money: gold, hit points and mana a match starts with, income and what it grows by.
  std::int32_t startGold = 680;
  std::int32_t hitPoints = 30;
  std::int32_t goldIncome = 170;
  std::int32_t incomeRise = 10;
  std::int32_t startMana = 200;
  std::int32_t waveMana = 200;
  std::int32_t killScore = 4;

  // Prices.
  std::int32_t tower1Cost = 170;
  std::int32_t tower2Cost = 1550;
  std::int32_t generatorCost = 100;
  // An energy coin's price is drawn from [low, low + spread) plus the wave number.
  std::int32_t energyPriceLow = 60;
  std::int32_t energyPriceSpread = 60;
  // The gold each buy button needs and takes, and its cooldown.
  std::array<std::int32_t, 3> buyButtonGold{25, 50, 100};
  float buyCooldown = 250;
  std::int32_t saleBonusStep = 15;
  float attackBonusStep = 20;

  // Waves: the first wave's size and health, the sizes after it (wave number plus the offset),
  // and the percent by which health rises at the start of waves 2 to 4, of wave 5, of every
  // later fifth wave and of every other wave from 6 on.
  std::int32_t firstWaveEnemies = 20;
  std::int32_t waveSizeOffset = 14;
  float enemyHealth = 180;
  float healthRiseEarly = 40;
  float healthRiseWave5 = 80;
  float healthRiseFifth = 40;
  float healthRiseOther = 10;
  float firstSpawnSeconds = 1.8f;
  float spawnSeconds = 1;
  // Percent by which each boss of the extra wave outgrows the one before.
  float bossGrowth = 5;
  float enemySpeed = 1.8f;
  std::int32_t escapeDamage = 1;

  // The three special enemies that the buy buttons call.
  std::array<float, 3> superHitPoints{5000, 20000, 80000};
  std::array<std::int32_t, 3> superMana{200, 400, 800};
  std::int32_t superEscapeDamage = 5;

  // Generators: wave starts they last, and the seconds of their working cycle.
  std::int32_t generatorLife = 2;
  float generatorCycleSeconds = 40;

  // The tower kinds that placing and merging draw from, a bit each in the order of
  // kTowerKinds (1 Tank, 2 Turrel, 4 BigGun, 8 Laser, 16 MG); all of them draw as they always
  // have, any fewer only in the matches that ask for them.
  std::int32_t towerKindMask = kAllTowerKinds;

  // Tower definitions, row 5 * (tier - 1) + variant, the variants Tank, Turrel, BigGun, Laser
  // and MG. Tier 1 is balanced by what a tower deals to one enemy walking past a cell beside
  // the road (1.5 units off its centre line): the short-range kinds fire faster so that no
  // kind is a dud. Each tier deals 2.6 times the damage per shot and reaches 8% further.
  // Measured with the scripted player in tests/scripts.
  std::array<TowerNumbers, kTowerRows> towers{{
      {2.60f, 1.00f, 90, 120},      {2.20f, 0.40f, 45, 54},       {3.60f, 2.50f, 150, 195},
      {3.00f, 0.50f, 39, 51},       {2.00f, 0.15f, 19, 24},       {2.81f, 1.00f, 234, 312},
      {2.38f, 0.40f, 117, 140},     {3.89f, 2.50f, 390, 507},     {3.24f, 0.50f, 101, 133},
      {2.16f, 0.15f, 49, 62},       {3.03f, 1.00f, 608, 811},     {2.57f, 0.40f, 304, 365},
      {4.20f, 2.50f, 1014, 1318},   {3.50f, 0.50f, 264, 345},     {2.33f, 0.15f, 128, 162},
      {3.28f, 1.00f, 1582, 2109},   {2.77f, 0.40f, 791, 949},     {4.53f, 2.50f, 2636, 3427},
      {3.78f, 0.50f, 685, 896},     {2.52f, 0.15f, 334, 422},     {3.54f, 1.00f, 4113, 5484},
      {2.99f, 0.40f, 2056, 2468},   {4.90f, 2.50f, 6855, 8911},   {4.08f, 0.50f, 1782, 2331},
      {2.72f, 0.15f, 868, 1097},    {3.82f, 1.00f, 10693, 14258}, {3.23f, 0.40f, 5347, 6416},
      {5.29f, 2.50f, 17822, 23169}, {4.41f, 0.50f, 4634, 6060},   {2.94f, 0.15f, 2257, 2852},
  }};
  // A tower's sell price by tier, which is also the tower key by which the tower menu knows
  // the tier to merge into; the top tier's is outside the merge table.
  std::array<std::int32_t, kSellTiers> sellPrices{68, 204, 340, 620, 1240, 2480};

  const TowerNumbers& tower(const int tier, const int variant) const {
    return towers[static_cast<std::size_t>(tier - 1) * kTowerKinds.size() +
                  static_cast<std::size_t>(variant)];
  }
};

// The kinds a tower is drawn from in a match of `kindMask`, in the order of kTowerKinds; all of
// them for a mask that holds none (no lever allows one).
inline std::vector<std::size_t> drawnTowerKinds(const std::int32_t kindMask) {
  std::vector<std::size_t> kinds;
  for (std::size_t kind = 0; kind < kTowerKinds.size(); ++kind) {
    if ((kindMask & (1 << kind)) != 0) {
      kinds.push_back(kind);
    }
  }
  if (kinds.empty()) {
    return drawnTowerKinds(kAllTowerKinds);
  }
  return kinds;
}

} // namespace mw
