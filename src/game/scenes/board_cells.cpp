#include "engine/render_components.h"
#include "engine/sprite.h"
#include "game/board/tile_map_controller.h"
#include "game/scenes/match_scene_parts.h"

#include <array>
#include <string>

namespace mw {

namespace {

constexpr float kCellSize = 1.3f;
constexpr float kCellPitch = 1.5f;

// Cells sit in the pockets the road leaves, 1.5 units from its centre line, so that every cell
// touches the road and a tower on it covers the bends near it.
constexpr std::array<Vec2, 39> kCellPositions = {{
    // between the first two bends, top left
    {-7, 4},
    {-5.5f, 4},
    {-4, 4},
    {-7, 5.5f},
    {-5.5f, 5.5f},
    {-4, 5.5f},
    {-7, 7},
    {-5.5f, 7},
    {-4, 7},
    // under the top straight
    {-1, 4.5f},
    {0.5f, 4.5f},
    {2, 4.5f},
    {-1, 6},
    {0.5f, 6},
    {2, 6},
    // top right
    {6, 4},
    {7.5f, 4},
    {9, 4},
    {6, 5.5f},
    {7.5f, 5.5f},
    {9, 5.5f},
    // inside the right-hand loop
    {5, 1},
    {6.5f, 1},
    {8, 1},
    {5, -2},
    {6.5f, -2},
    {8, -2},
    // inside the bottom loop
    {-5, -7},
    {-3.5f, -7},
    {-2, -7},
    {-0.5f, -7},
    {-5, -5.5f},
    {-3.5f, -5.5f},
    {-2, -5.5f},
    {-0.5f, -5.5f},
    // bottom left, by the base
    {-9.5f, -7},
    {-8, -7},
    {-9.5f, -5.5f},
    {-8, -5.5f},
}};

ObjectRef marker(SceneWriter& scene, std::string name, const ObjectRef cell,
                 const std::string_view sprite, const int order) {
  const ObjectRef made = scene.object(std::move(name), cell);
  made->transform().setLocalPosition({0, 0, -0.05f});
  auto& renderer = made->addComponent<SpriteRenderer>();
  renderer.sprite = scene.world().resources().load<Sprite>(sprite);
  renderer.size = {kCellSize, kCellSize};
  renderer.sortingOrder = order;
  made->setActive(false);
  return made;
}

} // namespace

void buildBoardCells(SceneWriter& scene, const ObjectRef controllerObject,
                     const ObjectRef generatorTemplate, const TowerMenuParts& menu) {
  const ObjectRef cells = scene.object("Cells");
  for (std::size_t i = 0; i < kCellPositions.size(); ++i) {
    const ObjectRef cell = scene.tagged("Cell " + std::to_string(i + 1), "TowerCell", cells);
    cell->transform().setPosition({kCellPositions[i].x, kCellPositions[i].y, 0.2f});
    auto& pad = cell->addComponent<SpriteRenderer>();
    pad.sprite = scene.world().resources().load<Sprite>("Board/Cell");
    pad.size = {kCellSize, kCellSize};
    pad.sortingOrder = -50;
    // The whole pitch between cells takes a tap, so that a finger never falls between two.
    cell->addComponent<TapArea>().size = {kCellPitch, kCellPitch};

    auto& controller = cell->addComponent<TileMapController>();
    scene.set(controller, "gc", controllerObject);
    scene.set(controller, "generator", generatorTemplate);
    scene.set(controller, "canSet", marker(scene, "Free", cell, "Board/CanSet", -45));
    scene.set(controller, "cantSet", marker(scene, "Taken", cell, "Board/CantSet", -45));
    scene.set(controller, "canMerge", marker(scene, "Mergeable", cell, "Board/CanMerge", 30));
    scene.set(controller, "selectedObj", marker(scene, "Selected", cell, "Board/Selected", -44));
    scene.set(controller, "towerMenu", menu.panel);
    scene.set(controller, "menuSell", menu.sell);
    scene.set(controller, "menuMerge", menu.merge);
    scene.set(controller, "closeMenu", menu.close);
  }
}

} // namespace mw
