/*
 * Each sample's needed gain passes through a slow release, a sliding minimum and a running mean,
 * and the result multiplies the sample that came in window_ - 1 steps earlier. Every minimum in
 * that mean covers the delayed sample's own needed gain, so the mean stays at or below it,
 * rounding aside. All state carries over between calls, so a stream may be processed in blocks of
 * any size.
 */
#include "drivers/sdl/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Within this of 1 (a ten-thousandth of a decibel) a recovering gain is 1, so that the release
// ends rather than approach 1 for ever.
constexpr double kAtRest = 1e-5;

} // namespace

// At 48000 Hz the window is 96 samples, a delay of 95. The smoothing ring starts full of ones, so
// its sum starts at the window's length.
PeakLimiter::PeakLimiter(const int sampleRate, const float ceiling)
    : ceiling_(ceiling > 0 ? ceiling : kCeiling),
      releaseStep_(1 - std::exp(-1 / (kReleaseSeconds * std::max(sampleRate, 1)))),
      window_(std::max<std::size_t>(
          2, static_cast<std::size_t>(std::lround(kLookAheadSeconds * std::max(sampleRate, 1))))),
      delayed_(window_, 0.0f), delayedRight_(window_, 0.0f), minValues_(window_, 1.0f),
      minStamps_(window_, 0), smoothing_(window_, 1.0f),
      smoothingSum_(static_cast<double>(window_)) {}

double PeakLimiter::releasedTowardsOne(const double gain) const {
  const double released = gain + (1 - gain) * releaseStep_;
  return released > 1 - kAtRest ? 1.0 : released;
}

void PeakLimiter::process(float* const left, float* const right, const std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const float x = left[i];
    const float level =
        right != nullptr ? std::max(std::fabs(x), std::fabs(right[i])) : std::fabs(x);
    // With a ceiling of 0.944, a level of 1.888 needs a gain of 0.5.
    const double needed = level > ceiling_ ? static_cast<double>(ceiling_) / level : 1.0;
    held_ = std::min(needed, releasedTowardsOne(held_));
    const auto held = static_cast<float>(held_);

    // The smallest held gain of the window: drop what left the window, then what the new
    // gain undercuts, then queue the new gain.
    if (minCount_ > 0 && minStamps_[minFront_] + window_ <= stamp_) {
      minFront_ = (minFront_ + 1) % window_;
      --minCount_;
    }
    while (minCount_ > 0 && minValues_[(minFront_ + minCount_ - 1) % window_] >= held) {
      --minCount_;
    }
    const std::size_t back = (minFront_ + minCount_) % window_;
    minValues_[back] = held;
    minStamps_[back] = stamp_;
    ++minCount_;
    const float lowest = minValues_[minFront_];

    const float leaving = smoothing_[at_];
    // Swapping one entry in the sum keeps the mean's cost independent of the window's length.
    smoothingSum_ += static_cast<double>(lowest) - static_cast<double>(leaving);
    belowOne_ += (lowest < 1 ? 1 : 0);
    belowOne_ -= (leaving < 1 ? 1 : 0);
    smoothing_[at_] = lowest;
    lastGain_ =
        belowOne_ == 0
            ? 1.0f
            : std::min(1.0f, static_cast<float>(smoothingSum_ / static_cast<double>(window_)));

    if (lastGain_ < 1) {
      ++reducedSamples_;
      lowestGain_ = std::min(lowestGain_, lastGain_);
    }

    delayed_[at_] = x;
    if (right != nullptr) {
      delayedRight_[at_] = right[i];
    }
    // After the step at_ points to the oldest sample, which is read here before the next pass
    // overwrites it.
    at_ = (at_ + 1) % window_;
    left[i] = delayed_[at_] * lastGain_;
    if (right != nullptr) {
      right[i] = delayedRight_[at_] * lastGain_;
    }
    ++stamp_;
  }
}

} // namespace mw
