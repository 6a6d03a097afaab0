#pragma once

#include "engine/vector_math.h"

#include <vector>

namespace mw {

// The primary pointer (mouse button 0 or the first finger), in window pixels (origin top-left,
// y down, as drivers report it), and the player's other requests: zoom steps (a pinch or the
// mouse wheel), a pause (the window lost focus, the page was hidden, ...) and a back (Escape,
// the back button), which the game decides about. Drivers queue what happened
// between frames; each frame sees the result. What reads the pointer as screen pixels (the
// camera, for the board) turns it with Screen::fromWindow.
class Input {
public:
  // Cancel lifts the pointer without a release: whatever the press was about to do is dropped,
  // as when a touch is taken over by a gesture or a card.
  enum class EventKind { Down, Move, Up, Cancel };
  struct Event {
    EventKind kind;
    Vec2 position;
  };
  // What lasts from one frame to the next, apart from the queue.
  struct State {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 queuedPosition;
    bool held = false;
    bool overUi = false;
  };

  void queuePointer(EventKind kind, Vec2 windowPosition);
  // Lifts where the pointer was last queued, not where the previous frame left it.
  void queuePointerUp() { queuePointer(EventKind::Up, queuedPosition_); }
  // Applies the queued events: called by the world at the start of every frame.
  void beginFrame();

  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }
  // Where the pointer went down in this frame; meaningful while pointerPressedThisFrame().
  Vec2 pressPosition() const { return pressPosition_; }

  // True in the frame the pointer was cancelled rather than released.
  bool pointerCancelledThisFrame() const { return cancelledThisFrame_; }

  bool pointerOverUi() const { return overUi_; }
  void setPointerOverUi(const bool over) { overUi_ = over; }

  // Positive steps come closer, negative go back.
  void queueZoomSteps(int steps) { queuedZoomSteps_ += steps; }
  int zoomStepsThisFrame() const { return zoomSteps_; }

  void queuePauseRequest() { queuedPause_ = true; }
  bool pauseRequestedThisFrame() const { return pauseRequested_; }
  void queueBackRequest() { queuedBack_ = true; }
  bool backRequestedThisFrame() const { return backRequested_; }

  // What the next frame will apply, as drivers queued it.
  const std::vector<Event>& queuedEvents() const { return queued_; }
  int queuedZoomSteps() const { return queuedZoomSteps_; }
  bool pauseQueued() const { return queuedPause_; }
  bool backQueued() const { return queuedBack_; }

  State state() const { return {position_, pressPosition_, queuedPosition_, held_, overUi_}; }
  void restore(const State& state);

  // Moves every position, applied and queued, by `by`: when a screen changes height under a
  // pointer that keeps its screen pixel (a script's, a stored replay's), its window pixel moves.
  void shiftPositions(Vec2 by);

private:
  std::vector<Event> queued_;
  Vec2 position_;
  Vec2 pressPosition_;
  Vec2 queuedPosition_;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool cancelledThisFrame_ = false;
  bool overUi_ = false;
  int queuedZoomSteps_ = 0;
  int zoomSteps_ = 0;
  bool queuedPause_ = false;
  bool pauseRequested_ = false;
  bool queuedBack_ = false;
  bool backRequested_ = false;
};

} // namespace mw
