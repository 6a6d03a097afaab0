#pragma once

#include "music/dsp.h"
#include "music/score.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw::music {

// -50 dB under a note's peak: where a voice stops, which also keeps long tails from piling up.
inline constexpr float kSilent = 3e-3f;
// The most frames a voice renders at once.
inline constexpr std::size_t kMaxBlock = 64;
// How often a voice's slow parts move (its envelope, a filter's sweep, a vibrato), in frames
// of its own age, with straight lines between: counted from the note's start, so that the
// samples do not depend on how a player splits its calls.
inline constexpr std::size_t kControlFrames = 16;
// A pad plays its chord as one voice, with one envelope and one pair of filters.
inline constexpr std::size_t kChordTones = 6;

// Where a voice adds what it plays, for one block: the layer's two channels and its sends to
// the layer's reverb and echo.
struct LayerBlock {
  float* left;
  float* right;
  float* reverb;
  float* echo;
};

// A voice's working space for one block, shared by all voices of a renderer.
struct VoiceScratch {
  std::array<float, kMaxBlock> left;
  std::array<float, kMaxBlock> right;
};

// A level that rises over the attack, falls by e every `decay` towards the sustain, and by e
// every `release` once the note's gate has closed; it moves a control step at a time.
class Envelope {
public:
  void start(const Patch& patch, std::int64_t gateFrames, int sampleRate);
  // Moves on by one control step; the level then runs from `from()` to `to()`.
  void step();
  float from() const { return from_; }
  float to() const { return to_; }
  bool released() const { return stage_ == Stage::Release; }
  // Silent and not coming back.
  bool done() const {
    return to_ < kSilent && from_ < kSilent &&
           (stage_ == Stage::Release || (stage_ == Stage::Decay && sustain_ == 0));
  }

private:
  enum class Stage : std::uint8_t { Attack, Decay, Release };
  Stage stage_ = Stage::Attack;
  float from_ = 0;
  float to_ = 0;
  float attackStep_ = 1;
  float decay_ = 0;
  float sustain_ = 0;
  float release_ = 0;
  std::int64_t gateLeft_ = 0;
};

// One sounding note of a patch (a pad's: its whole chord). Every tone's state lives here side
// by side, so that a voice is a plain value the renderer keeps a fixed pool of, and nothing is
// allocated while it plays.
class Voice {
public:
  Voice();

  struct Start {
    const Patch* patch;
    std::array<double, kChordTones> frequencies; // Hz; a drum's comes from its patch
    std::size_t tones;                           // how many of them: a pad's chord, else 1
    float gain;                                  // velocity, part and patch together
    std::int64_t gateFrames;
    std::uint32_t seed; // for its noise
    std::size_t layer;
    std::uint64_t order; // when it started, for choosing which voice gives way
  };
  void start(const Start& how, int sampleRate);
  // Plays a drum's hit rendered before (`sample`, which must outlive the voice) at `gain`,
  // placed and sent as its patch says.
  void startHit(const Patch& patch, const std::vector<float>& sample, float gain, std::size_t layer,
                std::uint64_t order, int sampleRate);
  // Adds `frames` frames (at most kMaxBlock) to `out`; the voice frees itself once it is silent.
  void render(const SineTable& sine, VoiceScratch& scratch, const LayerBlock& out,
              std::size_t frames);

  // Until it has ended, at a control step.
  bool active() const { return active_; }
  bool releasing() const { return envelope_.released(); }
  std::size_t layer() const { return layer_; }
  std::uint64_t order() const { return order_; }

private:
  void control(const SineTable& sine);
  // Each tone writes frames `at` .. `at + frames` of its block into the scratch: mono into
  // `left`, or (a pad) both sides.
  void renderPad(VoiceScratch& s, std::size_t at, std::size_t frames);
  void renderKeys(const SineTable& sine, VoiceScratch& s, std::size_t at, std::size_t frames);
  void renderPluck(VoiceScratch& s, std::size_t at, std::size_t frames);
  void renderBass(VoiceScratch& s, std::size_t at, std::size_t frames);
  void renderLead(VoiceScratch& s, std::size_t at, std::size_t frames);
  void renderDrum(const SineTable& sine, VoiceScratch& s, std::size_t at, std::size_t frames);
  void renderHit(VoiceScratch& s, std::size_t at, std::size_t frames);
  bool stillSounding() const;
  float noise();
  // The envelope's level `i` frames into the present control step.
  float level(const std::size_t i) const {
    return envelope_.from() + slope_ * static_cast<float>(controlAt_ + i);
  }

  const Patch* patch_ = nullptr;
  const std::vector<float>* hit_ = nullptr;
  bool active_ = false;
  std::size_t layer_ = 0;
  std::uint64_t order_ = 0;
  int rate_ = 48000;
  Envelope envelope_;
  float slope_ = 0; // the envelope's change a frame within the control step
  std::size_t controlAt_ = 0;
  std::int64_t age_ = 0;
  float gain_ = 0;
  float panLeft_ = 0.7f, panRight_ = 0.7f;
  float reverbSend_ = 0, echoSend_ = 0;
  // Oscillators, in cycles: a pad's pairs of saws, or one or two of the others.
  std::size_t tones_ = 1;
  std::array<float, kChordTones> phase_{}, phase2_{}, step_{}, step2_{};
  float stepNow_ = 0; // the lead's step with its vibrato
  // Levels that fall on their own: a filter's opening, an FM index, a drum's pitch and body.
  float fall_ = 0, fallFactor_ = 0, fallPerControl_ = 0;
  float click_ = 0, clickFactor_ = 0, bend_ = 0;
  float amplitude_ = 0, amplitudeFactor_ = 0;
  float vibratoPhase_ = 0, vibratoStep_ = 0;
  std::int64_t swellFrames_ = 0;
  std::int64_t ringFrames_ = 0;
  float swellStep_ = 0;
  Filter filter_, filter2_;
  std::uint32_t noise_ = 1;
  // The plucked string.
  std::vector<float> string_;
  std::size_t stringLength_ = 0, stringAt_ = 0;
  float stringLast_ = 0, stringLoss_ = 1, stringTune_ = 0, stringPrevious_ = 0, stringTuned_ = 0;
};

} // namespace mw::music
