#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

#include <cstdint>

namespace mw {

// Creates the enemies of a match at the spawn point, one about every second, and keeps the
// list of live enemies that the towers search. The match controller tells it which wave runs.
class WaveSpawner final : public ComponentOf<WaveSpawner> {
public:
  static constexpr std::string_view kTypeName = "WaveSpawner";
  static constexpr std::int32_t kBossWave = 31;

  void reflect(Reflection& r) override;
  void awake() override;
  void update() override;

  void SpawnSuperEnemy1() { spawnSuperEnemy(0); }
  void SpawnSuperEnemy2() { spawnSuperEnemy(1); }
  void SpawnSuperEnemy3() { spawnSuperEnemy(2); }

  std::int32_t CountOfEnemy = 20;
  std::int32_t currentEnemy = 0;

private:
  float timeBetweenEnemy = 1.8f;

public:
  ObjectList enemies;
  ObjectRef spawnPos;
  std::int32_t WaveID = 0;
  bool WaweSpawnBool = false;
  ObjectList enemyList = makeObjectList();
  float enemyHealth = 180;

private:
  float extraHP = 0;

public:
  ObjectRef spawnEffect;
  ObjectList SuperEnemies;
  ObjectRef BossEnemy;

private:
  void SpawnWave();
  void SpawnBossWave();
  void SpawnEnemy();
  void SpawnBoss();
  void ClearList();
  void spawnSuperEnemy(std::size_t index);
  // Creates an instance of `original` at the spawn point; none when the scene lacks a part.
  ObjectRef spawnAtSpawnPoint(ObjectRef original);

  // The match's levers, taken as the spawner comes into being.
  float spawnSeconds_ = 1;
  float bossGrowth_ = 5;
  float enemySpeed_ = 1.8f;
};

} // namespace mw
