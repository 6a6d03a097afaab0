#include "simulate/wave_routine.h"

#include "simulate/match_screen.h"
#include "simulate/player_view.h"

namespace mw {

bool WaveRoutine::newWave(PlayerView& view) {
  const std::int32_t shown = screen::wave(view);
  if (shown == wave_) {
    return false;
  }
  wave_ = shown;
  turn_ = 0;
  nextTurnAt_ = view.seconds();
  return true;
}

bool WaveRoutine::turnDue(const PlayerView& view) {
  // The extra wave has no end, and no turn limit either.
  const bool limited = wave_ != screen::kExtraWave;
  if (wave_ == 0 || (limited && turn_ >= turns_) || view.seconds() < nextTurnAt_) {
    return false;
  }
  ++turn_;
  nextTurnAt_ += period_;
  return true;
}

} // namespace mw
