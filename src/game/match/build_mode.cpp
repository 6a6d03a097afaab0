// Build mode: the build commands, cancelling, the charges a board cell confirms, and the two
// money services outside build mode (energy sales and tower sales).
#include "engine/int32_math.h"
#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/match/game_controller.h"
#include "game/towers/tower_display.h"

#include <algorithm>

namespace mw {

namespace {

constexpr std::int32_t kCoinsPerSale = 5;

} // namespace

// The common path of the three build buttons. The kind selects the price check, the hint's place
// and the flag to raise. Nothing is charged here: the price is taken by TowerSetted1, TowerSetted2
// or GeneratorSetted.
void GameController::enterBuildMode(const BuildKind kind) {
  struct Mode {
    bool affordable;
    Vec2 hintPosition;
    bool* flag;
  };
  const Mode mode = kind == BuildKind::FirstTower
                        ? Mode{GoldCoins >= Tower1Cost, {56, 7}, &canSetT1}
                    : kind == BuildKind::SecondTower
                        ? Mode{GoldCoins >= Tower2Cost, {92, 7}, &canSetT2}
                        : Mode{ManaCoins >= GeneratorCost, {184, 7}, &canSetGenerator};
  // canSetTower is false while a build is pending and canSetRandom is true while a random tower
  // waits for its place, so either one keeps a second build from starting. The refusal comes
  // before the sound and is silent.
  if (!mode.affordable || !canSetTower || canSetRandom) {
    return;
  }
  PlaySound();
  if (!deactivate(towerMenu) || !activate(animWantSet)) {
    return;
  }
  RectTransform* const hint = r_animWantSet.get();
  if (hint == nullptr) {
    return;
  }
  hint->anchoredPosition = mode.hintPosition;
  if (!activate(_cancelButton)) {
    return;
  }
  *mode.flag = true;
  // These are set only after the steps above have succeeded, so an early return leaves no build
  // pending.
  wantCreate = true;
  canSetTower = false;
}

void GameController::SetTower1() {
  enterBuildMode(BuildKind::FirstTower);
}

void GameController::SetTower2() {
  enterBuildMode(BuildKind::SecondTower);
}

void GameController::SetGenerator() {
  enterBuildMode(BuildKind::Generator);
}

// Clears the flags of all the build kinds, the random tower's included, so it need not know which
// one was pending.
void GameController::CancelTower() {
  PlaySound();
  canSetT1 = false;
  canSetT2 = false;
  canSetGenerator = false;
  canSetRandom = false;
  wantCreate = false;
  if (!deactivate(_cancelButton)) {
    return;
  }
  canSetTower = true;
  deactivate(animWantSet);
}

void GameController::CloseTowerMenu() {
  PlaySound();
  deactivate(towerMenu);
}

// The gold is taken when the tower is placed and not when build mode opens, so cancelling needs no
// refund.
void GameController::TowerSetted1() {
  GoldCoins = wrapSub(GoldCoins, Tower1Cost);
  canSetTower = true;
  deactivate(animWantSet);
}

void GameController::TowerSetted2() {
  GoldCoins = wrapSub(GoldCoins, Tower2Cost);
  canSetTower = true;
  deactivate(animWantSet);
}

// A generator is paid for in mana, unlike the towers, and is also counted among the deeds.
void GameController::GeneratorSetted() {
  ManaCoins = wrapSub(ManaCoins, GeneratorCost);
  deeds_.generatorsPlaced = wrapAdd(deeds_.generatorsPlaced, 1);
  canSetTower = true;
  deactivate(animWantSet);
}

// Sells five coins at a time, or all that are left when there are fewer. At a price of 10 and a
// bonus of 20, five coins have a base of 50 and pay 60 gold, while three have a base of 30 and pay
// 36.
void GameController::SellEnergyCoins() {
  PlaySound();
  // Single precision throughout, in the order a coin's worth is written: price plus bonus.
  const auto price = static_cast<float>(CostEnergyCoins);
  const auto bonus = static_cast<float>(SellBonus);
  float gain = 0;
  if (EnergyCoins > kCoinsPerSale - 1) {
    EnergyCoins = wrapSub(EnergyCoins, kCoinsPerSale);
    const float base = static_cast<float>(kCoinsPerSale) * price;
    // Single precision rounds at each step, so regrouping this sum could shift the result slightly
    // and, close to a half, change the gold paid.
    gain = base + base / 100.0f * bonus;
  } else {
    const float base = static_cast<float>(EnergyCoins) * price;
    gain = base / 100.0f * bonus + base;
    EnergyCoins = 0;
  }
  // A half goes to the even neighbour: 62.5 pays 62 and 63.5 pays 64.
  const auto paid = static_cast<std::int32_t>(roundHalfEven(gain));
  GoldCoins = wrapAdd(GoldCoins, paid);
  // The record is kept in gold received, not in coins sold.
  deeds_.biggestEnergySale = std::max(deeds_.biggestEnergySale, paid);
  if (!setText(gold, std::to_string(GoldCoins))) {
    return;
  }
  setText(_energy, std::to_string(EnergyCoins));
}

// The argument is the tower's own object. This pays its sell price and logs the amount, but does
// not remove the tower.
void GameController::SellTower(const ObjectRef Slot) {
  PlaySound();
  const TowerDisplay* const tower = Slot ? Slot->getComponent<TowerDisplay>() : nullptr;
  if (tower == nullptr) {
    return;
  }
  GoldCoins = wrapAdd(GoldCoins, tower->TowerSellCost);
  world().log().write(std::to_string(tower->TowerSellCost));
}

} // namespace mw
