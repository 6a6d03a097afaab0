#pragma once

namespace mw {

// Game time is the frame time times the global time scale. Both frame times are fixed at the
// start of a frame, so a time scale set during a frame takes effect from the next one.
class GameTime {
public:
  // Everything the clock carries from one frame to the next.
  struct State {
    double time = 0;
    float timeScale = 1;
    float unscaledDelta = 0;
    float delta = 0;
  };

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

  State state() const { return {time_, timeScale_, unscaledDelta_, delta_}; }
  void restore(const State& state) {
    time_ = state.time;
    timeScale_ = state.timeScale;
    unscaledDelta_ = state.unscaledDelta;
    delta_ = state.delta;
  }

private:
  float timeScale_ = 1;
  float unscaledDelta_ = 0;
  float delta_ = 0;
  double time_ = 0;
};

} // namespace mw
