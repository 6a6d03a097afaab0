// The board cell's side of a standing tower: the merge partner search, the shared tower menu,
// and selling and merging.
#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/board/tile_map_controller.h"
#include "game/board/tower_tags.h"
#include "game/towers/tower_display.h"

#include <limits>

namespace mw {

namespace {

constexpr std::int32_t kVariantCount = 5;

Button* buttonOn(const ObjectRef& object) {
  return object ? object->getComponent<Button>() : nullptr;
}

} // namespace

std::optional<std::size_t>
TileMapController::mergeTierIndex(const std::int32_t towerKey,
                                  const std::array<std::int32_t, kTierCount>& sellPrices) {
  // The keys are tried from the first tier up; the top tier's price is no key.
  for (std::size_t tier = 0; tier + 1 < sellPrices.size(); ++tier) {
    if (sellPrices[tier] == towerKey) {
      return tier + 1;
    }
  }
  return std::nullopt;
}

void TileMapController::CheckTowerMerge() {
  checkTowerMerge(controller(), Slot.get());
}

void TileMapController::checkTowerMerge(const GameController* const c,
                                        const GameObject* const slot) {
  if (slot == nullptr || c == nullptr || !c->towers) {
    return;
  }
  // Every registry list takes part, so towers of every tag can find their partner.
  const std::optional<std::int32_t> number =
      towerTagNumber(slot->tag(), static_cast<std::int32_t>(c->towers->size()));
  if (!number) {
    return;
  }
  const ObjectList& list = (*c->towers)[static_cast<std::size_t>(*number - 1)];
  if (!list || list->size() < 2) {
    return;
  }
  const Vec3 own = slot->transform().position();
  float best = std::numeric_limits<float>::infinity();
  for (const ObjectRef& entry : *list) {
    const GameObject* const other = entry.get();
    if (other == nullptr) {
      continue;
    }
    const float d = distance2d(own, other->transform().position());
    if (d < best && d != 0) {
      best = d;
      towerForMerge = entry;
    }
  }
}

void TileMapController::openMenu(const bool withMerge) {
  playClick();
  Button* const sell = buttonOn(menuSell);
  Button* const merge = buttonOn(menuMerge);
  Button* const close = buttonOn(closeMenu);
  // All three buttons are checked before any listener is touched, so a menu lacking one keeps its
  // old handlers whole.
  if (sell == nullptr || merge == nullptr || close == nullptr) {
    return;
  }
  // The buttons are shared by the cells. Without this clearing, one tap on sell would also run the
  // handler of each cell that opened the menu before.
  sell->removeAllListeners();
  merge->removeAllListeners();
  close->removeAllListeners();
  if (withMerge) {
    setActive(menuMerge, true);
    setActive(towerMenu, true);
  } else {
    setActive(towerMenu, true);
    setActive(menuMerge, false);
  }
  showOnlyThisSelection();
  // This also stores the key that _mergeCall looks up later, so it has to run each time the menu
  // opens.
  ShowTower();
  // The handlers act on whichever cell opened the menu last; a cell gone with its scene is
  // simply not called.
  const ComponentRef<TileMapController> self(this);
  auto call = [self](void (TileMapController::*action)()) {
    return [self, action] {
      if (TileMapController* const cell = self.get()) {
        (cell->*action)();
      }
    };
  };
  if (withMerge) {
    sell->addListener(call(&TileMapController::SellTower));
    merge->addListener(call(&TileMapController::_mergeCall));
    close->addListener(call(&TileMapController::CloseMenuTower));
  } else {
    close->addListener(call(&TileMapController::CloseMenuTower));
    sell->addListener(call(&TileMapController::SellTower));
  }
}

// One pass both lights this cell's marker and puts out the others, so the cell selected before
// needs no record.
void TileMapController::showOnlyThisSelection() {
  for (const ObjectRef& cell : *TowerCells) {
    TileMapController* const other = cell ? cell->getComponent<TileMapController>() : nullptr;
    if (other == nullptr) {
      continue;
    }
    setActive(other->selectedObj, other == this);
  }
}

void TileMapController::ShowTower() {
  towerDisplay = Slot ? Slot->getComponent<TowerDisplay>() : nullptr;
  const TowerDisplay* const tower = towerDisplay.get();
  GameController* const c = controller();
  if (tower == nullptr || c == nullptr) {
    return;
  }
  // Set ahead of the label checks, so merging still gets its key when the display lacks a label or
  // the preview image.
  towerLevel = tower->TowerSellCost;
  Label* const damage = c->damage.get();
  Label* const rate = c->rate.get();
  Label* const range = c->range.get();
  Image* const preview = c->towerImage.get();
  if (damage == nullptr || rate == nullptr || range == nullptr || preview == nullptr) {
    return;
  }
  damage->text = formatGeneral(tower->maxDmg);
  rate->text = formatGeneral(tower->attackDelay);
  range->text = formatGeneral(tower->attackRange);
  preview->sprite = tower->towerPreview;
  preview->setNativeSize();
  world().log().write(std::to_string(towerLevel));
}

void TileMapController::CloseMenuTower() {
  playClick();
  setActive(selectedObj, false);
  setActive(towerMenu, false);
}

void TileMapController::SellTower() {
  playClick();
  GameController* const c = controller();
  if (c == nullptr) {
    return;
  }
  // The controller gets the tower while Slot still refers to it; _destroy comes after.
  c->SellTower(Slot);
  setActive(selectedObj, false);
  _destroy();
}

// Frees the cell: isOccupied() turns false, and the partner is forgotten so that a tower placed
// here later starts without one.
void TileMapController::_destroy() {
  world().destroy(Slot);
  setActive(towerMenu, false);
  haveTower = false;
  towerForMerge = {};
}

void TileMapController::_mergeCall() {
  const GameController* const c = controller();
  const std::optional<std::size_t> nextTier =
      c != nullptr ? mergeTierIndex(towerLevel, c->balance().sellPrices)
                   : mergeTierIndex(towerLevel);
  if (!nextTier) {
    return;
  }
  // The partner may have gone while the menu was open (sold, or merged by its own cell, even
  // earlier in this frame); merging then would turn one tower into the next tier for free.
  if (!towerForMerge || towerForMerge->isDestroyPending() || !Slot || Slot->isDestroyPending()) {
    return;
  }
  playClick();
  world().destroy(Slot);
  world().destroy(towerForMerge);
  setActive(towerMenu, false);
  const std::vector<std::size_t> kinds =
      drawnTowerKinds(c != nullptr ? c->balance().towerKindMask : kAllTowerKinds);
  if (kinds.size() == kTowerKinds.size()) {
    idTower = world().random().rangeInt(0, kVariantCount);
  } else {
    // A match of fewer kinds draws among them only.
    idTower = static_cast<std::int32_t>(kinds[static_cast<std::size_t>(
        world().random().rangeInt(0, static_cast<std::int32_t>(kinds.size())))]);
  }
  if (!createTower(Tier[*nextTier], static_cast<std::size_t>(idTower))) {
    return;
  }
  if (GameController* const match = controller()) {
    match->noteMerge();
  }
  fileInRegistry(Slot);
  Booleans();
}

} // namespace mw
