/*
 * Looks through the spawner's enemy list each frame for the last boss in it, and plays the
 * entrance sound when that is not the boss remembered from before. The clock that spaces the
 * sounds runs even in frames without a spawner or a list.
 */
#include "game/feedback/boss_entrance.h"

#include "engine/world.h"
#include "game/enemies/wave_spawner.h"
#include "game/feedback/play_sound.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mw {
namespace {

constexpr std::array<std::string_view, 4> kBossTags = {"Extra", "SuperEnemy1", "SuperEnemy2",
                                                       "SuperEnemy3"};

} // namespace

bool isBoss(const GameObject& enemy) {
  return std::find(kBossTags.begin(), kBossTags.end(), enemy.tag()) != kBossTags.end();
}

void BossEntrance::reflect(Reflection& r) {
  r.field("spawner", spawner, kPublic);
  r.field("sound", sound, kPublic);
}

void BossEntrance::lateUpdate() {
  sinceSounded_ += world().time().unscaledDeltaTime();
  const WaveSpawner* const s = spawner.get();
  if (s == nullptr || !s->enemyList) {
    return;
  }
  // Enemies join the list as they come: the last boss in it is the newest.
  const auto last = std::find_if(s->enemyList->rbegin(), s->enemyList->rend(),
                                 [](const ObjectRef& e) { return e && isBoss(*e.get()); });
  if (last == s->enemyList->rend() || last->id() == newest_) {
    return;
  }
  // Remembered even when the pause keeps it silent: a boss arriving 2 seconds after a sound does
  // not sound late once the 6 seconds are up.
  newest_ = last->id();
  if (sinceSounded_ >= kPauseSeconds) {
    playSound(sound);
    sinceSounded_ = 0;
  }
}

} // namespace mw
