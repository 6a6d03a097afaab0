/*
 * Sums the counts of a replay's frame runs in 64 bits, ignoring other events.
 */
#include "replay/replay.h"

namespace mw {

std::uint64_t Replay::frameCount() const {
  std::uint64_t frames = 0;
  for (const ReplayEvent& event : events) {
    if (const auto* run = std::get_if<FramesEvent>(&event)) {
      frames += run->count;
    }
  }
  return frames;
}

} // namespace mw
