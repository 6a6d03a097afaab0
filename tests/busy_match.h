#pragma once

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/waypoints_controller.h"
#include "game/match/game_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/towers/tower_display.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <vector>

// A busy match for measuring and comparing frames: towers on the first cells, enemies spread
// along the road, projectiles half way from the towers to the enemies. Shared by the render
// benchmark and the frame tests.
namespace mw {

struct BusyMatch {
  std::size_t towers = 30;
  std::size_t enemies = 200;
  std::size_t projectiles = 300;
};

namespace busy_match_detail {

inline Vec3 between(const Vec3 a, const Vec3 b, const float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The road's corners, in order.
inline std::vector<Vec3> roadPoints(World& world) {
  std::vector<Vec3> points;
  for (GameObject* o : world.liveObjects()) {
    if (o->getComponent<WaypointsController>() != nullptr) {
      for (const ObjectRef& child : o->children()) {
        points.push_back(child->transform().position());
      }
    }
  }
  return points;
}

// A point `t` of the way along the road, 0..1, by legs.
inline Vec3 alongRoad(const std::vector<Vec3>& road, const float t) {
  const float legs = static_cast<float>(road.size() - 1);
  const float at = std::min(t * legs, legs - 0.001f);
  const auto leg = static_cast<std::size_t>(at);
  return between(road[leg], road[leg + 1], at - static_cast<float>(leg));
}

} // namespace busy_match_detail

// The match scene, then the crowd placed straight into it. False, with the reason on `log`,
// when the match lacks what it takes.
inline bool populateBusyMatch(World& world, const BusyMatch& counts, std::ostream& log) {
  world.loadSceneNow(kMatchScene);
  world.runFrame(1.0f / 60.0f);
  GameObject* const controllerObject = world.findWithTag("GameController").get();
  if (controllerObject == nullptr) {
    log << "busy match: the match has no controller\n";
    return false;
  }
  GameController& controller = *controllerObject->getComponent<GameController>();
  WaveSpawner& spawner = *controllerObject->getComponent<WaveSpawner>();
  const std::vector<ObjectRef> cells = world.findAllWithTag("TowerCell");
  using namespace busy_match_detail;
  const std::vector<Vec3> road = roadPoints(world);
  if (cells.size() < counts.towers || road.size() < 2 || !spawner.enemies ||
      spawner.enemies->empty()) {
    log << "busy match: the match has too few cells, no road or no enemies\n";
    return false;
  }

  ObjectRef bullet;
  for (std::size_t i = 0; i < counts.towers; ++i) {
    const ObjectList& tier = controller.Tier[i % controller.Tier.size()];
    const ObjectRef original = (*tier)[i % tier->size()];
    const ObjectRef tower = world.instantiate(original, cells[i]->transform().position());
    if (!bullet) {
      bullet = tower->getComponent<TowerDisplay>()->bulletTemplate;
    }
  }
  std::vector<Vec3> enemyAt;
  for (std::size_t i = 0; i < counts.enemies; ++i) {
    const ObjectRef original = (*spawner.enemies)[i % spawner.enemies->size()];
    enemyAt.push_back(alongRoad(road, static_cast<float>(i) / static_cast<float>(counts.enemies)));
    world.instantiate(original, enemyAt.back());
  }
  if (!bullet) {
    log << "busy match: the towers have no projectile\n";
    return false;
  }
  for (std::size_t i = 0; i < counts.projectiles; ++i) {
    const Vec3 from = cells[i % counts.towers]->transform().position();
    world.instantiate(bullet, between(from, enemyAt[(i * 7) % counts.enemies], 0.5f));
  }
  return true;
}

} // namespace mw
