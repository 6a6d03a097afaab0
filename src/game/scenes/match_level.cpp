#include "engine/render_components.h"
#include "engine/sprite.h"
#include "game/enemies/waypoints_controller.h"
#include "game/scenes/effects.h"
#include "game/scenes/match_scene_parts.h"

#include <array>
#include <cmath>
#include <string>

namespace mw {

namespace {

// The board's ground, with the road and cells on it; grass beyond it (kMarginSize) covers every
// view the camera can have: 13.6 units of view height plus the drag range of +-3.6 (the same
// 20.8 at every zoom step), and the width of a 2.4:1 window, 32.6 units, plus the drag range of
// +-0.6.
constexpr Vec2 kBoardSize{25.6f, 21.0f};
constexpr Vec2 kMarginSize{34.0f, 21.6f};
constexpr float kRoadWidth = 1.4f;

// The road snakes across the board from the left edge to the base in the lower left; every leg
// runs straight along x or y so that enemies walk whole hundredths per frame.
constexpr Vec3 kSpawnPoint{-13.5f, 7.5f, 0};
constexpr std::array<Vec2, 14> kPathPoints = {{{-8.5f, 7.5f},
                                               {-8.5f, 2.5f},
                                               {-2.5f, 2.5f},
                                               {-2.5f, 7.5f},
                                               {4.5f, 7.5f},
                                               {4.5f, 2.5f},
                                               {9.5f, 2.5f},
                                               {9.5f, -3.5f},
                                               {1.5f, -3.5f},
                                               {1.5f, -8.5f},
                                               {-6.5f, -8.5f},
                                               {-6.5f, -3.5f},
                                               {-11.0f, -3.5f},
                                               {-11.0f, -8.5f}}};

void spriteObject(SceneWriter& scene, std::string name, const ObjectRef parent,
                  const std::string_view sprite, const Vec3 position, const Vec2 size,
                  const int order) {
  const ObjectRef made = scene.object(std::move(name), parent);
  made->transform().setPosition(position);
  auto& renderer = made->addComponent<SpriteRenderer>();
  renderer.sprite = scene.world().resources().load<Sprite>(sprite);
  renderer.size = size;
  renderer.sortingOrder = order;
}

// One straight leg of road between two points, its ends rounded off by the road's width.
void roadLeg(SceneWriter& scene, const ObjectRef parent, const int index, const Vec2 from,
             const Vec2 to) {
  const Vec3 middle{(from.x + to.x) / 2, (from.y + to.y) / 2, 0.5f};
  const Vec2 size{std::fabs(to.x - from.x) + kRoadWidth, std::fabs(to.y - from.y) + kRoadWidth};
  spriteObject(scene, "Road " + std::to_string(index), parent, "Board/Road", middle, size, -90);
}

} // namespace

MatchLevel buildMatchLevel(SceneWriter& scene) {
  const ObjectRef board = scene.object("Board");
  spriteObject(scene, "Ground", board, "Board/Ground", {0, 0, 1}, kBoardSize, -100);

  // The road runs in from under the cave the waves come out of.
  Vec2 previous{kSpawnPoint.x - 1.5f, kSpawnPoint.y};
  for (std::size_t i = 0; i < kPathPoints.size(); ++i) {
    roadLeg(scene, board, static_cast<int>(i), previous, kPathPoints[i]);
    previous = kPathPoints[i];
  }
  const Vec2 end = kPathPoints.back();
  spriteObject(scene, "Base", board, "Board/Base", {end.x, end.y, 0.4f}, {2.2f, 2.2f}, -80);

  MatchLevel level;
  level.path = scene.object("Path");
  for (std::size_t i = 0; i < kPathPoints.size(); ++i) {
    const ObjectRef point = scene.object("Point " + std::to_string(i), level.path);
    point->transform().setPosition({kPathPoints[i].x, kPathPoints[i].y, 0});
  }
  level.path->addComponent<WaypointsController>();

  level.spawnPoint = scene.object("Spawn Point");
  level.spawnPoint->transform().setPosition(kSpawnPoint);

  level.spawnEffect = scene.object("Spawn Effect");
  level.spawnEffect->transform().setPosition({kSpawnPoint.x + 1.2f, kSpawnPoint.y, -0.5f});
  auto& flash = level.spawnEffect->addComponent<SpriteRenderer>();
  flash.sprite = scene.world().resources().load<Sprite>("Effects/Spawn");
  flash.size = {1.8f, 1.8f};
  flash.sortingOrder = 40;
  hideAfter(level.spawnEffect, 0.4f);
  level.spawnEffect->setActive(false);
  return level;
}

void buildGroundMargin(SceneWriter& scene) {
  spriteObject(scene, "Ground Margin", {}, "Board/GroundMargin", {0, 0, 1.1f}, kMarginSize, -101);
}

void buildSpawnGate(SceneWriter& scene, const MatchLevel& level) {
  const Vec3 at = level.spawnPoint->transform().position();
  spriteObject(scene, "Spawn Gate", {}, "Board/Gate", {at.x - 0.6f, at.y, 0.3f}, {3.2f, 3.2f}, -85);
}

} // namespace mw
