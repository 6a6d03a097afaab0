/*
 * Counts a generator's life down one call at a time, reporting each loss on its bar and to the
 * controller found at start-up. The bar steps are fixed for a starting life of 2: one hit halves
 * it, the next empties it and schedules the removal.
 */
#include "game/board/generator.h"

#include "engine/int32_math.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/match/game_controller.h"

namespace mw {

void Generator::reflect(Reflection& r) {
  r.field("_GameController", _GameController, kPrivate);
  r.field("gc", gc, kPublic);
  r.field("hp", hp, kPublic);
  r.field("_hp", _hp, kPublic);
  r.operation(
      "DamageGen", [this] { DamageGen(); }, kPublic);
  r.operation(
      "DestroyGen", [this] { DestroyGen(); }, kPrivate);
  r.operation(
      "addGeneratorCoins", [this] { addGeneratorCoins(); }, kPrivate);
}

void Generator::start() {
  gc = world().findWithTag("GameController");
  _GameController = gc ? gc->getComponent<GameController>() : nullptr;
}

void Generator::DamageGen() {
  _hp = wrapSub(_hp, 1);
  if (_hp == 1) {
    if (!hp) {
      return;
    }
    hp->transform().setLocalScale({0.5f, 1, 1});
  }
  if (_hp == 0) {
    if (!hp) {
      return;
    }
    hp->transform().setLocalScale({0, 1, 1});
    DestroyGen();
  }
  if (GameController* const controller = _GameController.get()) {
    controller->GetEnergyCoins();
  }
}

void Generator::DestroyGen() {
  // The delay runs in game time and the object stays live meanwhile; a further DamageGen call
  // takes _hp to -1, which matches neither bar step but still reaches GetEnergyCoins.
  world().destroyAfter(gameObject().ref(), kRemoveDelay);
}

void Generator::addGeneratorCoins() {
  if (GameController* const controller = _GameController.get()) {
    controller->GetEnergyCoins();
  }
}

} // namespace mw
