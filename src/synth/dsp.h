#pragma once

// The building blocks of the synthesised sounds: signals as doubles at a given rate, a noise
// generator of our own, envelopes, filters and a few waveforms.

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace synth {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
// The effects' rate; the announcements have their own, lower one.
constexpr int kEffectRate = 22050;

using Signal = std::vector<double>;

inline double seconds(const std::size_t i, const int rate = kEffectRate) {
  return static_cast<double>(i) / rate;
}

inline std::size_t samplesFor(const double duration, const int rate = kEffectRate) {
  return static_cast<std::size_t>(duration * rate);
}

// Equal temperament, A4 (note 69) at 440 Hz.
double noteFrequency(int midiNote);

// xorshift32: small, fast and the same everywhere; each sound seeds its own.
class Noise {
public:
  explicit Noise(const std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

private:
  std::uint32_t state_;
};

// A frequency that glides from `from` to `to`, most of the way within `time` seconds.
struct Sweep {
  double from;
  double to;
  double time;
  double at(double t) const;
};

// Rises linearly over `attack`, then falls by e every `decay` seconds.
struct Envelope {
  double attack;
  double decay;
  double at(double t) const;
};

// Rises over `attack`, holds for `hold`, then falls by e every `release` seconds: a held note.
struct HeldEnvelope {
  double attack;
  double hold;
  double release;
  double at(double t) const;
};

// One-pole filters, cutoff in Hz.
class LowPass {
public:
  explicit LowPass(double cutoff, int rate = kEffectRate);
  double operator()(const double x) { return y_ += k_ * (x - y_); }

private:
  double k_;
  double y_ = 0;
};

class HighPass {
public:
  explicit HighPass(const double cutoff, const int rate = kEffectRate) : low_(cutoff, rate) {}
  double operator()(const double x) { return x - low_(x); }

private:
  LowPass low_;
};

// Sum of the first harmonics at 1/n, kept under Nyquist so a sweep never aliases: a soft saw.
double brightWave(double phase, double frequency, int harmonics, int rate = kEffectRate);
// The odd harmonics only, at 1/n: a soft square.
double hollowWave(double phase, double frequency, int harmonics, int rate = kEffectRate);

// A sine whose frequency follows `sweep`, shaped by `envelope`.
Signal sweptTone(double duration, Sweep sweep, Envelope envelope, int harmonics = 1,
                 int rate = kEffectRate);

// Noise through a band (low and high cutoffs), shaped by `envelope`.
Signal noiseBurst(double duration, std::uint32_t seed, double lowCut, double highCut,
                  Envelope envelope, double startsAt = 0);

// Signals added with their gains; each may start later (in samples).
Signal mix(const std::vector<std::pair<double, Signal>>& parts);
Signal delayed(const Signal& s, double bySeconds, int rate = kEffectRate);

// Rounds a thump off like an overdriven speaker, which makes it sound heavier.
Signal saturate(Signal s, double drive);

// The last `seconds` fade to zero along half a cosine, so that a part ends without a click
// wherever it stops in a longer sound.
Signal fadedOut(Signal s, double seconds, int rate = kEffectRate);

// Scales the signal so its largest sample is `peakDb` dBFS.
Signal normalised(Signal s, double peakDb);

} // namespace synth
