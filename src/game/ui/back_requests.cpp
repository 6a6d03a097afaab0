/*
 * Turns a back request into a single action: closing the topmost visible member or, with none
 * visible, running the scene's own answer. update() polls the input and calls handle(), which
 * works out the drawing order afresh each time, so panels may be shown, hidden or reordered
 * between requests.
 */
#include "game/ui/back_requests.h"

#include "engine/ui_components.h"
#include "engine/world.h"
#include "game_api/device_feedback.h"

#include <algorithm>

namespace mw {
namespace {

// An object's place in the order the interface is drawn: its sibling indices from the root.
std::vector<std::size_t> drawPlace(const GameObject& object) {
  // Compared element by element, the later drawn is greater: {0, 3} beats {0, 2, 5}, and a child
  // {0, 3, 0} beats its parent {0, 3}.
  std::vector<std::size_t> place;
  for (const GameObject* o = &object; o != nullptr; o = o->parent().get()) {
    place.push_back(o->siblingIndex());
  }
  std::reverse(place.begin(), place.end());
  return place;
}

} // namespace

void BackRequests::join(const ObjectRef panel, const ObjectRef closeButton) {
  join(
      panel, [closeButton] { return closeButton && closeButton->activeInHierarchy(); },
      [closeButton] {
        if (Button* const button = closeButton ? closeButton->getComponent<Button>() : nullptr) {
          button->click();
        }
      });
}

void BackRequests::join(const ObjectRef panel, std::function<bool()> mayClose,
                        std::function<void()> close) {
  members_.push_back({panel, std::move(mayClose), std::move(close)});
}

const BackRequests::Member* BackRequests::topmost() const {
  const Member* top = nullptr;
  std::vector<std::size_t> topPlace;
  for (const Member& member : members_) {
    const GameObject* const panel = member.panel.get();
    if (panel == nullptr || !panel->activeInHierarchy()) {
      continue;
    }
    std::vector<std::size_t> place = drawPlace(*panel);
    // On equal places, as when one panel joined twice, the first to join wins.
    if (top == nullptr || place > topPlace) {
      top = &member;
      topPlace = std::move(place);
    }
  }
  return top;
}

bool BackRequests::wouldClose() const {
  const Member* const top = topmost();
  return top != nullptr && top->mayClose();
}

void BackRequests::handle() {
  if (const Member* const top = topmost()) {
    if (top->mayClose()) {
      // A copy: closing may change what joined.
      const std::function<void()> close = top->close;
      close();
    }
  } else if (nothingOpen_) {
    nothingOpen_();
  }
  // Asked after closing, so the device learns whether another back request would find something to
  // close.
  if (DeviceFeedback* const device = deviceFeedback(world())) {
    device->backHandled(wouldClose());
  }
}

void BackRequests::update() {
  if (world().input().backRequestedThisFrame()) {
    handle();
  }
}

} // namespace mw
