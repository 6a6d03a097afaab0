/*
 * Plays one note or drum hit at a time per voice. start() or startHit() sets a voice up from a
 * patch and must come before render(), which cuts each block at control steps. At every such step
 * it asks stillSounding(), then control() moves the envelope and retunes what changes slowly; the
 * tone's own loop then fills the scratch, which is mixed into the layer's dry and send buses. A
 * voice keeps pointers to its patch and sample, so both must outlive the sound.
 */
#include "music/instrument.h"

#include <algorithm>
#include <cmath>

namespace mw::music {
namespace {

// The lowest note a string is tuned to, which sizes its delay line.
constexpr double kLowestString = 30;
// How long a filter's opening and an FM index take to fall by e, as shares of the decay.
constexpr double kFilterFall = 0.6;
constexpr double kIndexFall = 0.35;
constexpr double kPi = 3.14159265358979323846;

// The factor for a whole control step, where decayPerSample() gives it for one sample. No time at
// all gives 0, a drop at once.
float perControl(const double seconds, const int sampleRate) {
  if (seconds <= 0) {
    return 0;
  }
  return static_cast<float>(exp(-static_cast<double>(kControlFrames) / (seconds * sampleRate)));
}

// Keeps a bent pitch below half the rate, and well below the one cycle per sample past which
// advance() would no longer wrap fully.
float clampShare(const float share) {
  return std::clamp(share, 0.0f, 0.45f);
}

// Adds `from` times `gain` into `to`. The two never overlap (a voice's scratch and a layer's
// bus), and saying so lets the compiler add several frames at a time.
void addInto(float* __restrict to, const float* __restrict from, const float gain,
             const std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    to[i] += from[i] * gain;
  }
}

} // namespace

// Levels move once per control step, so times are turned into steps: an attack of ten steps climbs
// 0.1 each, and one shorter than a step reaches the top at once. The gate is at least one frame,
// which lets the first step of the attack happen even for an empty note.
void Envelope::start(const Patch& patch, const std::int64_t gateFrames, const int sampleRate) {
  stage_ = Stage::Attack;
  from_ = 0;
  to_ = 0;
  const double attackSteps = static_cast<double>(patch.attack) * sampleRate / kControlFrames;
  attackStep_ = attackSteps < 1 ? 1.0f : static_cast<float>(1 / attackSteps);
  decay_ = perControl(patch.decay, sampleRate);
  sustain_ = patch.sustain;
  release_ = perControl(patch.release, sampleRate);
  gateLeft_ = std::max<std::int64_t>(gateFrames, 1);
}

// Moves on to the next stretch: from_ and to_ are the levels at its two ends, and the tones draw a
// straight line between them.
void Envelope::step() {
  from_ = to_;
  switch (stage_) {
  case Stage::Attack:
    to_ += attackStep_;
    if (to_ >= 1) {
      to_ = 1;
      stage_ = Stage::Decay;
    }
    break;
  case Stage::Decay:
    // Closes in on the sustain level: from 1 towards 0.5 with a factor of 0.9, the next level is
    // 0.95.
    to_ = sustain_ + (to_ - sustain_) * decay_;
    break;
  case Stage::Release:
    to_ *= release_;
    break;
  }
  gateLeft_ -= static_cast<std::int64_t>(kControlFrames);
  // Looked at after the level has moved, so the release starts with the next step, from whatever
  // level was reached, even in mid-attack.
  if (gateLeft_ <= 0) {
    stage_ = Stage::Release;
  }
}

// 48000 / 30 + 2 = 1602 samples, taken once here; start() fits each string into them and never
// grows the line.
Voice::Voice() : string_(static_cast<std::size_t>(48000 / kLowestString) + 2, 0.0f) {}

// A xorshift generator, scaled from a signed 32-bit number to -1 .. 1. A state of 0 would stay 0
// for good, which is why start() replaces a seed of 0.
float Voice::noise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(static_cast<std::int32_t>(noise_)) * (1.0f / 2147483648.0f);
}

void Voice::startHit(const Patch& patch, const std::vector<float>& sample, const float gain,
                     const std::size_t layer, const std::uint64_t order, const int sampleRate) {
  start({&patch, {}, 1, gain, 1, 1, layer, order}, sampleRate);
  // Has to come after start(), which clears it.
  hit_ = &sample;
}

void Voice::start(const Start& how, const int sampleRate) {
  const Patch& p = *how.patch;
  patch_ = how.patch;
  hit_ = nullptr;
  active_ = true;
  layer_ = how.layer;
  order_ = how.order;
  rate_ = sampleRate;
  age_ = 0;
  // Makes render() begin with a control step, so the slope and the bass's filter are set before
  // the first sample.
  controlAt_ = 0;
  gain_ = how.gain;
  noise_ = how.seed != 0 ? how.seed : 1;
  envelope_.start(p, how.gateFrames, sampleRate);
  // Equal power across the field: both sides at 0.71 in the middle.
  const double angle = (static_cast<double>(p.pan) + 1) * 0.25 * kPi;
  // A pan of -1 is an angle of 0, all on the left; +1 is a quarter turn, all on the right.
  panLeft_ = static_cast<float>(cosine(angle));
  panRight_ = static_cast<float>(sine(angle));
  reverbSend_ = p.reverb;
  echoSend_ = p.echo;
  tones_ = std::clamp<std::size_t>(how.tones, 1, kChordTones);
  // A drum's pitch comes from its patch, so startHit() can leave the frequencies empty.
  const double frequency = p.tone >= Tone::Kick ? static_cast<double>(p.pitch) : how.frequencies[0];
  const double share = frequency / sampleRate;
  phase_.fill(0);
  // The second oscillator starts away from the first, so that their edges do not fall together;
  // the pad and the keys set their own below.
  phase2_.fill(0.37f);
  step_[0] = static_cast<float>(share);
  filter_.reset();
  filter2_.reset();
  fall_ = 1;
  click_ = 0;
  amplitude_ = 1;
  vibratoPhase_ = 0;
  switch (p.tone) {
  case Tone::Pad: {
    // Each tone's two saws apart by the detune, one above and one below the note, their
    // phases spread so that the chord does not start on one edge.
    const double apart = exp2(static_cast<double>(p.detune) / 2400);
    for (std::size_t t = 0; t < tones_; ++t) {
      const double s = how.frequencies[t] / sampleRate;
      // Dividing by 2400 halves the detune for each side: 10 cents put one saw 5 above the note
      // and the other 5 below.
      step_[t] = static_cast<float>(s * apart);
      step2_[t] = static_cast<float>(s / apart);
      phase_[t] = 0.13f * static_cast<float>(t);
      phase2_[t] = 0.37f + 0.29f * static_cast<float>(t);
    }
    // Louder notes are brighter: at the patch's own gain the cutoff is 1.1 times as written, at
    // half of it 0.85 times. The floor of 0.01 avoids a division by zero.
    const double cutoff =
        static_cast<double>(p.cutoff) * (0.6 + 0.5 * how.gain / std::max(p.gain, 0.01f));
    filter_.tune(cutoff / sampleRate, p.resonance);
    filter2_.tune(cutoff / sampleRate, p.resonance);
    break;
  }
  case Tone::Keys:
    step2_[0] = static_cast<float>(share * p.ratio);
    phase2_[0] = 0;
    // From radians to cycles, the unit the sine table reads: an index of 2 becomes about 0.318.
    fall_ = static_cast<float>(p.index / (2 * kPi));
    // The index falls faster than the note's own decay, so a key starts bright and mellows.
    fallFactor_ = decayPerSample(p.decay * kIndexFall, sampleRate);
    break;
  case Tone::Pluck: {
    // The loop of the string is the delay line, half a sample of averaging and an all-pass
    // that makes up the fraction, so that a high string is in tune.
    const double loop = std::min(sampleRate / frequency, static_cast<double>(string_.size() - 2));
    // For 440 Hz at 48 kHz the loop is 109.09 samples: 108 whole, 0.5 for the averaging and 0.59
    // for the all-pass. Taking off 0.6 instead of 0.5 keeps the fraction between 0.1 and 1.1, and
    // so the all-pass coefficient below about 0.82.
    const double whole = std::floor(loop - 0.6);
    const double fraction = loop - 0.5 - whole;
    // At least two samples, however high the note.
    stringLength_ = static_cast<std::size_t>(std::max(whole, 2.0));
    stringTune_ = static_cast<float>((1 - fraction) / (1 + fraction));
    stringAt_ = 0;
    stringLast_ = 0;
    stringPrevious_ = 0;
    stringTuned_ = 0;
    // What the string loses each round so that it falls by e over the decay.
    stringLoss_ = static_cast<float>(exp(-loop / (static_cast<double>(p.decay) * sampleRate)));
    // Down to kSilent: ln(1 / kSilent) decays.
    ringFrames_ = static_cast<std::int64_t>(static_cast<double>(p.decay) * sampleRate * 5.81);
    // The pluck is a burst of noise, softened by the patch's cutoff: a lower cutoff gives a duller
    // pick.
    Filter pick;
    pick.tune(static_cast<double>(p.cutoff) / sampleRate, 0);
    float mean = 0;
    for (std::size_t i = 0; i < stringLength_; ++i) {
      string_[i] = pick.low(noise());
      mean += string_[i];
    }
    // The averaging in the loop lets a constant offset through undimmed, so it would outlast the
    // string's higher tones; it is taken out before the string starts.
    mean /= static_cast<float>(stringLength_);
    for (std::size_t i = 0; i < stringLength_; ++i) {
      string_[i] -= mean;
    }
    break;
  }
  case Tone::Bass:
    // The sub-oscillator runs an octave below the note.
    step2_[0] = step_[0] / 2;
    fallPerControl_ = perControl(p.decay * kFilterFall, sampleRate);
    break;
  case Tone::Lead:
    // 5.5 turns a second, counted per control step because control() advances it once each time.
    vibratoStep_ = static_cast<float>(5.5 * kControlFrames / sampleRate);
    stepNow_ = step_[0];
    filter_.tune(static_cast<double>(p.cutoff) / sampleRate, p.resonance);
    break;
  case Tone::Kick:
  case Tone::Tom:
    // The pitch falls back quickly, by e in 35 ms for a kick and 80 ms for a tom, whatever the
    // patch's decay.
    fallFactor_ = decayPerSample(p.tone == Tone::Kick ? 0.035 : 0.08, sampleRate);
    // How far above its pitch a drum starts: a kick by its sweep in octaves, a tom by a fifth.
    bend_ =
        p.tone == Tone::Kick ? static_cast<float>(exp2(static_cast<double>(p.sweep)) - 1) : 0.5f;
    click_ = p.tone == Tone::Kick ? 0.3f : 0.0f;
    clickFactor_ = decayPerSample(0.002, sampleRate);
    amplitudeFactor_ = decayPerSample(p.decay, sampleRate);
    break;
  case Tone::Snare:
    fallFactor_ = decayPerSample(0.05, sampleRate);
    // For a snare this is the level of the drum's tone, not of a noise click; the noise follows
    // amplitude_.
    click_ = 0.5f;
    clickFactor_ = decayPerSample(0.06, sampleRate);
    amplitudeFactor_ = decayPerSample(p.decay, sampleRate);
    filter_.tune(static_cast<double>(p.cutoff) / sampleRate, 0.2f);
    break;
  case Tone::Hat:
  case Tone::Shaker:
  case Tone::Crash:
    amplitudeFactor_ = decayPerSample(p.decay, sampleRate);
    filter_.tune(static_cast<double>(p.cutoff) / sampleRate, 0.35f);
    // A shaker starts from silence and is brought up by the swell; hats and crashes start at full
    // level.
    amplitude_ = p.tone == Tone::Shaker ? 0.0f : 1.0f;
    swellFrames_ = static_cast<std::int64_t>(p.attack * static_cast<float>(sampleRate));
    swellStep_ = swellFrames_ > 0 ? 1 / static_cast<float>(swellFrames_) : 1.0f;
    break;
  case Tone::Clap:
    amplitudeFactor_ = decayPerSample(p.decay, sampleRate);
    filter_.tune(static_cast<double>(p.cutoff) / sampleRate, 0.5f);
    break;
  }
}

void Voice::control(const SineTable& sine) {
  envelope_.step();
  // The rise per frame, so that the level reaches to() just as the next stretch starts from it,
  // with no jump between them.
  slope_ = (envelope_.to() - envelope_.from()) / static_cast<float>(kControlFrames);
  const Patch& p = *patch_;
  if (p.tone == Tone::Bass) {
    // The sweep is in octaves: a sweep of 2 opens the filter to four times the cutoff at first,
    // and to twice once fall_ is down to a half.
    filter_.tune(static_cast<double>(p.cutoff) * exp2(static_cast<double>(p.sweep * fall_)) / rate_,
                 p.resonance);
    // After the tuning, so that the first stretch gets the full sweep.
    fall_ *= fallPerControl_;
  } else if (p.tone == Tone::Lead) {
    // The vibrato grows in after the note has settled.
    const float settled =
        std::min(1.0f, static_cast<float>(age_) / (0.35f * static_cast<float>(rate_)));
    const float cents = p.vibrato * settled * sine.at(vibratoPhase_);
    // 0.000578 is about ln 2 / 1200, the change in frequency for one cent, close enough for small
    // swings.
    stepNow_ = step_[0] * (1 + 0.000578f * cents);
    vibratoPhase_ = advance(vibratoPhase_, vibratoStep_);
  }
}

// Renders into the scratch from its start and adds the result to the layer's buses, which keep
// what other voices put there. A voice that ends inside the block still has its earlier frames
// mixed in.
void Voice::render(const SineTable& sine, VoiceScratch& scratch, const LayerBlock& out,
                   const std::size_t frames) {
  const Tone tone = patch_->tone;
  for (std::size_t at = 0; at < frames;) {
    if (controlAt_ == 0) {
      // A voice ends only here, at a step of its own age, so that it ends on the same frame
      // whatever blocks it was rendered in.
      if (!stillSounding()) {
        active_ = false;
        // The mixing below takes the whole block, so whatever the scratch held before must be
        // cleared from here on.
        std::fill(scratch.left.begin() + static_cast<std::ptrdiff_t>(at),
                  scratch.left.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
        std::fill(scratch.right.begin() + static_cast<std::ptrdiff_t>(at),
                  scratch.right.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
        break;
      }
      control(sine);
    }
    // Up to the end of the block or of the control stretch, whichever is nearer: with 25 frames to
    // go and 10 left in the stretch, it renders 10 and then takes a control step.
    const std::size_t n = std::min(frames - at, kControlFrames - controlAt_);
    switch (tone) {
    case Tone::Pad:
      renderPad(scratch, at, n);
      break;
    case Tone::Keys:
      renderKeys(sine, scratch, at, n);
      break;
    case Tone::Pluck:
      renderPluck(scratch, at, n);
      break;
    case Tone::Bass:
      renderBass(scratch, at, n);
      break;
    case Tone::Lead:
      renderLead(scratch, at, n);
      break;
    default:
      if (hit_ != nullptr) {
        renderHit(scratch, at, n);
      } else {
        renderDrum(sine, scratch, at, n);
      }
      break;
    }
    // Moved on only after the tone's loop, which counts its place in the stretch and its age from
    // the old values.
    controlAt_ = (controlAt_ + n) % kControlFrames;
    age_ += static_cast<std::int64_t>(n);
    at += n;
  }
  // Into the layer.
  const float* const l = scratch.left.data();
  // Only the pad writes a right side of its own; the other tones are mono and are read twice.
  const float* const r = tone == Tone::Pad ? scratch.right.data() : l;
  addInto(out.left, l, panLeft_, frames);
  addInto(out.right, r, panRight_, frames);
  // The sends are mono, so a pad gives half of each side, the right half further down.
  addInto(out.reverb, l, tone == Tone::Pad ? 0.5f * reverbSend_ : reverbSend_, frames);
  addInto(out.echo, l, tone == Tone::Pad ? 0.5f * echoSend_ : echoSend_, frames);
  if (tone == Tone::Pad) {
    addInto(out.reverb, r, 0.5f * reverbSend_, frames);
    addInto(out.echo, r, 0.5f * echoSend_, frames);
  }
}

// The tones' loops work on copies of the voice's state: the compiler then knows that writing
// a sample cannot change an oscillator, and keeps them in registers.

void Voice::renderPad(VoiceScratch& s, const std::size_t at, const std::size_t frames) {
  // At width 1 each set of saws keeps to its own side; at width 0 both sides get an equal mix and
  // the pad is mono.
  const float near = 0.5f + 0.5f * patch_->width;
  const float far = 1 - near;
  std::array<float, kChordTones> phase = phase_;
  std::array<float, kChordTones> phase2 = phase2_;
  Filter left = filter_;
  Filter right = filter2_;
  const std::size_t tones = tones_;
  const float from = envelope_.from() * gain_;
  const float slope = slope_ * gain_;
  for (std::size_t i = 0; i < frames; ++i) {
    float a = 0;
    float b = 0;
    for (std::size_t t = 0; t < tones; ++t) {
      a += smoothSaw(phase[t], step_[t]);
      b += smoothSaw(phase2[t], step2_[t]);
      phase[t] = advance(phase[t], step_[t]);
      phase2[t] = advance(phase2[t], step2_[t]);
    }
    // controlAt_ + i is the place within the control stretch, so the line goes on smoothly when a
    // block ends in the middle of one.
    const float gain = from + slope * static_cast<float>(controlAt_ + i);
    s.left[at + i] = left.low(near * a + far * b) * gain;
    s.right[at + i] = right.low(far * a + near * b) * gain;
  }
  phase_ = phase;
  phase2_ = phase2;
  filter_ = left;
  filter2_ = right;
}

void Voice::renderKeys(const SineTable& sine, VoiceScratch& s, const std::size_t at,
                       const std::size_t frames) {
  float carrier = phase_[0];
  float modulator = phase2_[0];
  float index = fall_;
  const float step = step_[0];
  const float step2 = step2_[0];
  const float fall = fallFactor_;
  const float from = envelope_.from() * gain_;
  const float slope = slope_ * gain_;
  for (std::size_t i = 0; i < frames; ++i) {
    // The sine of the modulator shifts the carrier's phase. Adding 16 whole turns changes nothing
    // in the sound but keeps the sum positive for an index under 16, so that cutting to an integer
    // rounds down.
    float turn = carrier + sine.at(modulator) * index + 16.0f;
    turn -= static_cast<float>(static_cast<int>(turn));
    s.left[at + i] =
        sine.at(turn >= 1 ? 0 : turn) * (from + slope * static_cast<float>(controlAt_ + i));
    carrier = advance(carrier, step);
    modulator = advance(modulator, step2);
    index *= fall;
  }
  phase_[0] = carrier;
  phase2_[0] = modulator;
  fall_ = index;
}

// Each round a sample is read, averaged with the one before, tuned and put back in its place, so
// the string loses its high tones first and then fades.
void Voice::renderPluck(VoiceScratch& s, const std::size_t at, const std::size_t frames) {
  // Once the gate closes the string is damped, as a finger on it would.
  const float loss = stringLoss_ * (envelope_.released() ? 0.996f : 1.0f) * 0.5f;
  float* const string = string_.data();
  const std::size_t length = stringLength_;
  const float tune = stringTune_;
  std::size_t place = stringAt_;
  float last = stringLast_;
  float previous = stringPrevious_;
  float tunedBefore = stringTuned_;
  for (std::size_t i = 0; i < frames; ++i) {
    const float sounding = string[place];
    // The loss already holds the half that makes this sum an average.
    const float averaged = (sounding + last) * loss;
    last = sounding;
    // The all-pass that tunes the fraction of a sample.
    const float tuned = tune * averaged + previous - tune * tunedBefore;
    previous = averaged;
    tunedBefore = tuned;
    string[place] = tuned;
    place = place + 1 == length ? 0 : place + 1;
    // No envelope here: the string fades by itself, and the gate only adds damping.
    s.left[at + i] = sounding * gain_;
  }
  stringAt_ = place;
  stringLast_ = last;
  stringPrevious_ = previous;
  stringTuned_ = tunedBefore;
}

void Voice::renderBass(VoiceScratch& s, const std::size_t at, const std::size_t frames) {
  float phase = phase_[0];
  float phase2 = phase2_[0];
  const float step = step_[0];
  const float step2 = step2_[0];
  // The copy brings along the tuning control() has just set; writing it back keeps the filter's
  // memory for the next stretch.
  Filter filter = filter_;
  const float from = envelope_.from() * gain_;
  const float slope = slope_ * gain_;
  for (std::size_t i = 0; i < frames; ++i) {
    const float saw = smoothSaw(phase, step);
    const float sub = smoothSquare(phase2, step2);
    phase = advance(phase, step);
    phase2 = advance(phase2, step2);
    s.left[at + i] =
        filter.low(0.6f * saw + 0.45f * sub) * (from + slope * static_cast<float>(controlAt_ + i));
  }
  phase_[0] = phase;
  phase2_[0] = phase2;
  filter_ = filter;
}

void Voice::renderLead(VoiceScratch& s, const std::size_t at, const std::size_t frames) {
  float phase = phase_[0];
  // Fixed for the whole stretch: the vibrato moves the pitch from one control step to the next.
  const float step = stepNow_;
  Filter filter = filter_;
  const float from = envelope_.from() * gain_;
  const float slope = slope_ * gain_;
  for (std::size_t i = 0; i < frames; ++i) {
    // Both shapes read the same phase, so they stay locked together and one oscillator is enough.
    const float x = 0.75f * smoothSquare(phase, step) + 0.35f * smoothSaw(phase, step);
    phase = advance(phase, step);
    s.left[at + i] = filter.low(x) * (from + slope * static_cast<float>(controlAt_ + i));
  }
  phase_[0] = phase;
  filter_ = filter;
}

// Drums ignore the envelope and the gate: their levels fall sample by sample and are stored at the
// end, where stillSounding() reads them.
void Voice::renderDrum(const SineTable& sine, VoiceScratch& s, const std::size_t at,
                       const std::size_t frames) {
  const Patch& p = *patch_;
  float* const x = s.left.data() + at;
  float phase = phase_[0];
  float fall = fall_;
  float amplitude = amplitude_;
  float click = click_;
  std::uint32_t noise = noise_;
  Filter filter = filter_;
  const float step = step_[0];
  const float gain = gain_;
  // xorshift32, as `noise()`.
  const auto next = [&noise] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return static_cast<float>(static_cast<std::int32_t>(noise)) * (1.0f / 2147483648.0f);
  };
  switch (p.tone) {
  case Tone::Kick:
  case Tone::Tom:
    for (std::size_t i = 0; i < frames; ++i) {
      // A kick with a sweep of 2 has a bend of 3, so it starts at four times its pitch and drops
      // to it as fall goes to 0.
      phase = advance(phase, clampShare(step * (1 + bend_ * fall)));
      x[i] = (sine.at(phase) * amplitude + next() * click) * gain;
      fall *= fallFactor_;
      amplitude *= amplitudeFactor_;
      click *= clickFactor_;
    }
    break;
  case Tone::Snare:
    for (std::size_t i = 0; i < frames; ++i) {
      // The tone starts half as high again as its pitch.
      phase = advance(phase, step * (1 + 0.5f * fall));
      x[i] = (sine.at(phase) * click + filter.high(next()) * amplitude * 0.8f) * gain;
      fall *= fallFactor_;
      click *= clickFactor_;
      amplitude *= amplitudeFactor_;
    }
    break;
  case Tone::Clap: {
    // Three quick claps, then the last one rings.
    const std::int64_t burst = rate_ / 90;
    for (std::size_t i = 0; i < frames; ++i) {
      const std::int64_t t = age_ + static_cast<std::int64_t>(i);
      float clap = amplitude;
      // Three bursts, each falling from 1 towards 0 over a ninetieth of a second, 533 frames at 48
      // kHz. The amplitude waits until they are over, so the last clap starts at full level.
      if (t < 3 * burst) {
        clap = 1 - static_cast<float>(t % burst) / static_cast<float>(burst);
      } else {
        amplitude *= amplitudeFactor_;
      }
      x[i] = filter.band(next()) * clap * 2 * gain;
    }
    break;
  }
  case Tone::Shaker:
    // It swells in over its attack, then falls.
    for (std::size_t i = 0; i < frames; ++i) {
      if (age_ + static_cast<std::int64_t>(i) < swellFrames_) {
        // Adds up to 1 by the end of the swell; the cap takes care of rounding.
        amplitude = std::min(1.0f, amplitude + swellStep_);
      } else {
        amplitude *= amplitudeFactor_;
      }
      x[i] = filter.high(next()) * amplitude * gain;
    }
    break;
  default:
    // Hats and crashes: noise above the cutoff.
    for (std::size_t i = 0; i < frames; ++i) {
      amplitude *= amplitudeFactor_;
      x[i] = filter.high(next()) * amplitude * gain;
    }
    break;
  }
  // Everything the loops changed goes back, or the next stretch would repeat this one.
  phase_[0] = phase;
  fall_ = fall;
  amplitude_ = amplitude;
  click_ = click;
  noise_ = noise;
  filter_ = filter;
}

void Voice::renderHit(VoiceScratch& s, const std::size_t at, const std::size_t frames) {
  const std::vector<float>& hit = *hit_;
  const auto from = static_cast<std::size_t>(age_);
  for (std::size_t i = 0; i < frames; ++i) {
    // The sample may run out inside a stretch while the voice ends only at the next control step,
    // so the frames between are silence.
    s.left[at + i] = from + i < hit.size() ? hit[from + i] * gain_ : 0.0f;
  }
}

bool Voice::stillSounding() const {
  if (hit_ != nullptr) {
    // A recorded hit lasts as long as its sample, whatever the patch's decay.
    return static_cast<std::size_t>(age_) < hit_->size();
  }
  const Tone tone = patch_->tone;
  if (tone == Tone::Pluck) {
    // A string is done when its gate and release are, or when it has rung out.
    return !envelope_.done() && age_ < ringFrames_;
  }
  // The tones before Kick are played by note and end with their envelope.
  if (tone < Tone::Kick) {
    return !envelope_.done();
  }
  // The first fiftieth of a second, 960 frames at 48 kHz, counts as sounding whatever the level,
  // because a shaker starts at 0 and would end before its swell. A snare also waits for its tone
  // to fade.
  return age_ < rate_ / 50 || amplitude_ > kSilent || (tone == Tone::Snare && click_ > kSilent);
}

} // namespace mw::music
