#pragma once

#include "engine/audio.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/enemies/enemy_controller.h"
#include "game/feedback/effect_pool.h"

namespace mw {

// What a player sees of an enemy's fight, on every enemy: its skin flashes when a hit lands,
// and where it dies a burst goes off with the gold it paid rising above it. It watches after
// the frame's updates, so it shows each hit in the frame the hit landed.
class EnemyFeedback final : public ComponentOf<EnemyFeedback> {
public:
  static constexpr std::string_view kTypeName = "EnemyFeedback";

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  ComponentRef<EffectPool> effects;
  // Played where the enemy dies.
  ComponentRef<AudioSource> killSound;

  static constexpr float kFlashSeconds = 0.1f;
  static constexpr Color kFlashTint{255, 120, 120, 255};
  static constexpr Color kBurstColor{255, 200, 80, 255};
  static constexpr Color kGoldColor{255, 206, 40, 255};

private:
  void showDeath(const EnemyController& enemy);

  ComponentRef<EnemyController> enemy_;
  float lastHitPoints_ = 0;
  float flashLeft_ = 0;
  Color skinColor_;
  bool reported_ = false;
};

} // namespace mw
