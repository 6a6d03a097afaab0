/*
 * Steps the match through its speeds and keeps the choice in the store. start() and NextSpeed()
 * both end in show(), which sets the world's speed before looking for the caption, so a missing
 * label costs only the text.
 */
#include "game/match/game_speed_button.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/menu/settings_keys.h"

#include <string>

namespace mw {
namespace {

constexpr int kFastest = 3;

} // namespace

void GameSpeedButton::reflect(Reflection& r) {
  r.field("caption", caption, kPublic);
  r.operation(
      "NextSpeed", [this] { NextSpeed(); }, kPublic);
}

void GameSpeedButton::start() {
  const std::int32_t stored = world().store().getInt(settings_key::kGameSpeed);
  // Anything stored outside 1 to 3, such as the 0 of a key never written, starts at 1.
  show(stored >= 1 && stored <= kFastest ? stored : 1);
}

void GameSpeedButton::NextSpeed() {
  // The remainder brings the top speed round: 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1.
  const int next = world().gameSpeed() % kFastest + 1;
  world().store().setInt(settings_key::kGameSpeed, next);
  show(next);
}

void GameSpeedButton::show(const int speed) {
  world().setGameSpeed(speed);
  if (Label* const label = caption.get()) {
    label->text = std::to_string(speed) + "\u00d7";
  }
}

} // namespace mw
