/*
 * Plays a chime through its component's audio source, and lets callers without a reference find
 * that component by searching the live objects.
 */
#include "game/feedback/achievement_chime.h"

#include "engine/world.h"
#include "game/feedback/play_sound.h"

namespace mw {

void AchievementChime::reflect(Reflection& r) {
  r.field("sound", sound, kPublic);
  r.operation(
      "Play", [this] { Play(); }, kPublic);
}

void AchievementChime::Play() {
  playSound(sound);
}

void playAchievementChime(World& world) {
  for (GameObject* const o : world.liveObjects()) {
    if (AchievementChime* const chime = o->getComponent<AchievementChime>()) {
      chime->Play();
      // Stops at the first one found, so two never sound together.
      return;
    }
  }
}

} // namespace mw
