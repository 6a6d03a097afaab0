#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace mw {

class WaveSpawner;

// Whether an enemy is a boss: one the player bought onto the road, or the extra wave's.
bool isBoss(const GameObject& enemy);

// A boss coming onto the road sounds its entrance. The extra wave sends one every second, so
// the sound comes again only after a pause.
class BossEntrance final : public ComponentOf<BossEntrance> {
public:
  static constexpr std::string_view kTypeName = "BossEntrance";
  static constexpr float kPauseSeconds = 6;

  void reflect(Reflection& r) override;
  void lateUpdate() override;

  ComponentRef<WaveSpawner> spawner;
  ComponentRef<AudioSource> sound;

private:
  ObjectId newest_;
  float sinceSounded_ = kPauseSeconds;
};

} // namespace mw
