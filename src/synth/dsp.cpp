/*
 * Makes sounds as vectors of doubles: the sources fill a new Signal sample by sample, and the
 * other functions mix, shift or reshape finished signals. A source asks its envelope or sweep for
 * the value at a time in seconds, while phase and filter state carry over from one sample to the
 * next, so samples must be made in order. A Signal does not record its rate, so signals mixed
 * together must have been made at the same one.
 */
#include "synth/dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

double noteFrequency(const int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

double Sweep::at(const double t) const {
  return to + (from - to) * std::exp(-t / time);
}

double Envelope::at(const double t) const {
  // At t == attack the second branch gives exp(0) = 1, so the two parts join without a step, and
  // an attack of 0 divides nothing at t = 0.
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

double HeldEnvelope::at(const double t) const {
  if (t < attack) {
    return t / attack;
  }
  return t < attack + hold ? 1.0 : std::exp(-(t - attack - hold) / release);
}

LowPass::LowPass(const double cutoff, const int rate) : k_(1 - std::exp(-kTwoPi * cutoff / rate)) {}

double brightWave(const double phase, const double frequency, const int harmonics, const int rate) {
  double sum = 0;
  for (int n = 1; n <= harmonics && n * frequency < rate / 2.0; ++n) {
    sum += std::sin(phase * n) / n;
  }
  return sum;
}

double hollowWave(const double phase, const double frequency, const int harmonics, const int rate) {
  double sum = 0;
  for (int n = 1; n <= 2 * harmonics - 1 && n * frequency < rate / 2.0; n += 2) {
    sum += std::sin(phase * n) / n;
  }
  return sum;
}

Signal sweptTone(const double duration, const Sweep sweep, const Envelope envelope,
                 const int harmonics, const int rate) {
  Signal out(samplesFor(duration, rate));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i, rate);
    const double f = sweep.at(t);
    out[i] = brightWave(phase, f, harmonics, rate) * envelope.at(t);
    // Phase is summed step by step, not computed as f * t, so a changing frequency leaves no jump
    // in the wave.
    phase = std::fmod(phase + kTwoPi * f / rate, kTwoPi);
  }
  return out;
}

Signal noiseBurst(const double duration, const std::uint32_t seed, const double lowCut,
                  const double highCut, const Envelope envelope, const double startsAt) {
  Signal out(samplesFor(duration));
  Noise noise(seed);
  HighPass high(lowCut);
  LowPass low(highCut);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i) - startsAt;
    // The filters also run before startsAt, so their state already follows the noise when it is
    // first heard.
    const double x = low(high(noise.next()));
    out[i] = t < 0 ? 0 : x * envelope.at(t);
  }
  return out;
}

Signal mix(const std::vector<std::pair<double, Signal>>& parts) {
  std::size_t length = 0;
  for (const auto& part : parts) {
    length = std::max(length, part.second.size());
  }
  Signal out(length, 0.0);
  for (const auto& [gain, signal] : parts) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
      out[i] += gain * signal[i];
    }
  }
  return out;
}

Signal delayed(const Signal& s, const double bySeconds, const int rate) {
  Signal out(samplesFor(bySeconds, rate), 0.0);
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

Signal saturate(Signal s, const double drive) {
  for (double& x : s) {
    x = std::tanh(x * drive) / std::tanh(drive);
  }
  return s;
}

Signal fadedOut(Signal s, const double seconds, const int rate) {
  const std::size_t fade = std::min(s.size(), samplesFor(seconds, rate));
  for (std::size_t i = 0; i < fade; ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(fade);
    // At i = 0 the factor is 0, so the very last sample is silent.
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * k);
  }
  return s;
}

Signal normalised(Signal s, const double peakDb) {
  double peak = 0;
  for (const double x : s) {
    peak = std::max(peak, std::fabs(x));
  }
  const double target = std::pow(10.0, peakDb / 20);
  for (double& x : s) {
    // A silent signal stays at zero, as 0 / 0 would fill it with NaN.
    x = peak > 0 ? x * target / peak : 0;
  }
  return s;
}

} // namespace synth
