#include "synth/effects.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// -3 dBFS leaves headroom for several sounds at once before the mixer has to limit them.
constexpr double kPeakDb = -3.0;
// How long a part of a sound takes to fade out where it ends.
constexpr double kPartFade = 0.008;

// No offset (a thump's sweep leaves some), a one-millisecond fade in and a fade out that lands
// on zero, so neither end clicks; then the peak at kPeakDb.
Signal finish(Signal s, const int rate = kEffectRate) {
  HighPass dc(20, rate);
  for (double& x : s) {
    x = dc(x);
  }
  const std::size_t fadeIn = std::min(s.size() / 4, samplesFor(0.001, rate));
  const std::size_t fadeOut = std::min(s.size() / 2, samplesFor(0.012, rate));
  for (std::size_t i = 0; i < fadeIn; ++i) {
    s[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeIn));
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(fadeOut - 1);
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * k);
  }
  return normalised(std::move(s), kPeakDb);
}

// A struck bar: the fundamental and a quicker, inharmonic partial, as a small bell or a coin.
Signal bell(const double duration, const double frequency, const double decay) {
  Signal out(samplesFor(duration));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i);
    const double body = std::sin(kTwoPi * frequency * t) * Envelope{0.001, decay}.at(t);
    const double shimmer =
        std::sin(kTwoPi * 2.76 * frequency * t) * Envelope{0.0005, decay * 0.35}.at(t);
    out[i] = body + 0.4 * shimmer;
  }
  return fadedOut(std::move(out), kPartFade);
}

// A brass-like note: a soft saw, darker as it fades, with a little vibrato once it sounds.
Signal horn(const double duration, const double frequency, const HeldEnvelope envelope) {
  constexpr int kRate = kAnnouncementRate;
  Signal out(samplesFor(duration, kRate));
  LowPass tone(2400, kRate);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i, kRate);
    const double vibrato = t > 0.08 ? 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) : 1;
    const double f = frequency * vibrato;
    out[i] = tone(brightWave(phase, f, 10, kRate) * envelope.at(t));
    phase = std::fmod(phase + kTwoPi * f / kRate, kTwoPi);
  }
  return fadedOut(std::move(out), kPartFade, kRate);
}

// A low drum hit at the announcements' rate.
Signal drum(const double duration, const Sweep sweep, const Envelope envelope) {
  return fadedOut(sweptTone(duration, sweep, envelope, 1, kAnnouncementRate), kPartFade,
                  kAnnouncementRate);
}

Signal later(const Signal& s, const double bySeconds) {
  return delayed(s, bySeconds, kAnnouncementRate);
}

// A reedy buzz of odd harmonics: the sound of "no".
Signal buzz(const double duration, const double frequency, const HeldEnvelope envelope) {
  Signal out(samplesFor(duration));
  LowPass tone(1800);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = tone(hollowWave(phase, frequency, 6) * envelope.at(seconds(i)));
    phase = std::fmod(phase + kTwoPi * frequency / kEffectRate, kTwoPi);
  }
  return fadedOut(std::move(out), kPartFade);
}

} // namespace

Signal click() {
  return finish(mix({
      {1.0, sweptTone(0.035, {2600, 1900, 0.01}, {0.0005, 0.006})},
      {0.3, noiseBurst(0.035, 11, 3000, 9000, {0.0002, 0.002})},
  }));
}

Signal tank() {
  return finish(saturate(mix({
                             {1.0, sweptTone(0.42, {150, 42, 0.05}, {0.002, 0.11})},
                             {0.35, noiseBurst(0.42, 23, 40, 700, {0.001, 0.03})},
                         }),
                         2.2));
}

Signal turret() {
  return finish(mix({
      {1.0, sweptTone(0.16, {760, 260, 0.018}, {0.001, 0.032}, 3)},
      {0.45, noiseBurst(0.16, 37, 600, 3500, {0.0005, 0.01})},
  }));
}

Signal bigGun() {
  return finish(saturate(mix({
                             {1.0, sweptTone(0.58, {95, 30, 0.09}, {0.003, 0.16})},
                             {0.5, noiseBurst(0.58, 41, 30, 380, {0.004, 0.19})},
                             {0.35, noiseBurst(0.58, 43, 1500, 8000, {0.0005, 0.008})},
                         }),
                         1.8));
}

Signal laser() {
  return finish(mix({
      {1.0, sweptTone(0.3, {2600, 280, 0.07}, {0.001, 0.1}, 6)},
      {0.6, sweptTone(0.3, {2640, 290, 0.07}, {0.001, 0.09}, 6)},
  }));
}

Signal machineGun() {
  // Three quick cracks, each weaker: the rattle of one burst.
  return finish(mix({
      {1.0, noiseBurst(0.085, 53, 700, 6000, {0.0005, 0.007})},
      {0.6, noiseBurst(0.085, 59, 700, 6000, {0.0005, 0.006}, 0.022)},
      {0.35, noiseBurst(0.085, 61, 700, 6000, {0.0005, 0.005}, 0.044)},
      {0.8, sweptTone(0.085, {190, 90, 0.01}, {0.001, 0.012})},
  }));
}

Signal kill() {
  // A small pop with a falling chirp: heard many times a wave, so short and light.
  return finish(mix({
      {1.0, noiseBurst(0.2, 71, 900, 6000, {0.0005, 0.016})},
      {0.8, sweptTone(0.2, {1100, 320, 0.03}, {0.001, 0.035}, 3)},
      {0.3, sweptTone(0.2, {2300, 900, 0.02}, {0.0005, 0.012})},
  }));
}

Signal coins() {
  // Two quick rising tings, G6 then C7.
  return finish(mix({
      {0.9, bell(0.42, noteFrequency(91), 0.06)},
      {1.0, delayed(bell(0.34, noteFrequency(96), 0.1), 0.075)},
  }));
}

Signal merge() {
  // A rising sweep into a bright C major chime, one note after another.
  return finish(mix({
      {0.45, sweptTone(0.55, {300, 1400, 0.07}, {0.05, 0.06}, 4)},
      {0.35, noiseBurst(0.55, 83, 1500, 7000, {0.045, 0.05})},
      {0.8, delayed(bell(0.4, noteFrequency(84), 0.09), 0.08)},
      {0.6, delayed(bell(0.36, noteFrequency(88), 0.09), 0.12)},
      {0.7, delayed(bell(0.32, noteFrequency(91), 0.1), 0.16)},
  }));
}

Signal waveStart() {
  // A drum and a rising fourth on a horn: here they come.
  const Signal hit = drum(0.4, {120, 45, 0.04}, {0.002, 0.11});
  return finish(mix({
                    {0.8, horn(0.24, noteFrequency(62), {0.02, 0.13, 0.04})},
                    {0.8, later(horn(0.7, noteFrequency(67), {0.02, 0.3, 0.12}), 0.2)},
                    {0.35, later(horn(0.7, noteFrequency(74), {0.03, 0.28, 0.12}), 0.2)},
                    {1.0, hit},
                    {0.8, later(hit, 0.2)},
                }),
                kAnnouncementRate);
}

Signal baseHit() {
  // A heavy thud and a falling two-tone warning.
  return finish(mix({
      {1.0, saturate(sweptTone(0.48, {110, 38, 0.06}, {0.002, 0.12}), 2.0)},
      {0.35, noiseBurst(0.48, 97, 60, 900, {0.001, 0.05})},
      {0.35, buzz(0.13, noteFrequency(78), {0.004, 0.09, 0.02})},
      {0.35, delayed(buzz(0.3, noteFrequency(72), {0.004, 0.12, 0.05}), 0.13)},
  }));
}

Signal gameOver() {
  // G, E flat, then a long C in the minor, over a low C and G: the end.
  return finish(mix({
                    {0.7, horn(0.34, noteFrequency(67), {0.02, 0.22, 0.05})},
                    {0.7, later(horn(0.34, noteFrequency(63), {0.02, 0.22, 0.05}), 0.32)},
                    {0.7, later(horn(1.05, noteFrequency(60), {0.03, 0.35, 0.22}), 0.64)},
                    {0.5, later(horn(1.05, noteFrequency(48), {0.05, 0.3, 0.25}), 0.64)},
                    {0.35, later(horn(1.05, noteFrequency(43), {0.05, 0.3, 0.25}), 0.64)},
                    {0.6, later(drum(0.5, {90, 40, 0.05}, {0.003, 0.15}), 0.64)},
                }),
                kAnnouncementRate);
}

Signal refused() {
  // Two low buzzes, the second lower: not enough.
  return finish(mix({
      {1.0, buzz(0.11, noteFrequency(58), {0.004, 0.07, 0.015})},
      {1.0, delayed(buzz(0.17, noteFrequency(54), {0.004, 0.1, 0.025}), 0.12)},
  }));
}

Signal mergeRise() {
  // A bell gliding up a fifth, C to G, over a quiet octave: the game plays it higher with each
  // tier, so that a better merge sounds brighter.
  Signal glide(samplesFor(0.5));
  double phase = 0;
  for (std::size_t i = 0; i < glide.size(); ++i) {
    const double t = seconds(i);
    const double f = Sweep{noteFrequency(72), noteFrequency(79), 0.06}.at(t);
    glide[i] = std::sin(phase) * Envelope{0.002, 0.16}.at(t);
    phase = std::fmod(phase + kTwoPi * f / kEffectRate, kTwoPi);
  }
  return finish(mix({
      {1.0, fadedOut(std::move(glide), kPartFade)},
      {0.45, delayed(bell(0.42, noteFrequency(91), 0.12), 0.07)},
      {0.25, bell(0.5, noteFrequency(60), 0.15)},
  }));
}

Signal bossEntry() {
  // Two low horns a semitone apart over a slow drum: something big is coming.
  const Signal hit = drum(0.9, {70, 32, 0.08}, {0.004, 0.3});
  return finish(mix({
                    {1.0, hit},
                    {0.7, later(drum(0.6, {70, 32, 0.08}, {0.004, 0.2}), 0.42)},
                    {0.8, horn(1.2, noteFrequency(38), {0.08, 0.6, 0.25})},
                    {0.55, horn(1.2, noteFrequency(39), {0.12, 0.55, 0.25})},
                    {0.4, later(horn(0.8, noteFrequency(50), {0.05, 0.35, 0.2}), 0.42)},
                }),
                kAnnouncementRate);
}

Signal achievement() {
  // C, E, G and C above, quick bells that ring on together, with a sparkle on the last.
  std::vector<std::pair<double, Signal>> parts;
  const int notes[4] = {84, 88, 91, 96};
  for (int n = 0; n < 4; ++n) {
    parts.push_back({n == 3 ? 1.0 : 0.75,
                     delayed(bell(0.9 - 0.07 * n, noteFrequency(notes[n]), 0.28), 0.07 * n)});
  }
  parts.push_back({0.2, delayed(noiseBurst(0.5, 89, 6000, 10000, {0.002, 0.08}), 0.21)});
  return finish(mix(parts));
}

Signal newRecord() {
  // After the game-over sound has had its say: G, C, E rising to a held C major chord an
  // octave up, brighter and longer than an achievement's.
  constexpr double kAfterGameOver = 0.9;
  std::vector<std::pair<double, Signal>> parts;
  const int run[3] = {79, 84, 88};
  for (int n = 0; n < 3; ++n) {
    parts.push_back(
        {0.7, delayed(bell(0.5, noteFrequency(run[n]), 0.2), kAfterGameOver + 0.1 * n)});
  }
  for (const int note : {84, 88, 91, 96}) {
    parts.push_back({note == 96 ? 0.9 : 0.6,
                     delayed(bell(1.1, noteFrequency(note), 0.45), kAfterGameOver + 0.3)});
  }
  parts.push_back(
      {0.25, delayed(noiseBurst(0.6, 97, 6500, 11000, {0.002, 0.1}), kAfterGameOver + 0.32)});
  return finish(mix(parts));
}

} // namespace synth
