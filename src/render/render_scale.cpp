/*
 * Turns frame timings into an index into kSteps, where a larger index is a softer picture. Each
 * counted frame enters a ring of intervals and extends or breaks a run of fast frames; a slow
 * median is tested before a long run. Either change goes through stepTo, which empties both, so
 * each scale is judged on its own frames.
 */
#include "render/render_scale.h"

#include <algorithm>

namespace mw {
namespace {

// A share of 0.9 gives index 1 (0.875); one under every step falls back to the softest.
std::size_t sharpestNotOver(const float share) {
  for (std::size_t i = 0; i < RenderScale::kSteps.size(); ++i) {
    if (RenderScale::kSteps[i] <= share) {
      return i;
    }
  }
  return RenderScale::kSteps.size() - 1;
}

std::size_t softestNotUnder(const float share) {
  for (std::size_t i = RenderScale::kSteps.size(); i-- > 0;) {
    if (RenderScale::kSteps[i] >= share) {
      return i;
    }
  }
  return 0;
}

} // namespace

// The max keeps the range from inverting when the two bounds cross, and it needs highestStep_ to
// be declared, and so initialised, first.
RenderScale::RenderScale(const float highest, const float lowest)
    : highestStep_(sharpestNotOver(highest)),
      lowestStep_(std::max(highestStep_, softestNotUnder(lowest))), step_(highestStep_) {}

float RenderScale::lowestFor(const float devicePixelRatio) {
  return std::max(0.5f, devicePixelRatio > 1 ? 1 / devicePixelRatio : 1.0f);
}

bool RenderScale::frame(const double intervalMs, const double workMs) {
  // Written as a negation so that a NaN interval is dropped too.
  if (!(intervalMs > 0) || intervalMs > kIgnoredIntervalMs) {
    return false;
  }
  if (sinceStepUp_ >= 0 && ++sinceStepUp_ >= kFramesAStepUpMustHold) {
    // The step up held: the next one may come as soon as the first did.
    sinceStepUp_ = -1;
    fastNeeded_ = kFastFramesToStepUp;
  }
  window_[windowNext_] = intervalMs;
  windowNext_ = (windowNext_ + 1) % kWindowFrames;
  windowFilled_ = std::min(windowFilled_ + 1, kWindowFrames);
  fastRun_ = intervalMs < kOnTimeMs && workMs < kRoomyWorkMs ? fastRun_ + 1 : 0;

  if (windowFilled_ == kWindowFrames && step_ < lowestStep_ && windowMedian() > kSlowMedianMs) {
    // Slow again while the last step up was still on trial: the run needed doubles, 300 to 600 and
    // so on up to the cap.
    if (sinceStepUp_ >= 0) {
      fastNeeded_ = std::min(2 * fastNeeded_, kMostFastFramesToStepUp);
    }
    sinceStepUp_ = -1;
    stepTo(step_ + 1);
    return true;
  }
  if (fastRun_ >= fastNeeded_ && step_ > highestStep_) {
    stepTo(step_ - 1);
    sinceStepUp_ = 0;
    return true;
  }
  return false;
}

void RenderScale::stepTo(const std::size_t step) {
  step_ = step;
  // What came before the change says nothing about the new scale.
  windowFilled_ = 0;
  windowNext_ = 0;
  fastRun_ = 0;
}

double RenderScale::windowMedian() const {
  std::array<double, kWindowFrames> sorted = window_;
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(kWindowFrames / 2);
  // Works on a copy, since reordering the ring would lose which interval is oldest.
  std::nth_element(sorted.begin(), middle, sorted.end());
  return *middle;
}

} // namespace mw
