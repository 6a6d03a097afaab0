/*
 * Fills a freshly loaded match scene with a crowd of a chosen size, the same for the same scene
 * and counts, since only loop indexes decide what goes where. The scene supplies everything: tower
 * and enemy templates come from the components on its controller object, places from its tower
 * cells and road. Towers go first because the projectile template is taken from one of them, and
 * enemies precede projectiles because each projectile is placed by an enemy's position.
 */
#include "busy_match.h"

#include "engine/game_object.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/waypoints_controller.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/towers/tower_display.h"

#include <algorithm>

namespace mw {
namespace {

Vec3 between(const Vec3 a, const Vec3 b, const float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The road's corners, in order.
std::vector<Vec3> roadPoints(const World& world) {
  std::vector<Vec3> points;
  for (GameObject* o : world.liveObjects()) {
    // The corners follow the order of the object's children, so reordering them in the scene
    // reroutes the road.
    if (o->getComponent<WaypointsController>() != nullptr) {
      for (const ObjectRef& child : o->children()) {
        points.push_back(child->transform().position());
      }
    }
  }
  return points;
}

// A point `t` of the way along the road, 0..1, by legs.
Vec3 alongRoad(const std::vector<Vec3>& road, const float t) {
  const float legs = static_cast<float>(road.size() - 1);
  // Each leg gets an equal share of t, whatever its length: with five corners, t = 0.6 gives 2.4,
  // four tenths along the third leg. The cap keeps t = 1 on the last leg, where road[leg + 1]
  // still exists.
  const float at = std::min(t * legs, legs - 0.001f);
  const auto leg = static_cast<std::size_t>(at);
  return between(road[leg], road[leg + 1], at - static_cast<float>(leg));
}

} // namespace

std::optional<BusyMatch> populateBusyMatch(World& world, const BusyMatchSize& size,
                                           std::ostream& err) {
  world.loadSceneNow(kMatchScene);
  world.runFrame(1.0f / 60.0f);
  GameObject* const controllerObject = world.findWithTag("GameController").get();
  if (controllerObject == nullptr) {
    err << "busy match: the match has no controller\n";
    return std::nullopt;
  }
  const GameController& controller = *controllerObject->getComponent<GameController>();
  const WaveSpawner& spawner = *controllerObject->getComponent<WaveSpawner>();
  const std::vector<ObjectRef> cells = world.findAllWithTag("TowerCell");
  const std::vector<Vec3> road = roadPoints(world);
  // The zero checks also protect the remainders below, which divide by these counts.
  if (cells.size() < size.towers || size.towers == 0 || road.size() < 2 || !spawner.enemies ||
      spawner.enemies->empty() || size.enemies == 0) {
    err << "busy match: the match has too few cells, no road or no enemies\n";
    return std::nullopt;
  }

  BusyMatch match;
  ObjectRef bullet;
  for (std::size_t i = 0; i < size.towers; ++i) {
    // Tier 6 reads index 5.
    const std::size_t tier = size.towerTier > 0 ? size.towerTier - 1 : i % controller.Tier.size();
    const ObjectList& variants = controller.Tier[tier];
    const ObjectRef original = (*variants)[i % variants->size()];
    match.towers.push_back(world.instantiate(original, cells[i]->transform().position()));
    if (!bullet) {
      bullet = match.towers.back()->getComponent<TowerDisplay>()->bulletTemplate;
    }
  }
  for (std::size_t i = 0; i < size.enemies; ++i) {
    const ObjectRef original = (*spawner.enemies)[i % spawner.enemies->size()];
    const float t = static_cast<float>(i) / static_cast<float>(size.enemies);
    match.enemies.push_back(world.instantiate(original, alongRoad(road, t)));
  }
  if (!bullet) {
    err << "busy match: the towers have no projectile\n";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < size.projectiles; ++i) {
    const Vec3 from = cells[i % size.towers]->transform().position();
    // Steps of seven scatter the targets: with 200 enemies, projectile 30 takes enemy 10.
    // busyMatchFrame pairs them by the same formula, so change both together.
    const Vec3 to = match.enemies[(i * 7) % size.enemies]->transform().position();
    match.projectiles.push_back(world.instantiate(bullet, between(from, to, 0.5f)));
  }
  return match;
}

} // namespace mw
