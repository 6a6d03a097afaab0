/*
 * Steps through the tips with one number, done_, which is both the count finished and the index of
 * the tip now due. start() reads it from the store, and lateUpdate() moves it on when the player
 * has done what the tip asks, as Dismiss() does on request. Both go through advance(), which saves
 * the number before showing the next tip.
 */
#include "game/feedback/first_match_tips.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/menu/settings_keys.h"

#include <algorithm>

namespace mw {
namespace {

// These values index the tips and are compared with the saved count, so a new order would change
// what saved progress means.
enum Tip : std::int32_t { kBuildTower, kMerge, kSellEnergy };

bool anyStanding(const ObjectList& list) {
  return list && std::any_of(list->begin(), list->end(),
                             [](const ObjectRef& tower) { return static_cast<bool>(tower); });
}

bool isShown(const ObjectRef& object) {
  const GameObject* const o = object.get();
  return o != nullptr && o->activeSelf();
}

} // namespace

void FirstMatchTips::reflect(Reflection& r) {
  r.field("controller", controller, kPublic);
  r.field("tips", tips, kPublic);
  r.operation(
      "Dismiss", [this] { Dismiss(); }, kPublic);
}

void FirstMatchTips::start() {
  const std::int32_t count = tips ? static_cast<std::int32_t>(tips->size()) : 0;
  // A saved 5 with three tips becomes 3, which means all done; a negative number becomes 0.
  done_ = std::clamp<std::int32_t>(world().store().getInt(settings_key::kTipsDone), 0, count);
  if (const GameController* const c = controller.get()) {
    lastEnergy_ = c->energyCoins();
  }
  show();
}

void FirstMatchTips::lateUpdate() {
  const GameController* const c = controller.get();
  if (c == nullptr || !tips || done_ >= static_cast<std::int32_t>(tips->size())) {
    return;
  }
  // Call this once a frame at most: it also replaces the remembered energy, so a second call would
  // miss the drop.
  if (doneByPlayer(*c)) {
    advance();
    if (done_ >= static_cast<std::int32_t>(tips->size())) {
      return;
    }
  }
  // After an advance done_ already names the next tip, so that one is held back in this same frame
  // if it has to wait.
  const ObjectRef tip = (*tips)[static_cast<std::size_t>(done_)];
  if (GameObject* const shown = tip.get()) {
    shown->setActive(!otherThingsShowing(*c) && canDoItNow(*c));
  }
}

// A tip about generators waits until the player has the mana for one, or energy to sell.
bool FirstMatchTips::canDoItNow(const GameController& c) const {
  if (done_ != kSellEnergy) {
    return true;
  }
  return c.manaCoins() >= c.generatorCost() || c.energyCoins() > 0;
}

bool FirstMatchTips::doneByPlayer(const GameController& c) {
  const std::int32_t energy = c.energyCoins();
  const bool sold = energy < lastEnergy_;
  // Updated whichever tip is due, so energy sold during an earlier tip does not count for the
  // selling tip later. A fall from 30 to 0 counts in the frame it is seen.
  lastEnergy_ = energy;
  switch (done_) {
  case kBuildTower:
    return std::any_of(c.TowerTag.begin(), c.TowerTag.end(), anyStanding);
  // The offset skips one tier's share of the lists: 24 lists in 6 tiers would start the search at
  // index 4.
  case kMerge:
    // Any tower past the first tier, as a merge makes.
    return std::any_of(c.TowerTag.begin() + kTowerTagCount / kTierCount, c.TowerTag.end(),
                       anyStanding);
  case kSellEnergy:
    return sold;
  default:
    return false;
  }
}

// While the player places something, or a panel the match waits on is open, the tip waits.
bool FirstMatchTips::otherThingsShowing(const GameController& c) const {
  return isShown(c._cancelButton) || isShown(c.PausePopUp) || isShown(c.EndPopUp) ||
         isShown(c.BonusPopUp) || isShown(c._progress) || isShown(c.towerMenu);
}

void FirstMatchTips::Dismiss() {
  if (tips && done_ < static_cast<std::int32_t>(tips->size())) {
    advance();
  }
}

void FirstMatchTips::advance() {
  ++done_;
  world().store().setInt(settings_key::kTipsDone, done_);
  show();
}

// Once done_ equals the number of tips no index matches, and all of them are switched off.
void FirstMatchTips::show() {
  if (!tips) {
    return;
  }
  for (std::size_t i = 0; i < tips->size(); ++i) {
    if (GameObject* const tip = (*tips)[i].get()) {
      tip->setActive(static_cast<std::int32_t>(i) == done_);
    }
  }
}

} // namespace mw
