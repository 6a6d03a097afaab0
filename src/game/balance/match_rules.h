#pragma once

#include "engine/int32_math.h"
#include "game/balance/balance.h"

#include <cstdint>

namespace mw {

// The arithmetic of a match, apart from the behaviours that apply it.

inline constexpr std::int32_t kLastRegularWave = 30;
inline constexpr std::int32_t kExtraWave = 31;

// Gold for one kill in wave `lvl`: 1 in waves 1 and 2, 2 in waves 3 and 4, ... 16 in the extra
// wave.
constexpr std::int32_t goldForKill(const std::int32_t lvl) {
  return wrapAdd(lvl, 1) / 2;
}

// Percent by which enemy health rises at the start of wave `wave` (2 and later).
constexpr float healthRisePercent(const std::int32_t wave, const Balance& balance = Balance{}) {
  if (wave >= 2 && wave <= 4) {
    return balance.healthRiseEarly;
  }
  if (wave == 5) {
    return balance.healthRiseWave5;
  }
  if (wave % 5 == 0) {
    return balance.healthRiseFifth;
  }
  return balance.healthRiseOther;
}

// Single precision, in this order: divide, multiply, add.
inline float raisedEnemyHealth(const float health, const std::int32_t wave,
                               const Balance& balance = Balance{}) {
  const float onePercent = health / 100.0f;
  const float rise = onePercent * healthRisePercent(wave, balance);
  return health + rise;
}

// Wave and income intervals grow by two seconds until they reach the cap.
constexpr float grownInterval(const float interval, const float rise = Balance{}.waveIntervalRise,
                              const float cap = Balance{}.waveIntervalCap) {
  return interval < cap ? interval + rise : interval;
}

} // namespace mw
