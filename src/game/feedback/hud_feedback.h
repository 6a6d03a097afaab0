#pragma once

#include "engine/audio.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/feedback/effect_pool.h"
#include "game/feedback/haptic_pulses.h"
#include "game/match/game_controller.h"

namespace mw {

// What the match's turns look and sound like, read from the controller after each frame: an
// enemy through (the hit-point counter flashes, the base bursts), a wave's banner popping in,
// coins for an income or an energy sale, and the end of the match.
class HudFeedback final : public ComponentOf<HudFeedback> {
public:
  static constexpr std::string_view kTypeName = "HudFeedback";

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  ComponentRef<GameController> controller;
  ComponentRef<EffectPool> effects;
  // The last point of the road, where enemies get through.
  ObjectRef basePoint;
  ComponentRef<AudioSource> baseHitSound;
  ComponentRef<AudioSource> waveSound;
  ComponentRef<AudioSource> coinsSound;
  ComponentRef<AudioSource> gameOverSound;
  ComponentRef<HapticPulses> haptics;

  static constexpr float kCounterFlashSeconds = 0.6f;
  static constexpr float kBannerSeconds = 0.3f;
  static constexpr Color kHurtColor{255, 80, 70, 255};

private:
  struct Seen {
    std::int32_t hitPoints = 0;
    std::int32_t wave = 0;
    std::int32_t energy = 0;
    bool income = false;
    bool banner = false;
    bool over = false;
  };
  Seen look(const GameController& c) const;
  void enemyThrough(const GameController& c);
  void animate(const GameController& c, float dt, bool reducedMotion);

  Seen seen_;
  Color counterColor_;
  float counterFlash_ = 0;
  float banner_ = 0;
};

} // namespace mw
