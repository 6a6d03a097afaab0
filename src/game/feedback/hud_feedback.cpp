/*
 * Turns changes in the match into sounds, pulses and a burst by comparing a snapshot of the
 * controller with the one from the frame before. start takes the first snapshot, so what already
 * stands then sets nothing off. After comparing, lateUpdate has animate run down two timers, which
 * may have been started that same frame.
 */
#include "game/feedback/hud_feedback.h"

#include "engine/transform.h"
#include "engine/world.h"
#include "game/feedback/play_sound.h"

#include <cmath>

namespace mw {
namespace {

constexpr float kCounterPulse = 0.35f;
constexpr float kBannerGrowth = 0.3f;
constexpr float kBaseBurstSize = 2.6f;
constexpr Color kBaseBurstColor{255, 90, 60, 255};
// Pulses in steps, so that the counter is drawn from a few cached pictures.
constexpr float kSteps = 6;

// Rounds up, so the result reaches 0 only when the share does: 0.55 gives ceil(3.3) / 6, about
// 0.67.
float stepped(const float share) {
  return std::ceil(share * kSteps) / kSteps;
}

void scaleObject(GameObject* const object, const float scale) {
  if (object != nullptr) {
    object->transform().setLocalScale({scale, scale, 1});
  }
}

} // namespace

void HudFeedback::reflect(Reflection& r) {
  r.field("controller", controller, kPublic);
  r.field("effects", effects, kPublic);
  r.field("basePoint", basePoint, kPublic);
  r.field("baseHitSound", baseHitSound, kPublic);
  r.field("waveSound", waveSound, kPublic);
  r.field("coinsSound", coinsSound, kPublic);
  r.field("gameOverSound", gameOverSound, kPublic);
  r.field("haptics", haptics, kPublic);
}

HudFeedback::Seen HudFeedback::look(const GameController& c) const {
  const auto shown = [](const ObjectRef& object) {
    const GameObject* const o = object.get();
    return o != nullptr && o->activeSelf();
  };
  // These fill Seen by position, so their order must follow its fields. A missing object counts as
  // not shown.
  return {c.playerHitPoints(),  c.WaveIndex,         c.energyCoins(),
          shown(c._IncomeText), shown(c._RoundText), shown(c.EndPopUp)};
}

void HudFeedback::start() {
  if (const GameController* const c = controller.get()) {
    seen_ = look(*c);
    // Read before a flash can tint the counter, or animate would put back the hurt colour.
    if (const Label* const counter = c->playerHpText.get()) {
      counterColor_ = counter->color;
    }
  }
}

void HudFeedback::lateUpdate() {
  const GameController* const c = controller.get();
  if (c == nullptr) {
    return;
  }
  const Seen now = look(*c);
  if (now.hitPoints < seen_.hitPoints) {
    enemyThrough(*c);
  }
  if (now.wave > seen_.wave) {
    playSound(waveSound);
  }
  if (now.banner && !seen_.banner) {
    banner_ = kBannerSeconds;
  }
  if ((now.income && !seen_.income) || now.energy < seen_.energy) {
    playSound(coinsSound);
  }
  if (now.over && !seen_.over) {
    playSound(gameOverSound);
  }
  seen_ = now;
  // Unscaled time lets the pulses run out even while the match's time is stopped.
  animate(*c, world().time().unscaledDeltaTime(), world().preferences().reducedMotion);
}

void HudFeedback::enemyThrough(const GameController& c) {
  playSound(baseHitSound);
  if (HapticPulses* const buzz = haptics.get()) {
    buzz->pulse();
  }
  // A further hit during a flash starts the time over; counterColor_ is left alone, so the usual
  // colour is not lost.
  counterFlash_ = kCounterFlashSeconds;
  if (Label* const counter = c.playerHpText.get()) {
    counter->color = kHurtColor;
  }
  EffectPool* const pool = effects.get();
  const GameObject* const base = basePoint.get();
  if (pool != nullptr && base != nullptr) {
    pool->burst(base->transform().position() + Vec3{0, 0, -0.5f}, kBaseBurstColor, kBaseBurstSize);
  }
}

void HudFeedback::animate(const GameController& c, const float dt, const bool reducedMotion) {
  if (counterFlash_ > 0) {
    counterFlash_ -= dt;
    Label* const counter = c.playerHpText.get();
    GameObject* const counterObject = counter != nullptr ? &counter->gameObject() : nullptr;
    // With 0.35 s of 0.6 left the share is 0.58, stepped to 0.67, and the scale is 1.23. The clamp
    // brings the last frame's scale to 1. Reduced motion holds the scale but keeps the colour
    // change.
    const float left = std::max(counterFlash_, 0.0f) / kCounterFlashSeconds;
    scaleObject(counterObject, reducedMotion ? 1 : 1 + kCounterPulse * stepped(left));
    if (counterFlash_ <= 0 && counter != nullptr) {
      counter->color = counterColor_;
    }
  }
  if (banner_ > 0) {
    banner_ -= dt;
    const float left = std::max(banner_, 0.0f) / kBannerSeconds;
    scaleObject(c._RoundText.get(), reducedMotion ? 1 : 1 + kBannerGrowth * stepped(left));
  }
}

} // namespace mw
