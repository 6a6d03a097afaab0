#pragma once

#include "music/dsp.h"
#include "music/effects.h"
#include "music/instrument.h"
#include "music/score.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mw::music {

// Plays one track of a score as it goes: each call renders the next frames of every layer, so
// that a player can render as it hears (a mixer's block, a worker's chunk) or all at once. A
// loop never ends and comes round without a seam, the notes ringing on into the next turn; a
// track played once ends after its last note has died away. The same score, track and rate
// give the same samples, bit for bit, however the frames are split between calls.
class TrackRenderer {
public:
  // The score need not outlive the renderer. A rate below 8 kHz is taken as 8 kHz.
  TrackRenderer(const Score& score, std::size_t track, int sampleRate);
  // Its voices point at its own copy of the patches.
  TrackRenderer(const TrackRenderer&) = delete;
  TrackRenderer& operator=(const TrackRenderer&) = delete;

  std::size_t layerCount() const { return layers_.size(); }
  int sampleRate() const { return rate_; }

  // Writes the next `frames` frames to `out`: each frame holds every layer's left then right
  // sample, layer by layer, so `frames * layerCount() * 2` floats. A finished track writes
  // silence.
  void render(float* out, std::size_t frames);

  // A track played once, after its last note and echoes; a loop never finishes.
  bool finished() const;
  std::uint64_t framesRendered() const { return position_; }
  // Where the loop comes back to, and how long one turn of it lasts, in frames.
  std::uint64_t loopStartFrame() const { return loopStart_; }
  std::uint64_t loopFrames() const { return end_ - loopStart_; }
  std::size_t voicesSounding() const;

private:
  struct Event {
    std::int64_t frame;
    std::int64_t gate;
    std::array<double, kChordTones> frequencies;
    std::size_t tones;
    float gain;
    std::size_t patch;
    std::size_t layer;
    std::uint32_t seed;
  };
  struct Layer {
    Reverb reverb;
    Echo echo;
    std::vector<float> left, right, reverbSend, echoSend;
    // The DC blocker's memory, a side each: FM at one to one has a little DC in it.
    std::array<float, 2> lastIn{}, lastOut{};
  };

  void mergeChords();
  void renderHits(std::size_t patch);
  void startDue();
  Voice& freeVoice();
  void renderBlock(float* out, std::size_t frames);

  int rate_;
  float gain_;
  float dcPole_;
  bool loops_;
  std::vector<Patch> patches_;
  std::vector<Event> events_;
  std::vector<Layer> layers_;
  std::vector<Voice> voices_;
  // Each short drum's hits rendered once, a few takes each (empty for the other patches).
  std::vector<std::vector<std::vector<float>>> hits_;
  std::unique_ptr<SineTable> sine_;
  std::unique_ptr<VoiceScratch> scratch_;
  std::size_t next_ = 0;      // the next event to start
  std::size_t loopEvent_ = 0; // the first event of the loop
  std::uint64_t loopStart_ = 0;
  std::uint64_t end_ = 0;
  std::uint64_t tail_ = 0;
  std::uint64_t offset_ = 0; // frames added to the events' for the turn of the loop playing
  std::uint64_t position_ = 0;
  std::uint64_t started_ = 0;
  bool ended_ = false;
};

} // namespace mw::music
