/*
 * Moves a shot toward its target frame by frame and applies its damage on arrival. Seek sets the
 * target and `amount` the damage; both are needed for a useful shot. If the target is gone, the
 * shot destroys itself without damage.
 */
#include "game/towers/bullet.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/enemies/enemy_controller.h"

namespace mw {

void Bullet::reflect(Reflection& r) {
  r.field("target", target, kPrivate);
  r.field("speed", speed, kPrivate);
  r.field("amount", amount, kPublic);
  r.operationObject(
      "Seek", [this](const ObjectRef t) { Seek(t); }, kPublic);
  r.operation(
      "HitTarget", [this] { HitTarget(); }, kPrivate);
  r.operationObject(
      "Damage", [this](const ObjectRef t) { Damage(t); }, kPrivate);
}

void Bullet::Seek(const TransformRef _target) {
  target = _target;
}

void Bullet::update() {
  GameObject* const goal = target.get();
  if (goal == nullptr) {
    world().destroy(gameObject().ref());
    return;
  }
  // Unlike the range checks, the flight measures in all three coordinates.
  const Vec3 d = goal->transform().position() - transform().position();
  const float step = speed * world().time().deltaTime();
  // At speed 10 a frame of 0.02 seconds covers 0.2 units, and anything that close counts as hit.
  // This prevents overshooting and keeps a zero distance from reaching normalized().
  if (length(d) <= step) {
    HitTarget();
    return;
  }
  transform().translate(normalized(d) * step);
}

void Bullet::HitTarget() {
  Damage(target);
  world().destroy(gameObject().ref());
}

void Bullet::Damage(const TransformRef hit) {
  const GameObject* const body = hit.get();
  if (body == nullptr) {
    return;
  }
  // A target without this component takes no damage, though the shot is still used up.
  if (EnemyController* const enemy = body->getComponent<EnemyController>()) {
    enemy->TakeDmg(amount);
  }
}

} // namespace mw
