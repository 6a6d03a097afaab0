#include "music/track_renderer.h"

#include "music/arrangement.h"

#include <algorithm>
#include <cmath>

namespace mw::music {
namespace {

// The frames between two looks at what is due: notes start exactly on their frame anyway.
constexpr std::size_t kBlock = kMaxBlock;
// Enough for a dense section's chords, lines, drums and their tails.
constexpr std::size_t kVoices = 64;
// What a track played once still rings for after its last note.
constexpr double kTailSeconds = 3;
// Under what anyone hears: the DC blocker on each layer's way out.
constexpr double kDcCutoff = 12;
// A drum is played from takes rendered beforehand when it is this short: the same sound for a
// fraction of the work. A few takes of its noise keep a run of hats from sounding stamped.
constexpr double kLongestHitSeconds = 2;
constexpr std::size_t kTakes = 4;
// A note's gate closes a little before the next one on its step starts.
constexpr double kGateShare = 0.95;

} // namespace

TrackRenderer::TrackRenderer(const Score& score, const std::size_t track, const int sampleRate)
    : rate_(std::max(sampleRate, 8000)), gain_(score.tracks[track].gain),
      dcPole_(static_cast<float>(1 - 2 * 3.14159265358979323846 * kDcCutoff / rate_)),
      loops_(score.tracks[track].loops), patches_(score.patches), voices_(kVoices),
      sine_(std::make_unique<SineTable>()), scratch_(std::make_unique<VoiceScratch>()) {
  const Track& t = score.tracks[track];
  const Arrangement arrangement = arrange(score, t);
  const double beatSeconds = 60 / t.tempo;
  const auto frameOf = [&](const double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * rate_));
  };
  loopStart_ = static_cast<std::uint64_t>(frameOf(arrangement.loopBeat * beatSeconds));
  end_ = static_cast<std::uint64_t>(frameOf(arrangement.endBeat * beatSeconds));
  tail_ = static_cast<std::uint64_t>(kTailSeconds * rate_);
  const std::uint64_t seed = hashOf(t.name);
  events_.reserve(arrangement.notes.size());
  for (std::size_t i = 0; i < arrangement.notes.size(); ++i) {
    const Note& n = arrangement.notes[i];
    const Part& part = t.parts[n.part];
    std::int64_t frame = frameOf(n.beat * beatSeconds + static_cast<double>(n.shift));
    // A loop's notes stay within it, so that every turn plays each of them once.
    frame = std::clamp<std::int64_t>(frame, 0, static_cast<std::int64_t>(end_) - 1);
    Event e{frame,
            std::max<std::int64_t>(1, frameOf(n.length * beatSeconds * kGateShare)),
            {},
            1,
            n.velocity * part.gain * score.patches[part.patch].gain,
            part.patch,
            part.layer,
            static_cast<std::uint32_t>(mixed(seed, i) >> 16)};
    e.frequencies[0] = noteFrequency(n.pitch);
    events_.push_back(e);
  }
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  mergeChords();
  loopEvent_ = static_cast<std::size_t>(
      std::lower_bound(events_.begin(), events_.end(), loopStart_,
                       [](const Event& e, const std::uint64_t frame) {
                         return static_cast<std::uint64_t>(e.frame) < frame;
                       }) -
      events_.begin());
  hits_.resize(patches_.size());
  for (const Part& part : t.parts) {
    if (patches_[part.patch].tone >= Tone::Kick && hits_[part.patch].empty()) {
      renderHits(part.patch);
    }
  }
  for (std::size_t l = 0; l < t.layers.size(); ++l) {
    layers_.push_back({Reverb(t.reverb, rate_), Echo(t.echo, t.tempo, rate_),
                       std::vector<float>(kBlock), std::vector<float>(kBlock),
                       std::vector<float>(kBlock), std::vector<float>(kBlock)});
  }
}

void TrackRenderer::renderHits(const std::size_t patch) {
  const auto longest = static_cast<std::size_t>(kLongestHitSeconds * rate_);
  std::vector<std::vector<float>> takes;
  std::vector<float> left(kBlock), right(kBlock), reverb(kBlock), echo(kBlock);
  for (std::size_t take = 0; take < kTakes; ++take) {
    Voice voice;
    voice.start(
        {&patches_[patch], {}, 1, 1, 1, static_cast<std::uint32_t>(0x9E3779B9U * (take + 1)), 0, 0},
        rate_);
    std::vector<float> sample;
    // Rendered in the middle, without its sends, so that the voice playing it back pans and
    // sends it as the live one would.
    while (voice.active() && sample.size() < longest) {
      std::fill(left.begin(), left.end(), 0.0f);
      voice.render(*sine_, *scratch_, {left.data(), right.data(), reverb.data(), echo.data()},
                   kBlock);
      sample.insert(sample.end(), scratch_->left.begin(), scratch_->left.end());
    }
    if (voice.active()) {
      return; // too long to keep: it plays live
    }
    takes.push_back(std::move(sample));
  }
  hits_[patch] = std::move(takes);
}

void TrackRenderer::mergeChords() {
  std::vector<Event> merged;
  for (const Event& e : events_) {
    if (!merged.empty()) {
      Event& last = merged.back();
      const bool sameChord = patches_[e.patch].tone == Tone::Pad && last.frame == e.frame &&
                             last.patch == e.patch && last.layer == e.layer &&
                             last.gate == e.gate && last.gain == e.gain && last.tones < kChordTones;
      if (sameChord) {
        last.frequencies[last.tones++] = e.frequencies[0];
        continue;
      }
    }
    merged.push_back(e);
  }
  events_ = std::move(merged);
}

Voice& TrackRenderer::freeVoice() {
  Voice* oldestReleasing = nullptr;
  Voice* oldest = &voices_.front();
  for (Voice& v : voices_) {
    if (!v.active()) {
      return v;
    }
    if (v.releasing() && (oldestReleasing == nullptr || v.order() < oldestReleasing->order())) {
      oldestReleasing = &v;
    }
    if (v.order() < oldest->order()) {
      oldest = &v;
    }
  }
  return oldestReleasing != nullptr ? *oldestReleasing : *oldest;
}

void TrackRenderer::startDue() {
  while (next_ < events_.size() &&
         static_cast<std::uint64_t>(events_[next_].frame) + offset_ <= position_) {
    const Event& e = events_[next_];
    const std::vector<std::vector<float>>& takes = hits_[e.patch];
    if (!takes.empty()) {
      freeVoice().startHit(patches_[e.patch], takes[e.seed % takes.size()], e.gain, e.layer,
                           started_++, rate_);
    } else {
      freeVoice().start(
          {&patches_[e.patch], e.frequencies, e.tones, e.gain, e.gate, e.seed, e.layer, started_++},
          rate_);
    }
    ++next_;
    if (next_ == events_.size() && loops_ && loopEvent_ < events_.size()) {
      next_ = loopEvent_;
      offset_ += loopFrames();
    }
  }
}

void TrackRenderer::render(float* out, std::size_t frames) {
  const std::size_t width = layers_.size() * 2;
  while (frames > 0) {
    // Checked on whole blocks only, so that the end falls on the same frame however the
    // frames were asked for.
    if (!ended_ && position_ % kBlock == 0 && !loops_ && next_ == events_.size() &&
        position_ >= end_ + tail_ && voicesSounding() == 0) {
      ended_ = true;
    }
    if (ended_) {
      std::fill(out, out + frames * width, 0.0f);
      position_ += frames;
      return;
    }
    startDue();
    std::size_t n = std::min(frames, kBlock - static_cast<std::size_t>(position_ % kBlock));
    if (next_ < events_.size()) {
      const std::uint64_t due = static_cast<std::uint64_t>(events_[next_].frame) + offset_;
      n = std::min<std::size_t>(n, static_cast<std::size_t>(due - position_));
    }
    renderBlock(out, n);
    out += n * width;
    frames -= n;
    position_ += n;
  }
}

void TrackRenderer::renderBlock(float* const out, const std::size_t frames) {
  for (Layer& layer : layers_) {
    std::fill_n(layer.left.begin(), frames, 0.0f);
    std::fill_n(layer.right.begin(), frames, 0.0f);
    std::fill_n(layer.reverbSend.begin(), frames, 0.0f);
    std::fill_n(layer.echoSend.begin(), frames, 0.0f);
  }
  for (Voice& v : voices_) {
    if (v.active()) {
      Layer& layer = layers_[v.layer()];
      v.render(
          *sine_, *scratch_,
          {layer.left.data(), layer.right.data(), layer.reverbSend.data(), layer.echoSend.data()},
          frames);
    }
  }
  const std::size_t width = layers_.size() * 2;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    Layer& layer = layers_[l];
    layer.reverb.process(layer.reverbSend.data(), layer.left.data(), layer.right.data(), frames);
    layer.echo.process(layer.echoSend.data(), layer.left.data(), layer.right.data(), frames);
    for (std::size_t side = 0; side < 2; ++side) {
      const float* const in = side == 0 ? layer.left.data() : layer.right.data();
      float lastIn = layer.lastIn[side];
      float lastOut = layer.lastOut[side];
      for (std::size_t f = 0; f < frames; ++f) {
        lastOut = in[f] - lastIn + dcPole_ * lastOut;
        lastIn = in[f];
        out[f * width + 2 * l + side] = lastOut * gain_;
      }
      layer.lastIn[side] = lastIn;
      layer.lastOut[side] = lastOut;
    }
  }
}

bool TrackRenderer::finished() const {
  return ended_;
}

std::size_t TrackRenderer::voicesSounding() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active(); }));
}

} // namespace mw::music
