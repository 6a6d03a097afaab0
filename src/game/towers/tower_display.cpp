/*
 * Runs one tower from set-up to its shots. start() copies the shared definition into the
 * component's own fields and looks up the match's controller and wave spawner; each update() then
 * takes the spawner's enemy list, keeps or picks a target, turns toward it and fires when the
 * countdown has run out. A shot is an object of its own, which gets its damage and target once and
 * is then left alone. The helpers that return bool end the frame's work early when a reference is
 * missing, and the operations of similar name wrap them for callers that go by name.
 */
#include "game/towers/tower_display.h"

#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/enemies/wave_spawner.h"
#include "game/match/game_controller.h"
#include "game/towers/bullet.h"

#include <array>
#include <limits>

namespace mw {

namespace {

constexpr float kSourceVolume = 0.1f;
constexpr std::int32_t kTopPriority = 255;

// `pitch` is read only when `setsPitch` is true, so the zeros in the table never reach the source.
struct ShotSound {
  std::string_view towerName;
  std::string_view clip;
  float volume;
  bool setsPitch;
  float pitch;
};

// `towerName` has to equal the definition's name exactly. A tower without a row gets no clip here
// and stays at kSourceVolume.
constexpr std::array<ShotSound, 5> kShotSounds = {{
    {"Tank", "Sounds/s_Tank", 0.1f, false, 0},
    {"Turrel", "Sounds/s_Turrel", 0.05f, false, 0},
    {"BigGun", "Sounds/s_BigGun", 0.5f, true, 1},
    {"Laser", "Sounds/s_Laser", 0.1f, false, 0},
    {"MG", "Sounds/s_MG", 0.05f, false, 0},
}};

// Kept as separate single-precision steps so every platform rounds the same way.
float damageWithBonus(const float baseDamage, const float bonusPercent) {
  // The bonus is in percent: a base of 50 with a bonus of 25 gives 0.5 * 25 = 12.5, and 62.5
  // rounds to the even 62.
  const float onePercent = baseDamage / 100.0f;
  const float bonus = onePercent * bonusPercent;
  return roundHalfEven(baseDamage + bonus);
}

} // namespace

void TowerDisplay::reflect(Reflection& r) {
  r.field("target", target, kPrivate);
  r.field("distanceToEnemy", distanceToEnemy, kPrivate);
  r.field("nearestEnemy", nearestEnemy, kPrivate);
  r.field("attackRange", attackRange, kPublic);
  r.field("attackDelay", attackDelay, kPublic);
  r.field("attackCountdown", attackCountdown, kPrivate);
  r.field("tower", tower, kPublic);
  r.field("towerPreview", towerPreview, kPublic);
  r.field("RotatedPart", RotatedPart, kPublic);
  r.field("NoRotatedPart", NoRotatedPart, kPublic);
  r.field("minDmg", minDmg, kPublic);
  r.field("maxDmg", maxDmg, kPublic);
  r.field("firePoint", firePoint, kPublic);
  r.field("bulletTemplate", bulletTemplate, kPublic);
  r.field("TowerSellCost", TowerSellCost, kPublic);
  r.field("_towerName", _towerName, kPublic);
  r.field("TowerLevel", TowerLevel, kPublic);
  r.field("ShootEffect", ShootEffect, kPublic);
  r.field("gc", gc, kPrivate);
  r.field("_gc", _gc, kPrivate);
  r.field("waveSpawner", waveSpawner, kPrivate);
  r.field("enemyList", enemyList, kPublic);
  r.field("audioData", audioData, kPrivate);
  r.field("lineRenderer", lineRenderer, kPrivate);

  r.operation(
      "CheckDmg", [this] { CheckDmg(); }, kPrivate);
  r.operation(
      "FindTarget", [this] { FindTarget(); }, kPrivate);
  r.operation(
      "Shoot", [this] { Shoot(); }, kPrivate);
  r.operation(
      "AddEnemyToList", [this] { AddEnemyToList(); }, kPrivate);
  r.operation(
      "SellTower", [this] { SellTower(); }, kPrivate);
  r.operation(
      "MergeTower", [this] { MergeTower(); }, kPrivate);
}

// Each missing reference ends the set-up where it stands, and the fields after it keep their
// earlier values. The order matters: refreshDamage() needs `_gc`, and update() does nothing while
// `waveSpawner` is empty.
void TowerDisplay::start() {
  AudioSource& source = gameObject().addComponent<AudioSource>();
  audioData = &source;
  const AudioMixer* const mixer = world().resources().load<AudioMixer>("Sounds/AudioMixer");
  if (mixer == nullptr) {
    return;
  }
  const auto groups = mixer->findMatchingGroups("Shoots");
  if (groups.empty()) {
    return;
  }
  source.group = groups.front();
  source.volume = kSourceVolume;
  if (!lineRenderer) {
    lineRenderer = gameObject().getComponent<LineRenderer>();
  }
  const Tower* const definition = tower.get();
  if (definition == nullptr) {
    return;
  }
  TowerSellCost = definition->TowerSellCost;

  gc = world().findWithTag("GameController");
  if (!gc) {
    return;
  }
  _gc = gc->getComponent<GameController>();
  GameController* const controller = _gc.get();
  if (controller == nullptr) {
    return;
  }
  // Each tower set up takes the next lower priority, wrapping from 0 back to the top.
  controller->prioritySound =
      controller->prioritySound == 0 ? kTopPriority : controller->prioritySound - 1;
  source.priority = controller->prioritySound;
  waveSpawner = gc->getComponent<WaveSpawner>();
  TowerLevel = definition->towerLevel;

  SpriteRenderer* const turning = RotatedPart.get();
  if (turning == nullptr) {
    return;
  }
  turning->sprite = definition->towerSprite_1;
  SpriteRenderer* const base = NoRotatedPart.get();
  if (base == nullptr) {
    return;
  }
  base->sprite = definition->towerSprite_2;

  towerPreview = definition->towerPreview;
  attackRange = definition->attackRange;
  attackDelay = definition->attackDelay;
  _towerName = definition->towerName;
  // Gives the first shot its damage range without waiting for the repeating call below.
  refreshDamage();
  target = {};

  for (const ShotSound& sound : kShotSounds) {
    if (sound.towerName != _towerName) {
      continue;
    }
    source.clip = world().resources().load<AudioClip>(sound.clip);
    // Replaces the general volume set above, so a BigGun goes from 0.1 to 0.5.
    source.volume = sound.volume;
    if (sound.setsPitch) {
      source.pitch = sound.pitch;
    }
  }
  // The text must match the name registered in reflect().
  world().invokeRepeating(*this, "CheckDmg", 0, kDamageRefreshSeconds);
}

// Works from the definition's base damage, not from the current minDmg and maxDmg, so repeated
// calls do not pile the bonus up. When it returns false, both keep their last values.
bool TowerDisplay::refreshDamage() {
  const Tower* const definition = tower.get();
  const GameController* const controller = _gc.get();
  if (definition == nullptr || controller == nullptr) {
    return false;
  }
  const float bonus = controller->towerBonusAttack;
  maxDmg = damageWithBonus(definition->MAX_towerDmg, bonus);
  minDmg = damageWithBonus(definition->MIN_towerDmg, bonus);
  return true;
}

void TowerDisplay::CheckDmg() {
  refreshDamage();
}

void TowerDisplay::update() {
  const WaveSpawner* const spawner = waveSpawner.get();
  if (spawner == nullptr) {
    return;
  }
  // The same list nearly every frame: copying it would only count its owners up and down.
  if (enemyList != spawner->enemyList) {
    enemyList = spawner->enemyList;
  }
  if (!findTarget()) {
    return;
  }
  GameObject* const aimed = target.get();
  // No enemy in range. The countdown stands still meanwhile: with 0.3 seconds left when the last
  // enemy walks out, the next one is shot at after another 0.3.
  if (aimed == nullptr) {
    return;
  }
  SpriteRenderer* const turning = RotatedPart.get();
  if (turning == nullptr) {
    return;
  }
  const float dt = world().time().deltaTime();
  Transform& part = turning->transform();
  const Vec3 d = aimed->transform().position() - transform().position();
  // Covers only a part of the turn each frame, about 0.13 of it at 60 frames a second (8 / 60).
  part.setUp(lerp(part.up(), d, dt * kAimEasing));
  // Tested before the frame's time is taken off, so a fresh tower fires in the first frame it has
  // a target. A failed shot returns before the reset and is tried again next frame.
  if (attackCountdown <= 0) {
    if (!shoot()) {
      return;
    }
    attackCountdown = attackDelay;
  }
  attackCountdown -= dt;
}

void TowerDisplay::FindTarget() {
  findTarget();
}

// True means only that there was a list to search; `target` may still be empty afterwards.
bool TowerDisplay::findTarget() {
  if (!enemyList) {
    return false;
  }
  const Vec3 here = transform().position();
  // Searches only without a target, so a closer enemy does not draw the tower away from the one it
  // has.
  if (!target) {
    float best = std::numeric_limits<float>::infinity();
    for (const ObjectRef& enemy : *enemyList) {
      const GameObject* const body = enemy.get();
      if (body == nullptr) {
        continue;
      }
      const float d = distance2d(here, body->transform().position());
      distanceToEnemy = d;
      // With a range of 3 and enemies at 2.5, 4 and 1.5, the choice moves from the first to the
      // third.
      if (d < best && d < attackRange) {
        nearestEnemy = enemy;
        best = d;
      }
    }
  }
  // A kept target stays while it is at most at the range; only a search needs it strictly
  // inside.
  if (const GameObject* const chosen = nearestEnemy.get()) {
    // `nearestEnemy` outlives a dropped target. If a search finds nobody, the old enemy is set
    // again here and the range test removes it in the same call.
    target = nearestEnemy;
    if (distance2d(here, chosen->transform().position()) > attackRange) {
      target = {};
    }
  }
  return true;
}

void TowerDisplay::Shoot() {
  shoot();
}

bool TowerDisplay::shoot() {
  AudioSource* const source = audioData.get();
  if (source == nullptr) {
    return false;
  }
  source->play();
  if (!activate(ShootEffect)) {
    return false;
  }
  const GameObject* const muzzle = firePoint.get();
  if (muzzle == nullptr || !bulletTemplate) {
    return false;
  }
  const Vec3 from = muzzle->transform().position();
  const ObjectRef made = world().instantiate(bulletTemplate, from, muzzle->transform().rotation());
  Bullet* const bullet = made ? made->getComponent<Bullet>() : nullptr;
  if (bullet == nullptr) {
    return false;
  }
  // Rolled once per shot, so a later change of the bonus does not touch shots already in flight.
  bullet->amount = world().random().rangeFloat(minDmg, maxDmg);
  bullet->Seek(target);
  // The beam is optional: without a line renderer the shot still counts. Its ends are set only
  // here and do not follow the enemy between shots.
  LineRenderer* const beam = lineRenderer.get();
  const GameObject* const aimed = target.get();
  if (aimed != nullptr && beam != nullptr) {
    beam->setPosition(0, from);
    beam->setPosition(1, aimed->transform().position());
  }
  return true;
}

void TowerDisplay::AddEnemyToList() {
  if (const WaveSpawner* const spawner = waveSpawner.get()) {
    enemyList = spawner->enemyList;
  }
}

void TowerDisplay::onTap() {
  world().destroy(gameObject().ref());
}

} // namespace mw
