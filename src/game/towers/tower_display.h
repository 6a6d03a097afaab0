#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/render_components.h"
#include "game/towers/tower.h"

#include <cstdint>
#include <string>

namespace mw {

class GameController;
class WaveSpawner;

// A tower on the board. It sets itself up from its definition, sticks to one enemy in range
// until that enemy dies or walks out, turns its turning part toward it and fires projectiles
// at the definition's rate. Its damage follows the match's attack bonus within a second.
// Members keep the names the scenes and scripts use, in the order of the data model.
class TowerDisplay final : public ComponentOf<TowerDisplay> {
public:
  static constexpr std::string_view kTypeName = "TowerDisplay";
  static constexpr float kAimEasing = 8;
  static constexpr float kDamageRefreshSeconds = 1;

  void reflect(Reflection& r) override;
  void start() override;
  void update() override;
  void onTap() override;

private:
  void CheckDmg();
  void FindTarget();
  void Shoot();
  void AddEnemyToList();
  void SellTower() {}
  void MergeTower() {}

  // The steps report false when they meet a reference the scene left unassigned.
  bool findTarget();
  bool shoot();
  bool refreshDamage();

  TransformRef target;
  float distanceToEnemy = 0;
  ObjectRef nearestEnemy;

public:
  float attackRange = 0;
  float attackDelay = 0;

private:
  float attackCountdown = 0;

public:
  AssetRef<Tower> tower;
  AssetRef<Sprite> towerPreview;
  ComponentRef<SpriteRenderer> RotatedPart;
  ComponentRef<SpriteRenderer> NoRotatedPart;
  float minDmg = 0;
  float maxDmg = 0;
  TransformRef firePoint;
  ObjectRef bulletTemplate;
  std::int32_t TowerSellCost = 0;
  std::string _towerName;
  std::int32_t TowerLevel = 0;
  ObjectRef ShootEffect;

private:
  ObjectRef gc;
  ComponentRef<GameController> _gc;
  ComponentRef<WaveSpawner> waveSpawner;

public:
  ObjectList enemyList = makeObjectList();

private:
  ComponentRef<AudioSource> audioData;
  ComponentRef<LineRenderer> lineRenderer;
};

} // namespace mw
