/*
 * Puts a replacement with a countdown where a buy button is cooling down. Each frame the
 * controller's cooldown state switches the replacements on or off, and those that are on take over
 * their button's layout and get the seconds left. Nothing is remembered between frames, so the
 * controller alone decides what shows.
 */
#include "game/feedback/buy_button_faces.h"

#include "engine/number_format.h"
#include "engine/scene_refs.h"

#include <cmath>
#include <string>

namespace mw {

void BuyButtonFaces::reflect(Reflection& r) {
  static constexpr std::array<std::string_view, kBuyButtonCount> kAway = {"away1", "away2",
                                                                          "away3"};
  static constexpr std::array<std::string_view, kBuyButtonCount> kAwayText = {
      "awayText1", "awayText2", "awayText3"};
  r.field("controller", controller, kPublic);
  for (std::size_t i = 0; i < kBuyButtonCount; ++i) {
    r.field(kAway[i], away[i], kPublic);
    r.field(kAwayText[i], awayText[i], kPublic);
  }
}

void BuyButtonFaces::lateUpdate() {
  const GameController* const c = controller.get();
  if (c == nullptr) {
    return;
  }
  // The order must match the controller's cooldown indices, as i picks the button, its cooldown
  // and its replacement alike.
  const std::array<ObjectRef, kBuyButtonCount> buttons = {c->buyButton25, c->buyButton50,
                                                          c->buyButton100};
  for (std::size_t i = 0; i < kBuyButtonCount; ++i) {
    const bool cooling = c->buyButtonCooling(i);
    setActive(away[i], cooling);
    if (!cooling) {
      continue;
    }
    // Wherever the button stands now.
    const auto* const home = buttons[i] ? buttons[i]->getComponent<RectTransform>() : nullptr;
    auto* const place = away[i] ? away[i]->getComponent<RectTransform>() : nullptr;
    // Anchor and pivot go along with the position, which is measured from them.
    if (home != nullptr && place != nullptr) {
      place->anchor = home->anchor;
      place->pivot = home->pivot;
      place->anchoredPosition = home->anchoredPosition;
      place->size = home->size;
    }
    // Whole seconds, counted up, so that 0 never shows while it is still away.
    const float left = std::max(std::ceil(c->buyButtonCooldown(i)), 1.0f);
    // With 2.3 seconds left this says 3; with 0.4 it says 1.
    setText(awayText[i], "Enemy\nin " + formatGeneral(left) + " s");
  }
}

} // namespace mw
