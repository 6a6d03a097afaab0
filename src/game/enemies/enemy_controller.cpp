/*
 * Carries an enemy from its spawn to its death or escape. On start it finds the match controller,
 * settles its hit points and takes the first path point as target; each frame it then grows, walks
 * towards that target and moves on to the next point on arrival. Running out of points hurts the
 * player and destroys the enemy without a reward, while damage that empties it goes through die,
 * which pays out. What differs between kinds comes from a small table looked up by the object's
 * tag.
 */
#include "game/enemies/enemy_controller.h"

#include "engine/int32_math.h"
#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/enemies/waypoints_controller.h"
#include "game/match/game_controller.h"

#include <optional>

namespace mw {

namespace {

constexpr float kArrivalDistance = 0.05f;
constexpr float kGrowthRate = 10;
constexpr Vec3 kStartScale{0.2f, 0.2f, 1};

struct EnemyKind {
  std::string_view tag;
  // Which of the special enemies' numbers it takes; none for the others.
  std::optional<std::size_t> special;
  bool hurts;
};

// Bosses are tagged "Extra" and start like regular enemies with the spawner's hit points;
// they hurt nobody at the end of the path and pay no mana.
constexpr std::array<EnemyKind, 5> kKinds = {{{"Enemy", std::nullopt, true},
                                              {"SuperEnemy1", 0, true},
                                              {"SuperEnemy2", 1, true},
                                              {"SuperEnemy3", 2, true},
                                              {"Extra", std::nullopt, false}}};

std::int32_t escapeDamage(const EnemyKind& kind, const Balance& balance) {
  if (!kind.hurts) {
    return 0;
  }
  // Asks whether the optional holds a number, not what the number is, so SuperEnemy1 with its
  // index 0 still counts as special.
  return kind.special ? balance.superEscapeDamage : balance.escapeDamage;
}

// Null means the tag is not in the table, and callers have to handle it. Otherwise the pointer
// leads into a constant table and stays valid.
const EnemyKind* kindOf(const std::string& tag) {
  for (const EnemyKind& kind : kKinds) {
    if (kind.tag == tag) {
      return &kind;
    }
  }
  return nullptr;
}

} // namespace

void EnemyController::reflect(Reflection& r) {
  r.field("speedEnemy", speedEnemy, kPrivate);
  r.field("target", target, kPrivate);
  r.field("wavepointIndex", wavepointIndex, kPrivate);
  r.field("enemyHp", enemyHp, kPublic);
  r.field("hp", hp, kPrivate);
  r.field("gameController", gameController, kPrivate);
  r.field("enemySkin", enemySkin, kPublic);
  r.field("WaveIndex", WaveIndex, kPublic);
  r.field("healthBar", healthBar, kPublic);
  r.field("hpTextBar", hpTextBar, kPublic);
  r.operationFloat(
      "TakeDmg", [this](const float v) { TakeDmg(v); }, kPublic);
  r.operation(
      "GetNextWaypoint", [this] { GetNextWaypoint(); }, kPrivate);
  r.operation(
      "DamagePlayer", [this] { DamagePlayer(); }, kPrivate);
}

void EnemyController::start() {
  const ObjectRef controllerObject = world().findWithTag("GameController");
  gameController = controllerObject ? controllerObject->getComponent<GameController>() : nullptr;
  if (!gameController) {
    return;
  }
  // Copied once, so an enemy that outlives its wave still pays the gold of the wave it started in.
  WaveIndex = gameController->WaveIndex;
  if (const EnemyKind* kind = kindOf(gameObject().tag())) {
    if (kind->special) {
      enemyHp = gameController->balance().superHitPoints[*kind->special];
    }
    // The spawner's value has to be in enemyHp before this copy, as later writes change only the
    // bar's full mark. For a special enemy the balance has just replaced it.
    hp = enemyHp;
    const ObjectList& path = WaypointsController::waypoints(world());
    if (path->empty()) {
      return;
    }
    target = (*path)[0];
    transform().setLocalScale(kStartScale);
  }
  setText(hpTextBar, displayRound(hp));
}

void EnemyController::update() {
  Transform& body = transform();
  const float dt = world().time().deltaTime();
  // Closes a share of the remaining gap, so growth slows as it nears full size: with a frame of
  // 0.02 s the share is 0.2, and a width of 0.2 becomes 0.36, then 0.488.
  body.setLocalScale(lerp(body.localScale(), Vec3{1, 1, 1}, dt * kGrowthRate));
  if (!target) {
    return;
  }
  const Vec3 goal = target->transform().position();
  const Vec3 here = body.position();
  const Vec3 direction = normalized(Vec3{goal.x - here.x, goal.y - here.y, 0});
  body.translate(direction * speedEnemy * dt);
  if (distance2d(body.position(), goal) <= kArrivalDistance) {
    GetNextWaypoint();
  }
  const Vec3 moved = body.position();
  body.setPosition({snapTwoDecimals(moved.x), snapTwoDecimals(moved.y), moved.z});
}

void EnemyController::GetNextWaypoint() {
  const ObjectList& path = WaypointsController::waypoints(world());
  const auto last = static_cast<std::int32_t>(path->size()) - 1;
  // With five points last is 4, so arriving with index 4 ends the walk. An empty path gives last =
  // -1, and index 0 ends here too instead of reading a point that does not exist.
  if (wavepointIndex >= last) {
    DamagePlayer();
    world().destroy(gameObject().ref());
    return;
  }
  ++wavepointIndex;
  // No point comes before the first: an index a script set below it finds none, and the
  // enemy walks on to the target it has.
  if (wavepointIndex < 0) {
    return;
  }
  target = (*path)[static_cast<std::size_t>(wavepointIndex)];
  if (!target || !enemySkin) {
    return;
  }
  // Only the skin is mirrored, never the body, so each turn starts from an unflipped scale and the
  // health display is not flipped by it.
  Vec3 facing = transform().localScale();
  if (target->transform().position().x < transform().position().x) {
    facing.x = -facing.x;
  }
  enemySkin->transform().setLocalScale(facing);
}

void EnemyController::DamagePlayer() {
  const EnemyKind* kind = kindOf(gameObject().tag());
  GameController* const controller = gameController.get();
  if (kind == nullptr || controller == nullptr) {
    return;
  }
  const std::int32_t damage = escapeDamage(*kind, controller->balance());
  if (damage != 0) {
    controller->enemyDmgYou(damage);
  }
}

void EnemyController::TakeDmg(const float amount) {
  hp -= amount;
  if (Image* bar = healthBar.get()) {
    // With 180 full hit points, a hit of 45 leaves 135 and a fill of 0.75. Without a bar the
    // method ends after the subtraction, so the enemy does not die here.
    bar->setFillAmount(hp / enemyHp);
  } else {
    return;
  }
  if (!setText(hpTextBar, displayRound(hp)) || hp > 0 || dying_) {
    return;
  }
  die();
}

void EnemyController::die() {
  dying_ = true;
  world().destroy(gameObject().ref());
  GameController* const controller = gameController.get();
  if (controller == nullptr) {
    return;
  }
  const EnemyKind* kind = kindOf(gameObject().tag());
  if (kind != nullptr && kind->special) {
    const std::int32_t mana = controller->balance().superMana[*kind->special];
    if (mana > 0) {
      controller->AddMana(mana);
    }
  }
  if (gameObject().tag() == "Extra") {
    controller->_extraScore = wrapAdd(controller->_extraScore, 1);
  }
  // Gold and the kill count are given for bosses and special enemies as well; mana is only for
  // special ones, the extra score only for bosses.
  controller->AddGoldForEnemy(WaveIndex);
  controller->totalMobsKilled = wrapAdd(controller->totalMobsKilled, 1);
}

} // namespace mw
