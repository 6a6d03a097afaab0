#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw {

// Keeps a mix's peaks under a ceiling without clipping them. The signal is delayed by a short
// look-ahead, so the gain is already down when a peak is heard: it falls smoothly over the
// look-ahead before the peak, holds while the mix stays loud and recovers over the release
// time. A signal that never passes the ceiling comes out exactly as it went in, only later.
class PeakLimiter {
public:
  // -0.5 dBFS: the converter after the mixer never sees full scale.
  static constexpr float kCeiling = 0.944f;
  static constexpr double kLookAheadSeconds = 0.002;
  static constexpr double kReleaseSeconds = 0.15;

  explicit PeakLimiter(int sampleRate, float ceiling = kCeiling);

  // Limits mono samples in place.
  void process(float* samples, std::size_t count) { process(samples, nullptr, count); }
  // Limits a pair of channels in place by one gain, so that the stereo picture stays put.
  void process(float* left, float* right, std::size_t count);

  // How many samples later a sample comes out.
  std::size_t latency() const { return window_ - 1; }
  // The gain on the sample that came out last, 1 when the limiter is at rest.
  float gain() const { return lastGain_; }
  // Since the start: how many samples came out turned down, and the lowest gain of all.
  std::uint64_t reducedSamples() const { return reducedSamples_; }
  float lowestGain() const { return lowestGain_; }
  // Those two counted again from now.
  void restartMeasures() {
    reducedSamples_ = 0;
    lowestGain_ = 1;
  }

private:
  double releasedTowardsOne(double gain) const;

  float ceiling_;
  double releaseStep_;
  std::size_t window_;
  std::size_t at_ = 0;
  // The input, delayed by the window less one sample.
  std::vector<float> delayed_;
  std::vector<float> delayedRight_;
  // The gain each sample needs, with instant attack and a slow release. In doubles: near 1 a
  // float's steps are coarser than the release's, which would stall a hair under 1.
  double held_ = 1;
  // The smallest held gain of the last `window_` samples: a monotonic queue in a ring.
  std::vector<float> minValues_;
  std::vector<std::size_t> minStamps_;
  std::size_t minFront_ = 0;
  std::size_t minCount_ = 0;
  std::size_t stamp_ = 0;
  // The window's mean of those minimums is the gain applied. Counting the entries below 1 lets
  // a quiet passage come out at exactly 1, whatever rounding the running sum collected.
  std::vector<float> smoothing_;
  double smoothingSum_;
  std::size_t belowOne_ = 0;
  float lastGain_ = 1;
  std::uint64_t reducedSamples_ = 0;
  float lowestGain_ = 1;
};

} // namespace mw
