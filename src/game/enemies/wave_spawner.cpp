/*
 * Feeds enemies into the match on a countdown shared by regular and boss waves. While spawning is
 * switched on, the wave number selects the branch: up to 30 it makes that wave's enemy until the
 * wanted count is reached, at the boss wave it makes ever tougher bosses. Both go through one
 * helper that places the instance, after which speed and hit points are written to it and it joins
 * the live list. Special enemies come on request, outside the countdown and the count.
 */
#include "game/enemies/wave_spawner.h"

#include "engine/int32_math.h"
#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/balance/lever_table.h"
#include "game/enemies/enemy_controller.h"

#include <algorithm>

namespace mw {

void WaveSpawner::reflect(Reflection& r) {
  r.field("CountOfEnemy", CountOfEnemy, kPublic);
  r.field("currentEnemy", currentEnemy, kPublic);
  r.field("timeBetweenEnemy", timeBetweenEnemy, kPrivate);
  r.field("enemies", enemies, kPublic);
  r.field("spawnPos", spawnPos, kPublic);
  r.field("WaveID", WaveID, kPublic);
  r.field("WaweSpawnBool", WaweSpawnBool, kPublic);
  r.field("enemyList", enemyList, kPublic);
  r.field("enemyHealth", enemyHealth, kPublic);
  r.field("extraHP", extraHP, kPrivate);
  r.field("spawnEffect", spawnEffect, kPublic);
  r.field("SuperEnemies", SuperEnemies, kPublic);
  r.field("BossEnemy", BossEnemy, kPublic);

  r.operation(
      "SpawnSuperEnemy1", [this] { SpawnSuperEnemy1(); }, kPublic);
  r.operation(
      "SpawnSuperEnemy2", [this] { SpawnSuperEnemy2(); }, kPublic);
  r.operation(
      "SpawnSuperEnemy3", [this] { SpawnSuperEnemy3(); }, kPublic);
  r.operation(
      "SpawnWave", [this] { SpawnWave(); }, kPrivate);
  r.operation(
      "SpawnBossWave", [this] { SpawnBossWave(); }, kPrivate);
  r.operation(
      "SpawnEnemy", [this] { SpawnEnemy(); }, kPrivate);
  r.operation(
      "SpawnBoss", [this] { SpawnBoss(); }, kPrivate);
  r.operation(
      "ClearList", [this] { ClearList(); }, kPrivate);
}

void WaveSpawner::awake() {
  // Whatever the scene put here, the list starts empty and belongs to this spawner.
  enemyList = makeObjectList();
  const Balance balance = matchBalance(world());
  timeBetweenEnemy = balance.firstSpawnSeconds;
  spawnSeconds_ = balance.spawnSeconds;
  bossGrowth_ = balance.bossGrowth;
  enemySpeed_ = balance.enemySpeed;
}

void WaveSpawner::update() {
  if (WaweSpawnBool && WaveID <= 30) {
    SpawnWave();
  }
  if (WaweSpawnBool && WaveID == kBossWave) {
    SpawnBossWave();
  }
  ClearList();
}

void WaveSpawner::SpawnWave() {
  // Once the count is reached the countdown keeps running below zero, so after the counts differ
  // again the next enemy comes without a wait. A failed spawn is not counted and is tried again
  // one interval later.
  if (timeBetweenEnemy <= 0 && currentEnemy != CountOfEnemy) {
    SpawnEnemy();
    timeBetweenEnemy = spawnSeconds_;
  } else {
    timeBetweenEnemy -= world().time().deltaTime();
  }
}

void WaveSpawner::SpawnBossWave() {
  if (timeBetweenEnemy <= 0) {
    // Growth compounds from the last regular enemy's health and is applied before the spawn, so
    // the first boss is already tougher. At 5 percent, 1000 becomes 1050; the next step is 52.5,
    // which rounds half to even to 52 and gives 1102.
    const float growth = extraHP / 100.0f * bossGrowth_;
    extraHP += roundHalfEven(growth);
    SpawnBoss();
    timeBetweenEnemy = spawnSeconds_;
  } else {
    timeBetweenEnemy -= world().time().deltaTime();
  }
}

ObjectRef WaveSpawner::spawnAtSpawnPoint(const ObjectRef original) {
  if (!original || !spawnPos) {
    return {};
  }
  const Transform& at = spawnPos->transform();
  const ObjectRef made = world().instantiate(original, at.position(), at.rotation());
  if (!made || !activate(spawnEffect)) {
    return {};
  }
  return made;
}

void WaveSpawner::SpawnEnemy() {
  // Waves count from 1 and the list from 0. Wave 0 would wrap to a huge slot here, which is
  // harmless because the check below comes before the list is read.
  const std::size_t slot = static_cast<std::size_t>(WaveID) - 1;
  if (!enemies || WaveID < 1 || slot >= enemies->size()) {
    return;
  }
  const ObjectRef made = spawnAtSpawnPoint((*enemies)[slot]);
  EnemyController* const enemy = made ? made->getComponent<EnemyController>() : nullptr;
  if (enemy == nullptr) {
    return;
  }
  enemyList->push_back(made);
  enemy->walkAt(enemySpeed_);
  // Has to be written before the enemy's start copies it into its current hit points.
  enemy->enemyHp = roundHalfEven(enemyHealth);
  extraHP = enemyHealth;
  currentEnemy = wrapAdd(currentEnemy, 1);
}

void WaveSpawner::SpawnBoss() {
  const ObjectRef made = spawnAtSpawnPoint(BossEnemy);
  EnemyController* const boss = made ? made->getComponent<EnemyController>() : nullptr;
  if (boss == nullptr) {
    return;
  }
  enemyList->push_back(made);
  boss->walkAt(enemySpeed_);
  boss->enemyHp = extraHP;
  currentEnemy = wrapAdd(currentEnemy, 1);
}

void WaveSpawner::spawnSuperEnemy(const std::size_t index) {
  if (!SuperEnemies || index >= SuperEnemies->size()) {
    return;
  }
  const ObjectRef made = spawnAtSpawnPoint((*SuperEnemies)[index]);
  if (made) {
    enemyList->push_back(made);
    // No hit points are set here: the enemy takes them from the balance by its tag when it starts.
    if (EnemyController* const enemy = made->getComponent<EnemyController>()) {
      enemy->walkAt(enemySpeed_);
    }
  }
}

void WaveSpawner::ClearList() {
  // A reference to a destroyed object tests false, so this drops the dead and keeps the order of
  // the rest.
  std::erase_if(*enemyList, [](const ObjectRef& enemy) { return !enemy; });
}

} // namespace mw
