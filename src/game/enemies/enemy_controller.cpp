#include "game/enemies/enemy_controller.h"

#include "engine/int32_math.h"
#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/enemies/waypoints_controller.h"
#include "game/match/game_controller.h"

namespace mw {

namespace {

constexpr float kArrivalDistance = 0.05f;
constexpr float kGrowthRate = 10;
constexpr Vec3 kStartScale{0.2f, 0.2f, 1};

struct EnemyKind {
  std::string_view tag;
  float hitPoints; // 0: the spawner's value stands
  std::int32_t escapeDamage;
  std::int32_t killMana;
};

// Bosses are tagged "Extra" and start like regular enemies with the spawner's hit points;
// they hurt nobody at the end of the path and pay no mana.
constexpr std::array<EnemyKind, 5> kKinds = {{{"Enemy", 0, 1, 0},
                                              {"SuperEnemy1", 5000, 5, 200},
                                              {"SuperEnemy2", 20000, 5, 400},
                                              {"SuperEnemy3", 80000, 5, 800},
                                              {"Extra", 0, 0, 0}}};

const EnemyKind* kindOf(const std::string& tag) {
  for (const EnemyKind& kind : kKinds) {
    if (kind.tag == tag) {
      return &kind;
    }
  }
  return nullptr;
}

} // namespace

std::int32_t killManaOf(const std::string_view tag) {
  const EnemyKind* const kind = kindOf(std::string(tag));
  return kind != nullptr ? kind->killMana : 0;
}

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
  WaveIndex = gameController->WaveIndex;
  if (const EnemyKind* kind = kindOf(gameObject().tag())) {
    if (kind->hitPoints > 0) {
      enemyHp = kind->hitPoints;
    }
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
  Vec3 facing = transform().localScale();
  if (target->transform().position().x < transform().position().x) {
    facing.x = -facing.x;
  }
  enemySkin->transform().setLocalScale(facing);
}

void EnemyController::DamagePlayer() {
  const EnemyKind* kind = kindOf(gameObject().tag());
  if (kind == nullptr || kind->escapeDamage == 0 || !gameController) {
    return;
  }
  gameController->enemyDmgYou(kind->escapeDamage);
}

void EnemyController::TakeDmg(const float amount) {
  hp -= amount;
  if (Image* bar = healthBar.get()) {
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
  if (kind != nullptr && kind->killMana > 0) {
    controller->AddMana(kind->killMana);
  }
  if (gameObject().tag() == "Extra") {
    controller->_extraScore = wrapAdd(controller->_extraScore, 1);
  }
  controller->AddGoldForEnemy(WaveIndex);
  controller->totalMobsKilled = wrapAdd(controller->totalMobsKilled, 1);
}

} // namespace mw
