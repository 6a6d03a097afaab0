#pragma once

#include <array>
#include <cstddef>

namespace mw {

// How many of the canvas's pixels a frame is painted at, following how late frames run: a
// slower phone gets a softer picture at 60 frames a second rather than a sharp one at 40. The
// picture is scaled where it is painted, so the screen, the pointer and everything the game
// sees stay in the canvas's full pixels.
//
// The rule: one step down when the median interval of the last 60 frames passes 20 ms; one
// step back up after 300 frames in a row that came on time (interval under 17.5 ms, a 60 Hz
// display's frame and its jitter) with the page's work under 8 ms, room for the sharper
// picture. A step up that has to come down again within 600 frames makes the next try at it
// wait twice as long (up to 4,800 frames), so a phone at the edge settles instead of
// flapping. Intervals over 250 ms (a hidden tab, a stall) are nobody's fault and count for
// nothing.
class RenderScale {
public:
  // Shares of the canvas's pixels, sharpest first. Eighths, so that the 32-pixel tiles the
  // page repaints land on whole pixels at every step.
  static constexpr std::array<float, 5> kSteps{1.0f, 0.875f, 0.75f, 0.625f, 0.5f};
  static constexpr std::size_t kWindowFrames = 60;
  static constexpr double kSlowMedianMs = 20;
  static constexpr double kOnTimeMs = 17.5;
  static constexpr double kRoomyWorkMs = 8;
  static constexpr int kFastFramesToStepUp = 300;
  static constexpr int kMostFastFramesToStepUp = 4800;
  static constexpr int kFramesAStepUpMustHold = 600;
  static constexpr double kIgnoredIntervalMs = 250;

  // Between the sharpest step not over `highest` and the softest not under `lowest`; it
  // starts at the sharpest. The same step for both is a fixed scale.
  RenderScale(float highest, float lowest);
  // The floor for a device: never fewer pixels than CSS pixels, and never under half.
  static float lowestFor(float devicePixelRatio);

  // One frame: the time since the one before and the page's work on it, in milliseconds.
  // True when the scale changed.
  bool frame(double intervalMs, double workMs);

  float scale() const { return kSteps[step_]; }
  std::size_t step() const { return step_; }
  // The frames in a row that must come on time before the next step up.
  int fastFramesToStepUp() const { return fastNeeded_; }

private:
  void stepTo(std::size_t step);
  double windowMedian() const;

  std::size_t highestStep_;
  std::size_t lowestStep_;
  std::size_t step_;
  std::array<double, kWindowFrames> window_{};
  std::size_t windowFilled_ = 0;
  std::size_t windowNext_ = 0;
  int fastRun_ = 0;
  int fastNeeded_ = kFastFramesToStepUp;
  // Frames since the last step up, or -1 when the last change was a step down (or none).
  int sinceStepUp_ = -1;
};

} // namespace mw
