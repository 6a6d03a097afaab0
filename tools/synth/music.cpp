#include "synth/music.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace synth {
namespace {

// Below the effects, which sit at -3 dBFS: the music is background.
constexpr double kMusicPeakDb = -6.0;
// Long notes are cut off at their length; this much before it they fade to silence.
constexpr double kNoteFade = 0.02;

double at(const std::size_t i) {
  return seconds(i, kMusicRate);
}

std::size_t length(const double duration) {
  return samplesFor(duration, kMusicRate);
}

// A loop of whole beats. Notes are added where they start and whatever runs past the end
// comes round to the start, as it would if the loop had always been playing.
class Loop {
public:
  Loop(const double bpm, const int beats)
      : beat_(60.0 / bpm),
        samples_(static_cast<std::size_t>(std::lround(beats * beat_ * kMusicRate)), 0.0) {}

  void add(const double atBeat, const Signal& note, const double gain) {
    const auto start = static_cast<std::size_t>(std::lround(atBeat * beat_ * kMusicRate));
    for (std::size_t i = 0; i < note.size(); ++i) {
      samples_[(start + i) % samples_.size()] += gain * note[i];
    }
  }

  double beat() const { return beat_; }
  const Signal& samples() const { return samples_; }

private:
  double beat_;
  Signal samples_;
};

// Runs a filter with memory over the loop until its state repeats, and keeps that last turn:
// the filter's output then loops as seamlessly as its input.
Signal periodic(const Signal& loop, const std::function<double(double)>& filter) {
  constexpr int kTurns = 4;
  Signal out(loop.size());
  for (int turn = 0; turn < kTurns; ++turn) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      out[i] = filter(loop[i]);
    }
  }
  return out;
}

// Repeats of the signal `delaySeconds` apart, each `feedback` of the one before.
Signal echoed(const Signal& loop, const double delaySeconds, const double feedback,
              const double wet) {
  std::vector<double> line(length(delaySeconds), 0.0);
  std::size_t head = 0;
  LowPass darker(2500, kMusicRate);
  return periodic(loop, [&](const double x) {
    const double echo = line[head];
    line[head] = darker(x + echo * feedback);
    head = (head + 1) % line.size();
    return x + wet * echo;
  });
}

// Three slightly detuned soft saws under a low-pass: a warm, slow chord tone.
Signal padNote(const int note, const double duration, const HeldEnvelope envelope) {
  const double f = noteFrequency(note);
  Signal out(length(duration));
  LowPass first(1300, kMusicRate);
  LowPass second(1300, kMusicRate);
  double phases[3] = {0, 2.1, 4.2};
  const double detune[3] = {1.0, 1.0018, 0.9982};
  for (std::size_t i = 0; i < out.size(); ++i) {
    double x = 0;
    for (int v = 0; v < 3; ++v) {
      x += brightWave(phases[v], f * detune[v], 6, kMusicRate);
      phases[v] = std::fmod(phases[v] + kTwoPi * f * detune[v] / kMusicRate, kTwoPi);
    }
    out[i] = second(first(x / 3)) * envelope.at(at(i));
  }
  return fadedOut(std::move(out), kNoteFade, kMusicRate);
}

// A soft electric-piano pluck: a sine whose brightness fades faster than it does.
Signal pluck(const int note, const double decay) {
  const double f = noteFrequency(note);
  Signal out(length(decay * 6));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(i);
    const double brightness = 1.2 * std::exp(-t / (decay * 0.3));
    const double modulator = std::sin(kTwoPi * 2 * f * t);
    out[i] = std::sin(kTwoPi * f * t + brightness * modulator) * Envelope{0.004, decay}.at(t);
  }
  return out;
}

// A round bass note with just enough harmonics to be heard on a phone's speaker.
Signal bassNote(const int note, const HeldEnvelope envelope, const double duration) {
  const double f = noteFrequency(note);
  Signal out(length(duration));
  LowPass tone(700, kMusicRate);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = tone(brightWave(phase, f, 5, kMusicRate)) * envelope.at(at(i));
    phase = std::fmod(phase + kTwoPi * f / kMusicRate, kTwoPi);
  }
  return fadedOut(std::move(out), kNoteFade, kMusicRate);
}

Signal softKick() {
  Signal out(length(0.3));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(i);
    const double f = Sweep{130, 48, 0.03}.at(t);
    out[i] = std::sin(phase) * Envelope{0.002, 0.08}.at(t);
    phase = std::fmod(phase + kTwoPi * f / kMusicRate, kTwoPi);
  }
  return out;
}

Signal shaker(const std::uint32_t seed) {
  Signal out(length(0.07));
  Noise noise(seed);
  HighPass high(2500, kMusicRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = high(noise.next()) * Envelope{0.003, 0.014}.at(at(i));
  }
  return out;
}

// Dry and wet parts together, without offset, at the music's peak.
Signal finishLoop(const Signal& dry, const Signal& echoing) {
  Signal both(dry.size());
  for (std::size_t i = 0; i < dry.size(); ++i) {
    both[i] = dry[i] + echoing[i];
  }
  HighPass dc(20, kMusicRate);
  return normalised(periodic(both, [&](const double x) { return dc(x); }), kMusicPeakDb);
}

} // namespace

Signal menuMusic() {
  // F major at 100 beats a minute, a bar each of Fmaj7, Dm7, Bbmaj7 and Cadd9: slow pads,
  // a round bass and a plucked arpeggio with an echo.
  struct Bar {
    int bass;
    int chord[4];
  };
  const Bar bars[4] = {{41, {53, 57, 60, 64}},
                       {38, {50, 53, 57, 60}},
                       {34, {46, 50, 53, 57}},
                       {36, {48, 52, 55, 62}}};
  const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 3, 2};
  Loop dry(100, 16);
  Loop plucks(100, 16);
  const double bar = 4 * dry.beat();
  for (int b = 0; b < 4; ++b) {
    const double start = 4.0 * b;
    for (const int note : bars[b].chord) {
      dry.add(start, padNote(note, bar + 1.6, {0.7, bar - 0.9, 0.45}), 0.2);
    }
    dry.add(start, bassNote(bars[b].bass, {0.02, bar - 0.4, 0.3}, bar + 1.0), 0.7);
    dry.add(start + 2.5, bassNote(bars[b].bass + 12, {0.02, 0.3, 0.15}, 0.9), 0.25);
    for (int e = 0; e < 8; ++e) {
      plucks.add(start + 0.5 * e, pluck(bars[b].chord[arpeggio[e]] + 12, 0.3),
                 e == 0 ? 0.34 : 0.26);
    }
  }
  return finishLoop(dry.samples(), echoed(plucks.samples(), 0.75 * dry.beat(), 0.35, 0.4));
}

Signal matchMusic() {
  // A minor at 120 beats a minute, a bar each of Am, F, C and G: a pulsing bass, a soft kick
  // on the beat and a shaker between, a quiet pad and a bell-like line over it.
  struct Bar {
    int bass;
    int chord[3];
    int line[4];
  };
  const Bar bars[4] = {{45, {57, 60, 64}, {76, 72, 69, 72}},
                       {41, {53, 57, 60}, {69, 72, 77, 76}},
                       {48, {55, 60, 64}, {79, 76, 72, 76}},
                       {43, {55, 59, 62}, {74, 71, 67, 71}}};
  Loop dry(120, 16);
  Loop bells(120, 16);
  const double bar = 4 * dry.beat();
  const Signal kick = softKick();
  for (int b = 0; b < 4; ++b) {
    const double start = 4.0 * b;
    for (const int note : bars[b].chord) {
      dry.add(start, padNote(note, bar + 1.2, {0.4, bar - 0.5, 0.35}), 0.11);
    }
    for (int e = 0; e < 8; ++e) {
      const Signal pulse = bassNote(bars[b].bass, {0.006, 0.12, 0.05}, 0.45);
      dry.add(start + 0.5 * e, pulse, e % 2 == 0 ? 0.55 : 0.4);
      // Louder off the beat, where the kick is not.
      dry.add(start + 0.5 * e, shaker(static_cast<std::uint32_t>(101 + 8 * b + e)),
              e % 2 == 1 ? 0.1 : 0.05);
    }
    for (int q = 0; q < 4; ++q) {
      dry.add(start + q, kick, 0.6);
      bells.add(start + q, pluck(bars[b].line[q], 0.22), q == 0 ? 0.22 : 0.17);
    }
  }
  return finishLoop(dry.samples(), echoed(bells.samples(), dry.beat(), 0.3, 0.35));
}

} // namespace synth
