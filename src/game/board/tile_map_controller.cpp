/*
 * Runs a board cell: each frame it copies the build mode from the GameController, shows whether
 * the cell is free and looks for a merge partner, and a tap then opens the tower menu or places a
 * tower or generator. A placed tower goes into Slot and into the controller's registry list for
 * its tag, which the partner search reads. Booleans closes a placement or merge by marking the
 * cell occupied and ending build mode.
 */
#include "game/board/tile_map_controller.h"

#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/board/tower_tags.h"
#include "game/towers/tower_display.h"

namespace mw {

namespace {

constexpr std::array<std::string_view, kTierCount> kTierNames = {"Tier1", "Tier2", "Tier3",
                                                                 "Tier4", "Tier5", "Tier6"};
constexpr std::int32_t kVariantDraws = 101;
constexpr std::int32_t kBonusTierDraws = 100;

} // namespace

// Of the 101 draws, 0 to 20 give variant 0 (21 draws), 21 to 40 and 41 to 60 give 1 and 2 (20
// each), 61 to 85 give 3 (25) and 86 to 100 give 4 (15).
std::size_t TileMapController::variantIndex(const std::int32_t draw) {
  if (draw <= 20) {
    return 0;
  }
  if (draw <= 40) {
    return 1;
  }
  if (draw <= 60) {
    return 2;
  }
  return draw <= 85 ? 3 : 4;
}

std::size_t TileMapController::variantIndex(const std::int32_t draw, const std::int32_t kindMask) {
  const std::vector<std::size_t> kinds = drawnTowerKinds(kindMask);
  if (kinds.size() == kTowerKinds.size()) {
    return variantIndex(draw);
  }
  // Scales the draw to the list. With two kinds, draw 50 gives 100 / 101 = 0 and draw 51 gives 102
  // / 101 = 1; the highest draw, 100, still stays below the list's size.
  return kinds[static_cast<std::size_t>(draw) * kinds.size() / kVariantDraws];
}

std::size_t TileMapController::bonusTierIndex(const std::int32_t draw) {
  // Indexes into Tier, not tier numbers: 20 of 100 draws give tier 3, 75 give tier 4 and 5 give
  // tier 5.
  if (draw < 20) {
    return 2;
  }
  return draw < 95 ? 3 : 4;
}

void TileMapController::reflect(Reflection& r) {
  r.field("gc", gc, kPublic);
  r.field("_GameController", _GameController, kPrivate);
  r.field("towerDisplay", towerDisplay, kPrivate);
  r.field("canSet", canSet, kPublic);
  r.field("cantSet", cantSet, kPublic);
  r.field("canSetT1", canSetT1, kPublic);
  r.field("canSetT2", canSetT2, kPublic);
  r.field("canSetRandom", canSetRandom, kPublic);
  r.field("canSetGenerator", canSetGenerator, kPublic);
  r.field("haveTower", haveTower, kPrivate);
  r.field("WantUpgrade", WantUpgrade, kPublic);
  // Each entry is a field of its own, so Tier[0] is registered as Tier1.
  for (std::size_t i = 0; i < Tier.size(); ++i) {
    r.field(kTierNames[i], Tier[i], kPublic);
  }
  r.field("generator", generator, kPublic);
  r.field("Slot", Slot, kPublic);
  r.field("_GeneratorSlot", _GeneratorSlot, kPublic);
  r.field("wantCreate", wantCreate, kPrivate);
  r.field("canMerge", canMerge, kPublic);
  r.field("towerForMerge", towerForMerge, kPublic);
  r.field("selectedObj", selectedObj, kPublic);
  r.field("towerMenu", towerMenu, kPublic);
  r.field("menuSell", menuSell, kPublic);
  r.field("menuMerge", menuMerge, kPublic);
  r.field("closeMenu", closeMenu, kPublic);
  r.field("TowerCells", TowerCells, kPublic);
  r.field("towerLevel", towerLevel, kPrivate);
  r.field("idTower", idTower, kPublic);
  r.field("canBeMerged", canBeMerged, kPrivate);

  r.operation(
      "setTower", [this] { setTower(); }, kPublic);
  r.operation(
      "Booleans", [this] { Booleans(); }, kPrivate);
  r.operation(
      "CheckTowerMerge", [this] { CheckTowerMerge(); }, kPrivate);
  r.operation(
      "ShowTower", [this] { ShowTower(); }, kPrivate);
  r.operation(
      "CloseMenuTower", [this] { CloseMenuTower(); }, kPrivate);
  r.operation(
      "SellTower", [this] { SellTower(); }, kPublic);
  r.operation(
      "_destroy", [this] { _destroy(); }, kPublic);
  r.operation(
      "_mergeCall", [this] { _mergeCall(); }, kPublic);
}

GameController* TileMapController::controller() {
  return _GameController.get();
}

void TileMapController::playClick() {
  if (GameController* const c = controller()) {
    c->PlaySound();
  }
}

void TileMapController::start() {
  for (const ObjectRef& cell : world().findAllWithTag("TowerCell")) {
    TowerCells->push_back(cell);
  }
  _GameController = gc ? gc->getComponent<GameController>() : nullptr;
  GameController* const c = controller();
  if (c == nullptr) {
    return;
  }
  // Taken once, so lists assigned to the controller's Tier later do not reach this cell.
  Tier = c->Tier;
  setActive(canSet, false);
  setActive(cantSet, false);
}

void TileMapController::update() {
  // Set before the search below, so a partner first found in this frame shows its marker, and can
  // be merged with, from the next frame on.
  canBeMerged = static_cast<bool>(towerForMerge);
  setActive(canMerge, canBeMerged);
  GameController* const c = controller();
  // Nothing is destroyed before the frame ends and nothing here fills the slot, so it
  // resolves once for the whole step.
  const GameObject* const slot = Slot.get();
  checkTowerMerge(c, slot);
  if (c == nullptr) {
    return;
  }
  // Outside build mode the canSet flags keep their last values, so whatever reads them must test
  // wantCreate as well, as onTap does.
  wantCreate = c->wantCreate;
  if (wantCreate && !WantUpgrade) {
    canSetT1 = c->canSetT1;
    canSetT2 = c->canSetT2;
    canSetRandom = c->canSetRandom;
    canSetGenerator = c->canSetGenerator;
    for (const bool flag : {canSetT1, canSetT2, canSetRandom, canSetGenerator}) {
      if (flag) {
        setTower();
      }
    }
  } else {
    setActive(canSet, false);
    setActive(cantSet, false);
  }
  // Frees the cell when its tower or generator was removed from elsewhere, such as a generator
  // that wore out.
  if (slot == nullptr && !_GeneratorSlot) {
    haveTower = false;
    setActive(canMerge, false);
    // A partner belongs to the tower that found it, not to the cell.
    towerForMerge = {};
  }
}

void TileMapController::setTower() {
  setActive(canSet, !haveTower);
  setActive(cantSet, haveTower);
}

void TileMapController::onTap() {
  if (world().input().pointerOverUi()) {
    return;
  }
  // A generator also sets haveTower but leaves Slot empty, so its cell opens no menu.
  if (haveTower && Slot && !wantCreate && !canBeMerged) {
    openMenu(false);
  }
  if (haveTower && canBeMerged && Slot && !wantCreate) {
    openMenu(true);
  }
  // The branches are not exclusive by else: after a placement, Booleans has set haveTower and
  // cleared wantCreate, which keeps the later ones from placing again. With canSetGenerator set,
  // no tower is placed.
  if (canSetT1 && !haveTower && wantCreate && !canSetGenerator) {
    placeTower(Tier[0], true, false);
  }
  if (canSetT2 && !haveTower && wantCreate && !canSetGenerator) {
    placeTower(Tier[3], false, true);
  }
  if (canSetRandom && !haveTower && wantCreate && !canSetGenerator) {
    placeTower({}, false, false);
  }
  if (!canSetT1 && !canSetT2 && canSetGenerator && !haveTower && wantCreate) {
    placeGenerator();
  }
}

void TileMapController::placeTower(ObjectList tier, const bool firstTower, const bool secondTower) {
  playClick();
  // Holds the raw draw from 0 to 100 here, whereas _mergeCall stores a variant index in the same
  // field.
  idTower = world().random().rangeInt(0, kVariantDraws);
  if (!firstTower && !secondTower) {
    tier = Tier[bonusTierIndex(world().random().rangeInt(0, kBonusTierDraws))];
  }
  const GameController* const drawn = controller();
  // When no tower could be made, build mode stays on and the controller is not told of a
  // placement.
  if (!createTower(tier, drawn != nullptr ? variantIndex(idTower, drawn->balance().towerKindMask)
                                          : variantIndex(idTower))) {
    return;
  }
  GameController* const c = controller();
  if (c == nullptr) {
    return;
  }
  if (firstTower) {
    c->TowerSetted1();
  }
  fileInRegistry(Slot);
  if (secondTower) {
    c->TowerSetted2();
  }
  Booleans();
}

// Slot changes only on success. An earlier tower in it is not destroyed here; _mergeCall does that
// before it calls.
bool TileMapController::createTower(const ObjectList& tier, const std::size_t index) {
  if (!tier || index >= tier->size() || !(*tier)[index]) {
    return false;
  }
  const Transform& cell = transform();
  const ObjectRef made = world().instantiate((*tier)[index], cell.position(), cell.rotation());
  if (!made) {
    return false;
  }
  Slot = made;
  made->setName(made->tag());
  return true;
}

void TileMapController::placeGenerator() {
  playClick();
  if (!generator) {
    return;
  }
  const Transform& cell = transform();
  _GeneratorSlot = world().instantiate(generator, cell.position(), cell.rotation());
  GameController* const c = controller();
  if (c == nullptr) {
    return;
  }
  c->GeneratorSetted();
  Booleans();
}

// Tag number n belongs to list n - 1, so Tower15 goes to index 14. checkTowerMerge uses the same
// rule, and a tower not filed here is never found as a partner.
void TileMapController::fileInRegistry(const ObjectRef& tower) {
  GameController* const c = controller();
  if (c == nullptr || !tower || !c->towers) {
    return;
  }
  const std::optional<std::int32_t> number =
      towerTagNumber(tower->tag(), static_cast<std::int32_t>(c->towers->size()));
  if (!number) {
    return;
  }
  if (const ObjectList& list = (*c->towers)[static_cast<std::size_t>(*number - 1)]) {
    list->push_back(tower);
  }
}

// The cell's own copies are cleared at once because update refreshes them only in the next frame.
// The selection marks are hidden on all listed cells, since the menu may have been opened from
// another one.
void TileMapController::Booleans() {
  wantCreate = false;
  haveTower = true;
  canSetT1 = false;
  canSetT2 = false;
  canSetRandom = false;
  canSetGenerator = false;
  GameController* const c = controller();
  if (c == nullptr) {
    return;
  }
  c->WantUpgrade = false;
  c->CancelTower();
  for (const ObjectRef& cell : *TowerCells) {
    if (TileMapController* const other = cell ? cell->getComponent<TileMapController>() : nullptr) {
      setActive(other->selectedObj, false);
    }
  }
}

} // namespace mw
