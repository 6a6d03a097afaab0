/*
 * Each late update works the guide out afresh from the current state instead of waiting for
 * events. The open menu and the cell whose selection marker is active lead to a tower display, and
 * that leads to its definition. The title and the range ring are written from those two, and the
 * ring is hidden whenever a link in that chain is missing.
 */
#include "game/feedback/tower_menu_guide.h"

#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "game/board/tile_map_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_display.h"

#include <array>
#include <utility>

namespace mw {
namespace {

// Just over the cells, under the towers.
constexpr float kRingDepth = 0.15f;

// The first cell with an active marker and a filled slot decides the result, so later cells are
// not looked at. A null cell, one without a tile controller or one with an empty slot is passed
// over.
const TowerDisplay* shownTower(const ObjectList& cells) {
  if (!cells) {
    return nullptr;
  }
  for (const ObjectRef& cell : *cells) {
    const auto* const tiles = cell ? cell->getComponent<TileMapController>() : nullptr;
    const GameObject* const marker = tiles != nullptr ? tiles->selectedObj.get() : nullptr;
    const GameObject* const tower = tiles != nullptr ? tiles->Slot.get() : nullptr;
    if (marker != nullptr && marker->activeSelf() && tower != nullptr) {
      return tower->getComponent<TowerDisplay>();
    }
  }
  return nullptr;
}

} // namespace

// The match is exact and minds the case. A name that is not in the table comes back unchanged, so
// a kind without an entry still gets a title.
std::string TowerMenuGuide::kindName(const std::string_view towerName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kNames = {{
      {"Tank", "Tank"},
      {"Turrel", "Turret"},
      {"BigGun", "Big gun"},
      {"Laser", "Laser"},
      {"MG", "Machine gun"},
  }};
  for (const auto& [name, shown] : kNames) {
    if (name == towerName) {
      return std::string(shown);
    }
  }
  return std::string(towerName);
}

void TowerMenuGuide::reflect(Reflection& r) {
  r.field("controller", controller, kPublic);
  r.field("cells", cells, kPublic);
  r.field("title", title, kPublic);
  r.field("rangeRing", rangeRing, kPublic);
}

void TowerMenuGuide::lateUpdate() {
  const GameController* const c = controller.get();
  const GameObject* const menu = c != nullptr ? c->towerMenu.get() : nullptr;
  const TowerDisplay* const tower =
      menu != nullptr && menu->activeSelf() ? shownTower(cells) : nullptr;
  const Tower* const definition = tower != nullptr ? tower->tower.get() : nullptr;
  SpriteRenderer* const ring = rangeRing.get();
  if (ring != nullptr) {
    GameObject& ringObject = ring->gameObject();
    // Compared first, so setActive is called only when the ring's state has to change.
    if (ringObject.activeSelf() != (definition != nullptr)) {
      ringObject.setActive(definition != nullptr);
    }
  }
  if (definition == nullptr) {
    return;
  }
  setText(title,
          kindName(definition->towerName) + ", tier " + std::to_string(definition->towerLevel));
  if (ring != nullptr) {
    const Vec3 at = tower->transform().position();
    ring->transform().setPosition({at.x, at.y, at.z + kRingDepth});
    // The size is a full width while the range is a radius: a range of 3 needs a ring of 6 by 6.
    ring->size = {2 * tower->attackRange, 2 * tower->attackRange};
  }
}

} // namespace mw
