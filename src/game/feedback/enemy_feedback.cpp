/*
 * Watches one enemy by comparing its hit points with those of the frame before: a drop tints the
 * skin for a moment, and the first frame of dying sets off the sound, the burst and the gold text.
 * start() must run before the first look, since it takes the hit points and the skin colour that
 * later frames rely on.
 */
#include "game/feedback/enemy_feedback.h"

#include "engine/render_components.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/balance/match_rules.h"
#include "game/feedback/play_sound.h"

#include <string>

namespace mw {
namespace {

SpriteRenderer* skinOf(const EnemyController& enemy) {
  GameObject* const skin = enemy.enemySkin.get();
  return skin != nullptr ? skin->getComponent<SpriteRenderer>() : nullptr;
}

} // namespace

void EnemyFeedback::reflect(Reflection& r) {
  r.field("effects", effects, kPublic);
  r.field("killSound", killSound, kPublic);
}

void EnemyFeedback::start() {
  enemy_ = gameObject().getComponent<EnemyController>();
  if (const EnemyController* const enemy = enemy_.get()) {
    lastHitPoints_ = enemy->hitPoints();
    if (const SpriteRenderer* const skin = skinOf(*enemy)) {
      skinColor_ = skin->color;
    }
  }
}

void EnemyFeedback::lateUpdate() {
  const EnemyController* const enemy = enemy_.get();
  if (enemy == nullptr) {
    return;
  }
  if (enemy->isDying()) {
    // Dying can last many frames, but the death is shown in the first alone.
    if (!reported_) {
      reported_ = true;
      showDeath(*enemy);
    }
    return;
  }
  SpriteRenderer* const skin = skinOf(*enemy);
  const float hitPoints = enemy->hitPoints();
  const bool hit = hitPoints < lastHitPoints_;
  lastHitPoints_ = hitPoints;
  if (skin == nullptr) {
    return;
  }
  // The tint is worked out from the stored colour, so hits in quick succession restart the flash
  // without darkening the skin further. With reduced motion a hit falls through, and a flash
  // already begun still runs out below.
  if (hit && !world().preferences().reducedMotion) {
    flashLeft_ = kFlashSeconds;
    skin->color = tinted(skinColor_, kFlashTint);
    return;
  }
  if (flashLeft_ > 0) {
    flashLeft_ -= world().time().unscaledDeltaTime();
    if (flashLeft_ <= 0) {
      skin->color = skinColor_;
    }
  }
}

void EnemyFeedback::showDeath(const EnemyController& enemy) {
  playSound(killSound);
  EffectPool* const pool = effects.get();
  if (pool == nullptr) {
    return;
  }
  const Vec3 at = transform().position();
  const SpriteRenderer* const skin = skinOf(enemy);
  // A skin 1 unit wide gets a burst of 2.4.
  const float size = skin != nullptr ? skin->size.x * 2.4f : 2;
  pool->burst(at + Vec3{0, 0, -0.2f}, kBurstColor, size);
  // Enemies of the training before wave 1 pay nothing, and say nothing.
  const std::int32_t gold = goldForKill(enemy.WaveIndex);
  if (gold > 0) {
    pool->floatText(at + Vec3{0, 0.4f, -0.3f}, "+" + std::to_string(gold), kGoldColor);
  }
}

} // namespace mw
