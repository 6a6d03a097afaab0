/*
 * Turns what was queued between frames into what one frame sees: `beginFrame` replays the pointer
 * events in order over the lasting state, then takes over the zoom, pause and back requests and
 * resets their queued values.
 */
#include "engine/input.h"

namespace mw {

void Input::queuePointer(const EventKind kind, const Vec2 windowPosition) {
  queued_.push_back({kind, windowPosition});
  queuedPosition_ = windowPosition;
}

void Input::restore(const State& state) {
  position_ = state.position;
  pressPosition_ = state.pressPosition;
  queuedPosition_ = state.queuedPosition;
  held_ = state.held;
  overUi_ = state.overUi;
}

void Input::shiftPositions(const Vec2 by) {
  for (Vec2* const at : {&position_, &pressPosition_, &queuedPosition_}) {
    *at = {at->x + by.x, at->y + by.y};
  }
  // Left unshifted, these would bring the old position back at the next `beginFrame`.
  for (Event& e : queued_) {
    e.position = {e.position.x + by.x, e.position.y + by.y};
  }
}

void Input::beginFrame() {
  pressedThisFrame_ = false;
  cancelledThisFrame_ = false;
  for (const Event& e : queued_) {
    position_ = e.position;
    if (e.kind == EventKind::Down) {
      held_ = true;
      pressedThisFrame_ = true;
      // A later press overrides an earlier cancel. Down then Up in one queue leaves pressed true
      // and held false, so a quick tap still shows.
      cancelledThisFrame_ = false;
      pressPosition_ = e.position;
    } else if (e.kind == EventKind::Up) {
      held_ = false;
    } else if (e.kind == EventKind::Cancel) {
      held_ = false;
      cancelledThisFrame_ = true;
    }
  }
  queued_.clear();
  zoomSteps_ = queuedZoomSteps_;
  queuedZoomSteps_ = 0;
  pauseRequested_ = queuedPause_;
  queuedPause_ = false;
  backRequested_ = queuedBack_;
  queuedBack_ = false;
}

} // namespace mw
