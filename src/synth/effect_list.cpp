/*
 * Holds the fixed table that ties each clip name to the function that makes it, its rate and its
 * longest length, and turns a finished Signal into 16-bit samples. The table has static storage,
 * so the span handed out stays valid while the program runs.
 */
#include "synth/effect_list.h"

#include "synth/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {
namespace {

// Effects heard during play stay under 0.6 s; the announcements may take longer.
constexpr std::array kEffects = {
    Effect{"click", click, kEffectRate, 0.6},
    Effect{"s_Tank", tank, kEffectRate, 0.6},
    Effect{"s_Turrel", turret, kEffectRate, 0.6},
    Effect{"s_BigGun", bigGun, kEffectRate, 0.6},
    Effect{"s_Laser", laser, kEffectRate, 0.6},
    Effect{"s_MG", machineGun, kEffectRate, 0.6},
    Effect{"kill", kill, kEffectRate, 0.6},
    Effect{"coins", coins, kEffectRate, 0.6},
    Effect{"merge", merge, kEffectRate, 0.6},
    Effect{"refused", refused, kEffectRate, 0.6},
    Effect{"base_hit", baseHit, kEffectRate, 0.6},
    Effect{"wave_start", waveStart, kAnnouncementRate, 2.0},
    Effect{"game_over", gameOver, kAnnouncementRate, 2.0},
    Effect{"merge_rise", mergeRise, kEffectRate, 0.6},
    Effect{"boss", bossEntry, kAnnouncementRate, 2.0},
    Effect{"achievement", achievement, kEffectRate, 1.2},
    Effect{"new_record", newRecord, kEffectRate, 2.6},
};

} // namespace

std::span<const Effect> effectList() {
  return kEffects;
}

std::vector<std::int16_t> sixteenBits(const Signal& s) {
  std::vector<std::int16_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The clamp comes first, since a larger value would not fit 16 bits. Full scale is 32767 both
    // ways, so -1.0 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
  }
  return pcm;
}

} // namespace synth
