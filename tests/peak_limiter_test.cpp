#include "drivers/sdl/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace mw {
namespace {

constexpr int kRate = 48000;

std::vector<float> sine(const std::size_t count, const double frequency, const float amplitude) {
  std::vector<float> s(count);
  for (std::size_t i = 0; i < count; ++i) {
    s[i] = amplitude * static_cast<float>(std::sin(2 * 3.14159265358979 * frequency * i / kRate));
  }
  return s;
}

// The signal after the limiter, sample by sample, and the gain it applied to each.
struct Limited {
  std::vector<float> out;
  std::vector<float> gains;
};

Limited limit(PeakLimiter& limiter, std::vector<float> in) {
  Limited result{std::move(in), {}};
  for (float& s : result.out) {
    limiter.process(&s, 1);
    result.gains.push_back(limiter.gain());
  }
  return result;
}

TEST(PeakLimiterTest, ASignalUnderTheCeilingComesOutExactlyAsItWentInOnlyLater) {
  PeakLimiter limiter(kRate);
  std::vector<float> in = sine(kRate / 2, 440, 0.9f);
  in[1000] = PeakLimiter::kCeiling; // at the ceiling is still under it
  in[2000] = -PeakLimiter::kCeiling;
  std::vector<float> out = in;
  limiter.process(out.data(), out.size());
  const std::size_t latency = limiter.latency();
  ASSERT_GT(latency, 0u);
  ASSERT_LT(latency, static_cast<std::size_t>(kRate / 100)); // well under a frame of picture
  for (std::size_t i = 0; i < latency; ++i) {
    ASSERT_EQ(out[i], 0.0f);
  }
  for (std::size_t i = latency; i < out.size(); ++i) {
    ASSERT_EQ(out[i], in[i - latency]) << "sample " << i;
  }
}

TEST(PeakLimiterTest, PeaksStayUnderTheCeilingAndTheGainNeverJumps) {
  struct Case {
    const char* what;
    std::vector<float> signal;
  };
  std::vector<float> burst = sine(kRate, 220, 0.3f);
  for (std::size_t i = kRate / 4; i < kRate / 4 + kRate / 20; ++i) {
    burst[i] *= 10; // three times full scale for 50 ms
  }
  std::vector<float> spikes = sine(kRate, 330, 0.5f);
  for (std::size_t i = 5000; i < spikes.size(); i += 7919) {
    spikes[i] = i % 2 == 0 ? 6.0f : -6.0f; // single samples far over
  }
  const std::vector<Case> cases = {
      {"a loud burst in a quiet tone", burst},
      {"lone spikes", spikes},
      {"a tone held at twice full scale", sine(kRate, 150, 2.0f)},
  };
  for (const Case& c : cases) {
    PeakLimiter limiter(kRate);
    const Limited limited = limit(limiter, c.signal);
    const std::size_t window = limiter.latency() + 1;
    for (std::size_t i = 0; i < limited.out.size(); ++i) {
      ASSERT_LE(std::fabs(limited.out[i]), PeakLimiter::kCeiling * (1 + 1e-6f))
          << c.what << ", sample " << i;
    }
    // The gain glides: it moves by no more than a window's share a sample, where clipping or a
    // gain set sample by sample would jump.
    float largest = 0;
    for (std::size_t i = 1; i < limited.gains.size(); ++i) {
      largest = std::max(largest, std::fabs(limited.gains[i] - limited.gains[i - 1]));
    }
    EXPECT_LE(largest, 1.0f / static_cast<float>(window) + 1e-6f) << c.what;
    EXPECT_LT(*std::min_element(limited.gains.begin(), limited.gains.end()), 0.5f) << c.what;
  }
}

TEST(PeakLimiterTest, ALoudToneIsBroughtToTheCeilingNotBelowAndQuietAfterItIsUntouchedAgain) {
  PeakLimiter limiter(kRate);
  std::vector<float> in = sine(kRate / 2, 200, 1.6f);
  const std::vector<float> quiet = sine(3 * kRate, 200, 0.5f);
  in.insert(in.end(), quiet.begin(), quiet.end());
  const Limited limited = limit(limiter, in);
  const std::size_t latency = limiter.latency();
  float loudPeak = 0;
  for (std::size_t i = kRate / 4; i < kRate / 2; ++i) {
    loudPeak = std::max(loudPeak, std::fabs(limited.out[i]));
  }
  EXPECT_GT(loudPeak, 0.97f * PeakLimiter::kCeiling);
  // Released within two seconds: the last second is the input as it was.
  for (std::size_t i = in.size() - kRate; i < in.size(); ++i) {
    ASSERT_EQ(limited.out[i], in[i - latency]) << "sample " << i;
  }
  EXPECT_EQ(limiter.gain(), 1.0f);
}

} // namespace
} // namespace mw
