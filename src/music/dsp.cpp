#include "music/dsp.h"

#include <cmath>

namespace mw::music {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLog2E = 1.44269504088896340736;

// sin x for |x| <= pi / 2, by its series: the terms left out are under 1e-16.
double sineNear(const double x) {
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n <= 10; ++n) {
    term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

} // namespace

double exp2(const double x) {
  if (x > 1000) {
    return HUGE_VAL;
  }
  if (x < -1000) {
    return 0;
  }
  // 2^x = 2^n * e^(f ln 2) with |f| <= 1/2, whose series ends well within a double's precision.
  const double n = std::floor(x + 0.5);
  const double y = (x - n) * kLn2;
  double term = 1;
  double sum = 1;
  for (int k = 1; k <= 16; ++k) {
    term *= y / static_cast<double>(k);
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(n));
}

double exp(const double x) {
  return exp2(x * kLog2E);
}

double sine(const double x) {
  // Into -pi .. pi, then folded into -pi/2 .. pi/2, where sin(pi - x) = sin x.
  double y = x - 2 * kPi * std::floor(x / (2 * kPi) + 0.5);
  if (y > kPi / 2) {
    y = kPi - y;
  } else if (y < -kPi / 2) {
    y = -kPi - y;
  }
  return sineNear(y);
}

double cosine(const double x) {
  return sine(x + kPi / 2);
}

double tanPi(const double x) {
  const double angle = kPi * x;
  if (x <= 0.25) {
    // A filter's cutoff is retuned every few frames: below a quarter of the rate a Pade
    // approximant is as good as the sine over the cosine (to 1e-8) and much quicker.
    const double a2 = angle * angle;
    return angle * (945 - 105 * a2 + a2 * a2) / (945 - 420 * a2 + 15 * a2 * a2);
  }
  return sine(angle) / cosine(angle);
}

float softClip(const float x) {
  if (x >= 3) {
    return 1;
  }
  if (x <= -3) {
    return -1;
  }
  // A rational curve close to tanh that meets ±1 with zero slope at ±3.
  const float x2 = x * x;
  return x * (27 + x2) / (27 + 9 * x2);
}

float decayPerSample(const double seconds, const int sampleRate) {
  if (seconds <= 0 || sampleRate <= 0) {
    return 0;
  }
  return static_cast<float>(exp(-1 / (seconds * sampleRate)));
}

double noteFrequency(const int note) {
  return 440 * exp2((note - 69) / 12.0);
}

SineTable::SineTable() {
  for (std::size_t i = 0; i <= kSineSize; ++i) {
    table_[i] = static_cast<float>(sine(2 * kPi * static_cast<double>(i) / kSineSize));
  }
}

float SineTable::wrapped(const float phase) const {
  const float f = phase - std::floor(phase);
  return at(f >= 1 ? 0 : f);
}

Generator::Generator(const std::uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ULL) {
  // A few turns so that nearby seeds part ways at once.
  for (int i = 0; i < 4; ++i) {
    next();
  }
}

std::uint32_t Generator::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<std::uint32_t>((state_ * 2685821657736338717ULL) >> 32);
}

std::uint32_t Generator::below(const std::uint32_t count) {
  return count == 0
             ? 0
             : static_cast<std::uint32_t>((static_cast<std::uint64_t>(next()) * count) >> 32);
}

std::uint64_t hashOf(const std::string_view text, std::uint64_t into) {
  for (const char c : text) {
    into ^= static_cast<std::uint8_t>(c);
    into *= 1099511628211ULL;
  }
  return into;
}

std::uint64_t mixed(std::uint64_t seed, const std::uint64_t value) {
  seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
  return seed;
}

void Filter::tune(const double cutoffShare, const float resonance) {
  const double share = cutoffShare < 0.0001 ? 0.0001 : (cutoffShare > 0.45 ? 0.45 : cutoffShare);
  const double g = tanPi(share);
  const double k = 2 - 2 * static_cast<double>(resonance);
  const double a1 = 1 / (1 + g * (g + k));
  a1_ = static_cast<float>(a1);
  a2_ = static_cast<float>(g * a1);
  a3_ = static_cast<float>(g * g * a1);
  k_ = static_cast<float>(k);
}

} // namespace mw::music
