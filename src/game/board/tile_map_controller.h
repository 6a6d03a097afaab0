#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/match/game_controller.h"

#include <array>
#include <cstdint>

namespace mw {

class TowerDisplay;

// A board cell: holds at most one tower or one generator, places what build mode asks for on
// a tap, searches a merge partner for its tower every frame, and opens the shared tower menu.
class TileMapController final : public ComponentOf<TileMapController> {
public:
  static constexpr std::string_view kTypeName = "TileMapController";

  void reflect(Reflection& r) override;
  void start() override;
  void update() override;
  void onTap() override;

  void setTower();
  void SellTower();
  void _destroy();
  void _mergeCall();

  bool isOccupied() const { return haveTower; }

  // Template index for a variant draw in [0, 101), and the bonus tier for a draw in [0, 100).
  static std::size_t variantIndex(std::int32_t draw);
  // The same for a match that draws only the kinds of `kindMask` (Balance::towerKindMask):
  // Normal's when it holds them all, else the draw split evenly among the kinds it holds.
  static std::size_t variantIndex(std::int32_t draw, std::int32_t kindMask);
  static std::size_t bonusTierIndex(std::int32_t draw);
  // The tier array a merge draws from, by the tower key; none outside the merge table, whose
  // keys are the sell prices of tiers 1 to 5 (Normal's unless given).
  static std::optional<std::size_t>
  mergeTierIndex(std::int32_t towerKey,
                 const std::array<std::int32_t, kTierCount>& sellPrices = Balance{}.sellPrices);

  ObjectRef gc;

private:
  ComponentRef<GameController> _GameController;
  ComponentRef<TowerDisplay> towerDisplay;

public:
  ObjectRef canSet;
  ObjectRef cantSet;
  bool canSetT1 = false;
  bool canSetT2 = false;
  bool canSetRandom = false;
  bool canSetGenerator = false;

private:
  bool haveTower = false;

public:
  bool WantUpgrade = false;
  std::array<ObjectList, kTierCount> Tier{};
  ObjectRef generator;
  ObjectRef Slot;
  ObjectRef _GeneratorSlot;

private:
  bool wantCreate = false;

public:
  ObjectRef canMerge;
  ObjectRef towerForMerge;
  ObjectRef selectedObj;
  ObjectRef towerMenu;
  ObjectRef menuSell;
  ObjectRef menuMerge;
  ObjectRef closeMenu;
  ObjectList TowerCells = makeObjectList();

private:
  std::int32_t towerLevel = 0;

public:
  std::int32_t idTower = 0;

private:
  bool canBeMerged = false;

  void Booleans();
  void CheckTowerMerge();
  // CheckTowerMerge with the controller and the tower on the cell already found.
  void checkTowerMerge(const GameController* c, const GameObject* slot);
  void ShowTower();
  void CloseMenuTower();
  void placeTower(ObjectList tier, bool firstTower, bool secondTower);
  void placeGenerator();
  // Puts a tower from `tier` at index `index` on this cell and files it in the registry.
  bool createTower(const ObjectList& tier, std::size_t index);
  void fileInRegistry(const ObjectRef& tower);
  void openMenu(bool withMerge);
  void showOnlyThisSelection();
  void playClick();
  GameController* controller();
};

} // namespace mw
