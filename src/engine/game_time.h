#pragma once

namespace mw {

// Game time is the frame time times the global time scale. Both frame times are fixed at the
// start of a frame, so a time scale set during a frame takes effect from the next one.
class GameTime {
public:
  void beginFrame(const float unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    time_ += delta_;
  }

  float deltaTime() const { return delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  // Seconds of game time since the program started; kept in double so that long sessions
  // do not lose timer precision.
  double time() const { return time_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(const float scale) { timeScale_ = scale; }

private:
  float timeScale_ = 1;
  float unscaledDelta_ = 0;
  float delta_ = 0;
  double time_ = 0;
};

} // namespace mw
