#pragma once

#include "engine/vector_math.h"

#include <vector>

namespace mw {

// The primary pointer (mouse button 0 or the first finger), in screen pixels with the origin
// at the bottom left. Drivers queue what happened between frames; each frame sees the result.
class Input {
public:
  enum class EventKind { Down, Move, Up };

  void queuePointer(EventKind kind, Vec2 screenPosition);
  // Lifts where the pointer was last queued, not where the previous frame left it.
  void queuePointerUp() { queuePointer(EventKind::Up, queuedPosition_); }
  // Applies the queued events: called by the world at the start of every frame.
  void beginFrame();

  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }
  // Where the pointer went down in this frame; meaningful while pointerPressedThisFrame().
  Vec2 pressPosition() const { return pressPosition_; }

  bool pointerOverUi() const { return overUi_; }
  void setPointerOverUi(const bool over) { overUi_ = over; }

private:
  struct Event {
    EventKind kind;
    Vec2 position;
  };

  std::vector<Event> queued_;
  Vec2 position_;
  Vec2 pressPosition_;
  Vec2 queuedPosition_;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool overUi_ = false;
};

} // namespace mw
