/*
 * Converts a pointer's state between window and screen pixels, and counts a recording's frames.
 */
#include "replay/replay.h"

namespace mw {

Input::State storedPointer(const Input::State& live, const Screen& screen) {
  // The copy carries over every other field; only the three positions depend on the screen.
  Input::State stored = live;
  stored.position = screen.fromWindow(live.position);
  stored.pressPosition = screen.fromWindow(live.pressPosition);
  stored.queuedPosition = screen.fromWindow(live.queuedPosition);
  return stored;
}

Input::State livePointer(const Input::State& stored, const Screen& screen) {
  Input::State live = stored;
  live.position = screen.toWindow(stored.position);
  live.pressPosition = screen.toWindow(stored.pressPosition);
  live.queuedPosition = screen.toWindow(stored.queuedPosition);
  return live;
}

std::uint64_t Replay::frameCount() const {
  std::uint64_t frames = 0;
  for (const ReplayEvent& event : events) {
    if (const auto* run = std::get_if<FramesEvent>(&event)) {
      // One event stands for a run of frames: runs of 3 and 2 with a tap between them count 5.
      frames += run->count;
    }
  }
  return frames;
}

} // namespace mw
