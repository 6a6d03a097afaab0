#pragma once

#include <cstdint>

namespace mw {

class PlayerView;

// A player's rhythm within a wave: it notices a new wave on the round label and then has a
// turn every `period` seconds, up to `turns` turns a wave (as many as it likes in the endless
// extra wave).
class WaveRoutine {
public:
  WaveRoutine(double period, std::int32_t turns) : period_(period), turns_(turns) {}

  // True once when the round label names a wave other than the last one seen.
  bool newWave(PlayerView& view);
  std::int32_t wave() const { return wave_; }
  // True when a turn is due; `turn` counts them from 0 within the wave.
  bool turnDue(const PlayerView& view);
  std::int32_t turn() const { return turn_ - 1; }

private:
  double period_;
  std::int32_t turns_;
  std::int32_t wave_ = 0;
  std::int32_t turn_ = 0;
  double nextTurnAt_ = 0;
};

} // namespace mw
