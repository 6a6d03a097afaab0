/*
 * Turns the frame's pause request into the pause button's own call on the controller. update()
 * polls the input, and request() holds the checks, since PauseGame() itself would open the panel
 * over a finished match.
 */
#include "game/match/pause_on_request.h"

#include "engine/world.h"

namespace mw {
namespace {

constexpr std::int32_t kPauseSelector = 1;

bool shown(const ObjectRef& panel) {
  return panel && panel->activeSelf();
}

} // namespace

void PauseOnRequest::reflect(Reflection& r) {
  r.field("controller", controller, kPublic);
}

void PauseOnRequest::update() {
  if (world().input().pauseRequestedThisFrame()) {
    request();
  }
}

void PauseOnRequest::request() {
  GameController* const match = controller.get();
  // A speed of 0 means the match is already stopped.
  if (match == nullptr || match->SpeedGame == 0 || shown(match->PausePopUp) ||
      shown(match->EndPopUp)) {
    return;
  }
  match->PauseGame(kPauseSelector);
}

} // namespace mw
