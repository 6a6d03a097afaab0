// The three timed buy buttons and the round bonuses that every fifth wave's token buys.
#include "engine/int32_math.h"
#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/enemies/wave_spawner.h"
#include "game/match/game_controller.h"

namespace mw {

// Turns an index into one of the three named members, so that the press and the timer can be
// written once for all the buttons. The index must be below kBuyButtonCount.
ObjectRef GameController::buyButton(const std::size_t index) const {
  const std::array<ObjectRef, kBuyButtonCount> buttons = {buyButton25, buyButton50, buyButton100};
  return buttons[index];
}

// A press without enough gold is ignored, and no sound plays. Setting buy[index] is what starts
// the cooldown, because update runs the timer of each button whose flag is set.
void GameController::pressBuyButton(const std::size_t index) {
  const std::int32_t price = balance_.buyButtonGold[index];
  if (GoldCoins < price) {
    return;
  }
  PlaySound();
  // Looked up before the charge, so a missing button costs no gold.
  GameObject* const button = buyButton(index).get();
  if (button == nullptr) {
    return;
  }
  button->setActive(false);
  buy[index] = true;
  // The press buys a tough enemy: it pays mana when killed and hurts when it escapes.
  GoldCoins = wrapSub(GoldCoins, price);
  deeds_.toughEnemiesCalled = wrapAdd(deeds_.toughEnemiesCalled, 1);
  if (WaveSpawner* const spawner = waveSpawner.get()) {
    // The order is that of the buttons: index 0 calls SpawnSuperEnemy1.
    const std::array<void (WaveSpawner::*)(), kBuyButtonCount> summon = {
        &WaveSpawner::SpawnSuperEnemy1, &WaveSpawner::SpawnSuperEnemy2,
        &WaveSpawner::SpawnSuperEnemy3};
    (spawner->*summon[index])();
  }
}

// Called from update while buy[index] is set. The label shows the rounded time but the end is
// tested on the exact one, so with 0.4 seconds left it reads 0 while the button is still hidden.
void GameController::runBuyButtonTimer(const std::size_t index) {
  cdTime[index] -= world().time().deltaTime();
  const std::string& left = cooldownTexts_[index].of(
      roundHalfEven(cdTime[index]), [](const float seconds) { return formatGeneral(seconds); });
  if (!showText(buyButtonText[index], left)) {
    return;
  }
  if (cdTime[index] <= 0) {
    // The clock is refilled when it ends and not at the press, so the next press finds it full;
    // awake fills it the first time.
    cdTime[index] = balance_.buyCooldown;
    buy[index] = false;
    activate(buyButton(index));
  }
}

// Only opens the panel, and only with a token in hand. The token is spent in TakeBonus, once a
// choice is made.
void GameController::ButtonBonus() {
  GameObject* const panel = BonusPopUp.get();
  if (panel == nullptr) {
    return;
  }
  if (!panel->activeSelf() && BonusCount >= 1) {
    panel->setActive(true);
  }
}

// A number outside 1 to 3, or a call while the panel is hidden, spends nothing and only rewrites
// the two bonus labels.
void GameController::TakeBonus(const std::int32_t buttonNum) {
  // Each choice hides the panel, so a repeated call finds it closed and cannot spend a second
  // token.
  auto panelShown = [this] { return BonusPopUp && BonusPopUp->activeSelf(); };
  auto spendToken = [this] {
    deeds_.bonusesTaken = wrapAdd(deeds_.bonusesTaken, 1);
    BonusCount = wrapSub(BonusCount, 1);
    return setText(BonusCountText, std::to_string(BonusCount));
  };
  if (buttonNum == 1 && panelShown()) {
    PlaySound();
    SellBonus = wrapAdd(SellBonus, balance_.saleBonusStep);
    BonusPopUp->setActive(false);
    if (!spendToken()) {
      return;
    }
  }
  if (buttonNum == 2 && panelShown()) {
    PlaySound();
    towerBonusAttack += balance_.attackBonusStep;
    BonusPopUp->setActive(false);
    if (!spendToken()) {
      return;
    }
  }
  if (buttonNum == 3 && panelShown()) {
    PlaySound();
    BonusPopUp->setActive(false);
    SetRandomTower();
    if (!spendToken()) {
      return;
    }
  }
  if (!setText(_BonusAttack, "Attack Bonus: " + formatGeneral(towerBonusAttack))) {
    return;
  }
  setText(_BonusSale, "Sale Bonus: " + std::to_string(SellBonus));
}

// Opens placing without choosing a tower kind and without taking gold. While canSetRandom stands,
// enterBuildMode refuses the ordinary builds; CancelTower clears it.
void GameController::SetRandomTower() {
  PlaySound();
  if (GameObject* const menu = towerMenu.get()) {
    menu->setActive(false);
  } else {
    return;
  }
  wantCreate = true;
  canSetTower = false;
  canSetRandom = true;
}

} // namespace mw
