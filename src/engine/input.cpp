#include "engine/input.h"

namespace mw {

void Input::queuePointer(const EventKind kind, const Vec2 screenPosition) {
  queued_.push_back({kind, screenPosition});
  queuedPosition_ = screenPosition;
}

void Input::beginFrame() {
  pressedThisFrame_ = false;
  for (const Event& e : queued_) {
    position_ = e.position;
    if (e.kind == EventKind::Down) {
      held_ = true;
      pressedThisFrame_ = true;
      pressPosition_ = e.position;
    } else if (e.kind == EventKind::Up) {
      held_ = false;
    }
  }
  queued_.clear();
}

} // namespace mw
