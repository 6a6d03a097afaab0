#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

#include <cstdint>
#include <string_view>

namespace mw {

class GameController;

// Every enemy: regular ones, the three special enemies and the bosses. It grows in, walks the
// path, faces its walking direction, shows its hit points and pays out when it dies. Which kind
// it is, it learns from its tag alone.
class EnemyController final : public ComponentOf<EnemyController> {
public:
  static constexpr std::string_view kTypeName = "EnemyController";

  void reflect(Reflection& r) override;
  void start() override;
  void update() override;

  void TakeDmg(float amount);
  // The spawner gives every enemy it makes the match's walking speed.
  void walkAt(const float speed) { speedEnemy = speed; }

  float hitPoints() const { return hp; }
  bool isDying() const { return dying_; }

private:
  void GetNextWaypoint();
  void DamagePlayer();
  void die();

  float speedEnemy = 1.8f;
  ObjectRef target;
  std::int32_t wavepointIndex = 0;

public:
  float enemyHp = 0;

private:
  float hp = 0;
  ComponentRef<GameController> gameController;

public:
  ObjectRef enemySkin;
  std::int32_t WaveIndex = 0;
  ComponentRef<Image> healthBar;
  ComponentRef<Label> hpTextBar;

private:
  // Several hits can land in the frame an enemy dies, before its destruction takes effect;
  // only the first one that empties it pays out.
  bool dying_ = false;
};

} // namespace mw
