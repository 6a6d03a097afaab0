/*
 * Two effects that take a mono send and add their answer to a stereo pair. Both run on delay lines
 * used as rings: a place is read, written with new input plus feedback, and passed, so a line's
 * length is its delay. The read places and filter memories carry over from call to call, so blocks
 * must come in order and without gaps for the tails to run on unbroken.
 */
#include "music/effects.h"

#include <algorithm>
#include <cmath>

namespace mw::music {
namespace {

// The classic tunings, in samples at 44.1 kHz, scaled to the rate.
constexpr std::array<int, 4> kCombs = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kPasses = {556, 341};
// How many samples longer the right side's lines are, before scaling.
constexpr int kSpread = 23;
// Far under anything heard, and far over the denormal floor that would make the loops crawl.
constexpr float kAwake = 1e-18f;

// At 48 kHz 1116 samples become 1215. At least one, because process() reads a line before it
// checks for the end.
std::size_t scaled(const int samples, const int sampleRate) {
  return std::max<std::size_t>(
      1, static_cast<std::size_t>(std::lround(samples * static_cast<double>(sampleRate) / 44100)));
}

} // namespace

// The feedback must stay under 1 for the room to fall silent: a size of 0 gives 0.7, a size of 1
// gives 0.98.
Reverb::Reverb(const ReverbSettings& settings, const int sampleRate)
    : feedback_(0.7f + 0.28f * settings.size), damping_(0.2f + 0.6f * settings.damping),
      level_(0.05f * settings.level) {
  for (std::size_t side = 0; side < 2; ++side) {
    const int spread = side == 0 ? 0 : kSpread;
    for (std::size_t i = 0; i < kCombs.size(); ++i) {
      combs_[side * kCombs.size() + i].line.assign(scaled(kCombs[i] + spread, sampleRate), 0.0f);
    }
    for (std::size_t i = 0; i < kPasses.size(); ++i) {
      passes_[side * kPasses.size() + i].line.assign(scaled(kPasses[i] + spread, sampleRate), 0.0f);
    }
  }
}

void Reverb::process(const float* const send, float* const left, float* const right,
                     const std::size_t frames) {
  // The four combs of a side run side by side, their state in registers: each waits on its
  // own damping, so together they keep the processor busy.
  std::array<float, kMaxFrames> wet{};
  for (std::size_t side = 0; side < 2; ++side) {
    Comb* const c = &combs_[side * kCombs.size()];
    std::array<float*, 4> line{c[0].line.data(), c[1].line.data(), c[2].line.data(),
                               c[3].line.data()};
    std::array<std::size_t, 4> size{c[0].line.size(), c[1].line.size(), c[2].line.size(),
                                    c[3].line.size()};
    std::array<std::size_t, 4> at{c[0].at, c[1].at, c[2].at, c[3].at};
    std::array<float, 4> kept{c[0].kept, c[1].kept, c[2].kept, c[3].kept};
    for (std::size_t i = 0; i < frames; ++i) {
      const float x = send[i] * level_ + kAwake;
      float sum = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        const float delayed = line[k][at[k]];
        // A one-pole low-pass inside the loop, so that high notes die sooner: with damping at 0.5,
        // a step from 0 to 1 first gives 0.5. What is heard is the sample before this damping.
        kept[k] = delayed + (kept[k] - delayed) * damping_;
        line[k][at[k]] = x + kept[k] * feedback_;
        at[k] = at[k] + 1 == size[k] ? 0 : at[k] + 1;
        sum += delayed;
      }
      wet[i] = sum;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      c[k].at = at[k];
      c[k].kept = kept[k];
    }
    float* const out = side == 0 ? left : right;
    for (std::size_t p = 0; p < kPasses.size(); ++p) {
      AllPass& pass = passes_[side * kPasses.size() + p];
      float* const passLine = pass.line.data();
      const std::size_t passSize = pass.line.size();
      std::size_t passAt = pass.at;
      for (std::size_t i = 0; i < frames; ++i) {
        const float delayed = passLine[passAt];
        // The line must take the old wet sample before the output replaces it two lines on. The
        // two all-passes run one after the other over the whole block, which thickens the echoes.
        passLine[passAt] = wet[i] + delayed * 0.5f;
        passAt = passAt + 1 == passSize ? 0 : passAt + 1;
        wet[i] = delayed - wet[i];
      }
      pass.at = passAt;
    }
    for (std::size_t i = 0; i < frames; ++i) {
      out[i] += wet[i];
    }
  }
}

// Three quarters of a beat at tempo 120 and 48 kHz make 18000 samples. The right line copies the
// left one's size, so one place serves both.
Echo::Echo(const EchoSettings& settings, const double tempo, const int sampleRate)
    : left_(std::max<std::size_t>(
          1, static_cast<std::size_t>(std::lround(settings.beats * 60 / tempo * sampleRate)))),
      right_(left_.size()), feedback_(settings.feedback), level_(settings.level), darkness_(0.35f) {
}

void Echo::process(const float* const send, float* const left, float* const right,
                   const std::size_t frames) {
  float* const lineLeft = left_.data();
  float* const lineRight = right_.data();
  const std::size_t size = left_.size();
  std::size_t at = at_;
  float darkLeft = darkLeft_;
  float darkRight = darkRight_;
  const float keep = 1 - darkness_;
  for (std::size_t i = 0; i < frames; ++i) {
    const float l = lineLeft[at];
    const float r = lineRight[at];
    // Both sides are read before either is written, then crossed over: a single click comes out on
    // the left after one delay, on the right after two, and on the left again after three, duller
    // each time.
    darkLeft += (r - darkLeft) * keep;
    darkRight += (l - darkRight) * keep;
    // The send goes in on the left; each side then feeds the other.
    lineLeft[at] = send[i] + darkLeft * feedback_ + kAwake;
    lineRight[at] = darkRight * feedback_;
    at = at + 1 == size ? 0 : at + 1;
    left[i] += l * level_;
    right[i] += r * level_;
  }
  at_ = at;
  darkLeft_ = darkLeft;
  darkRight_ = darkRight;
}

} // namespace mw::music
