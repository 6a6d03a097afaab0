#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace mw {

class World;

// The chime of a record or an achievement, one in each scene. Nothing plays it yet: a change
// that adds achievements calls `playAchievementChime` (a script can `call AchievementChime.Play`).
class AchievementChime final : public ComponentOf<AchievementChime> {
public:
  static constexpr std::string_view kTypeName = "AchievementChime";

  void reflect(Reflection& r) override;
  void Play();

  ComponentRef<AudioSource> sound;
};

// Plays the scene's chime; a scene without one stays quiet.
void playAchievementChime(World& world);

} // namespace mw
