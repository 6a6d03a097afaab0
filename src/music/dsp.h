#pragma once

// The arithmetic under the synthesiser. Everything is computed by our own routines from plain
// IEEE operations, never the platform's libm, so a score renders to the same bits wherever
// it is built (natively or as wasm): the page and the desktop hear the same samples.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mw::music {

// 2 to the power x, to a few units in the last place of a double.
double exp2(double x);
// e to the power x.
double exp(double x);
// sin and cos of x in radians, for |x| up to a few hundred.
double sine(double x);
double cosine(double x);
// tan(pi * x) for x in 0 .. 0.49: what a filter's cutoff becomes.
double tanPi(double x);
// A soft clip: tanh's shape, reaching ±1 at ±3.
float softClip(float x);

// The factor by which a level falls each sample to fall by e in `seconds`.
float decayPerSample(double seconds, int sampleRate);
// The frequency of a MIDI note (A4, 69, at 440 Hz).
double noteFrequency(int note);

// A period of the sine in `kSineSize` steps, read with linear interpolation: phases in cycles.
class SineTable {
public:
  static constexpr std::size_t kSineSize = 2048;
  SineTable();
  // sin(2 pi phase) for phase in [0, 1).
  float at(float phase) const {
    const float x = phase * static_cast<float>(kSineSize);
    const auto i = static_cast<std::size_t>(x);
    const float t = x - static_cast<float>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * t;
  }
  // Any phase, wrapped into one period first.
  float wrapped(float phase) const;

private:
  std::array<float, kSineSize + 1> table_{};
};

// Our own generator (xorshift64*): the same numbers everywhere, seeded by what it varies.
class Generator {
public:
  explicit Generator(std::uint64_t seed);
  std::uint32_t next();
  // 0 .. 1, never 1.
  float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  // -1 .. 1.
  float signedUnit() { return unit() * 2 - 1; }
  // 0 .. count - 1.
  std::uint32_t below(std::uint32_t count);

private:
  std::uint64_t state_;
};

// A name's hash (FNV-1a), to seed a generator by what it varies.
std::uint64_t hashOf(std::string_view text, std::uint64_t into = 14695981039346656037ULL);
std::uint64_t mixed(std::uint64_t seed, std::uint64_t value);

// A state-variable filter (the trapezoidal kind): low-pass, band-pass and high-pass at once.
class Filter {
public:
  // `cutoff` over the sample rate, kept under 0.45; resonance 0 .. 0.9.
  void tune(double cutoffShare, float resonance);
  // One sample in; the low-pass out.
  float low(float x) {
    step(x);
    return low_;
  }
  float band(float x) {
    step(x);
    return band_;
  }
  float high(float x) {
    step(x);
    return x - k_ * band_ - low_;
  }
  void reset() { s1_ = s2_ = low_ = band_ = 0; }

private:
  void step(const float x) {
    const float v3 = x - s2_;
    band_ = a1_ * s1_ + a2_ * v3;
    low_ = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2 * band_ - s1_;
    s2_ = 2 * low_ - s2_;
  }
  float a1_ = 1, a2_ = 0, a3_ = 0, k_ = 2;
  float s1_ = 0, s2_ = 0, low_ = 0, band_ = 0;
};

// A saw from -1 to 1 whose step is rounded off over one sample on either side (polyBLEP), so
// that it does not alias into a whine.
inline float smoothSaw(const float phase, const float step) {
  float v = 2 * phase - 1;
  if (phase < step) {
    const float t = phase / step;
    v -= t + t - t * t - 1;
  } else if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    v -= t * t + t + t + 1;
  }
  return v;
}

// A square from two of those saws half a period apart.
inline float smoothSquare(const float phase, const float step) {
  const float other = phase < 0.5f ? phase + 0.5f : phase - 0.5f;
  return smoothSaw(phase, step) - smoothSaw(other, step);
}

inline float advance(float phase, const float step) {
  phase += step;
  return phase >= 1 ? phase - 1 : phase;
}

} // namespace mw::music
