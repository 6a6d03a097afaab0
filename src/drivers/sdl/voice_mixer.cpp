/*
 * Keeps a fixed set of voices, each playing a clip or a track of the score, and mixes them block
 * by block. Starting a sound picks a voice and fills it in; stops and volume changes only set
 * targets, which the gain glides to during later mixes. A mix first works out the group volumes
 * and renders each track in use once, then adds up the voices, applies the levels, measures the
 * peak, limits and writes the output. The frame counter advanced at the end of a mix is the clock
 * that starts are timed by.
 */
#include "drivers/sdl/voice_mixer.h"

#include "music/score.h"
#include "music/track_renderer.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

float unitVolume(const float volume) {
  return volume > 0 ? std::min(volume, 1.0f) : 0.0f; // NaN counts as silence
}

} // namespace

// The members after outputRate_ are built from the corrected rate, so it has to stay declared
// before them. At 48000 Hz the glide step is 1/480 a frame, so a change from silence to full
// volume takes 480 frames.
VoiceMixer::VoiceMixer(const int outputRate, const std::size_t voiceCount)
    : outputRate_(outputRate > 0 ? outputRate : 1),
      glideStep_(static_cast<float>(1 / (kGlideSeconds * outputRate_))),
      voices_(voiceCount < 1 ? 1 : voiceCount), limiter_(outputRate_), starts_(outputRate_) {}

// Defaulted here rather than in the header, where TrackRenderer is only declared: destroying the
// unique_ptr that holds one needs the complete type.
VoiceMixer::~VoiceMixer() = default;
VoiceMixer::VoiceMixer(VoiceMixer&&) noexcept = default;
VoiceMixer& VoiceMixer::operator=(VoiceMixer&&) noexcept = default;

// Prefers a free voice, then one already fading out, and only then takes one from a playing sound.
// Changes nothing itself, so a caller can still give up after asking.
std::optional<std::size_t> VoiceMixer::chooseVoice(const std::int32_t priority) const {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].busy()) {
      return i;
    }
  }
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].stopping) {
      return i;
    }
  }
  std::size_t weakest = 0;
  for (std::size_t i = 1; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    const Voice& w = voices_[weakest];
    // A larger number is less important, and the lower serial started earlier. With voices at 10,
    // 128 and 128, a new sound at 50 takes the older 128, while a new one at 128 is refused.
    if (v.priority > w.priority || (v.priority == w.priority && v.serial < w.serial)) {
      weakest = i;
    }
  }
  if (priority >= voices_[weakest].priority) {
    return std::nullopt;
  }
  return weakest;
}

// The gain a voice should have at this moment, found by walking up its groups. It is the same
// product mix() builds in heard_, so a voice started at it has nothing to glide to unless a volume
// changes in between.
float VoiceMixer::heardNow(const Voice& v) const {
  float heard = v.volume;
  for (std::optional<std::size_t> g = v.group; g; g = groups_[*g].parent) {
    heard *= groups_[*g].volume;
  }
  return heard;
}

VoiceMixer::Voice& VoiceMixer::take(const std::size_t index, const Sound& sound) {
  Voice& v = voices_[index];
  // Everything is reset first, so no position, wait or stopping flag of the previous sound
  // survives.
  v = Voice{};
  v.volume = unitVolume(sound.volume);
  v.priority = sound.priority;
  v.serial = nextSerial_++;
  v.startsAt = framesMixed_;
  v.loop = sound.loop;
  v.group = sound.group;
  v.owner = sound.owner;
  return v;
}

// The result points into companions_, so it is valid only until the next call.
std::span<const OneShotStarts::Companion> VoiceMixer::companionsOf(const PcmClip& clip,
                                                                   const Sound& sound) {
  companions_.clear();
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (v.clip == &clip && !v.loop && !v.stopping && v.group == sound.group) {
      companions_.push_back({i, v.startsAt, v.volume});
    }
  }
  return companions_;
}

std::optional<std::size_t> VoiceMixer::start(const PcmClip& clip, const Sound& sound) {
  // Interpolation needs two samples. The pitch test is negated so that NaN is refused as well.
  if (clip.samples.size() < 2 || clip.sampleRate <= 0 || !(sound.pitch > 0) ||
      (sound.group && *sound.group >= groups_.size())) {
    return std::nullopt;
  }
  if (!sound.loop) {
    // Merging is tried before a voice is chosen, so a start that joins a playing voice takes none
    // from another sound.
    const std::optional<OneShotStarts::Merge> merge =
        starts_.merge(companionsOf(clip, sound), framesMixed_, unitVolume(sound.volume));
    if (merge) {
      Voice& v = voices_[merge->voice];
      v.volume = merge->volume;
      v.gain = heardNow(v);
      ++mergedStarts_;
      return merge->voice;
    }
  }
  const std::optional<std::size_t> chosen = chooseVoice(sound.priority);
  if (!chosen) {
    return std::nullopt;
  }
  // Before the voice is taken: it may have been one of them.
  const std::span<const OneShotStarts::Companion> companions =
      sound.loop ? std::span<const OneShotStarts::Companion>() : companionsOf(clip, sound);
  Voice& v = take(*chosen, sound);
  v.clip = &clip;
  double pitch = sound.pitch;
  if (!sound.loop) {
    const OneShotStarts::Start s = starts_.start(companions, framesMixed_, v.volume, pitch);
    v.startsAt = s.startsAt;
    // The start is stored twice: startsAt as an absolute frame for later comparisons, wait as the
    // countdown that mixClip uses up.
    v.wait = s.startsAt - framesMixed_;
    v.volume = s.volume;
    pitch = s.pitch;
  }
  // A 22050 Hz clip at pitch 1 on a 44100 Hz output steps 0.5 samples a frame, so each sample
  // lasts two frames.
  v.step = pitch * clip.sampleRate / outputRate_;
  // A sound starts at its full volume: gliding in would soften its attack.
  v.gain = heardNow(v);
  return chosen;
}

// Voices that are fading out still count as playing the track, so a start during the fade joins
// the running renderer.
bool VoiceMixer::needsRenderer(const std::size_t track) const {
  return std::none_of(voices_.begin(), voices_.end(),
                      [track](const Voice& v) { return v.track == track; });
}

std::optional<std::size_t> VoiceMixer::startTrack(const std::size_t track,
                                                  const std::optional<std::size_t> layer,
                                                  const Sound& sound,
                                                  std::unique_ptr<music::TrackRenderer> fresh) {
  if (score_ == nullptr || track >= score_->tracks.size() ||
      (layer && *layer >= score_->tracks[track].layers.size()) ||
      (sound.group && *sound.group >= groups_.size())) {
    return std::nullopt;
  }
  if (streams_.size() < score_->tracks.size()) {
    streams_.resize(score_->tracks.size());
  }
  const bool starting = needsRenderer(track);
  // Checked before any voice is taken, so a refused start leaves the playing voices and the old
  // renderer as they were.
  if (starting && (fresh == nullptr || fresh->sampleRate() != outputRate_)) {
    return std::nullopt;
  }
  const std::optional<std::size_t> chosen = chooseVoice(sound.priority);
  if (!chosen) {
    return std::nullopt;
  }
  if (starting) {
    // The renderer it replaces, whose voices have all ended, goes here, on the caller's thread.
    streams_[track].renderer = std::move(fresh);
  }
  Voice& v = take(*chosen, sound);
  v.track = track;
  v.layer = layer;
  v.gain = heardNow(v);
  return chosen;
}

std::optional<std::size_t> VoiceMixer::addGroup(const std::optional<std::size_t> parent,
                                                const float volume) {
  if (parent && *parent >= groups_.size()) {
    return std::nullopt;
  }
  // A parent has to exist already, so its index is always lower than the new group's. That rules
  // out cycles, which would hang heardNow(), and lets mix() work out the volumes in one pass.
  groups_.push_back({unitVolume(volume), parent});
  return groups_.size() - 1;
}

void VoiceMixer::setGroupVolume(const std::size_t group, const float volume) {
  if (group < groups_.size()) {
    groups_[group].volume = unitVolume(volume);
  }
}

float VoiceMixer::groupVolume(const std::size_t group) const {
  return group < groups_.size() ? groups_[group].volume : 0.0f;
}

void VoiceMixer::stopOwnedBy(const void* const owner) {
  // Null marks a voice without an owner; letting it through would stop all the unowned sounds.
  if (owner == nullptr) {
    return;
  }
  for (Voice& v : voices_) {
    if (v.busy() && v.owner == owner) {
      v.stopping = true;
    }
  }
}

void VoiceMixer::disown(const void* const owner) {
  if (owner == nullptr) {
    return;
  }
  for (Voice& v : voices_) {
    if (v.busy() && v.owner == owner) {
      v.stopping = v.stopping || v.loop;
      // Clearing the address keeps later calls for a new owner at the same address from reaching
      // these voices.
      v.owner = nullptr;
    }
  }
}

void VoiceMixer::setVolumeOf(const void* const owner, const float volume) {
  if (owner == nullptr) {
    return;
  }
  for (Voice& v : voices_) {
    if (v.busy() && v.owner == owner) {
      v.volume = unitVolume(volume);
    }
  }
}

// Moves the gain one step and clamps it at the target, so it lands there exactly. The tests for a
// gain of 0 that free a stopping voice rely on that.
float VoiceMixer::glide(Voice& v, const float target) const {
  if (v.gain != target) {
    v.gain = v.gain < target ? std::min(target, v.gain + glideStep_)
                             : std::max(target, v.gain - glideStep_);
  }
  return v.gain;
}

void VoiceMixer::mixClip(Voice& v, const float groupGain, const std::size_t frames) {
  const std::vector<float>& s = v.clip->samples;
  const std::size_t size = s.size();
  // A one-shot voice interpolates between neighbours, so it ends on reaching the last sample;
  // a loop goes on from the last sample to the first.
  const double end = static_cast<double>(v.loop ? size : size - 1);
  const float target = v.stopping ? 0.0f : v.volume * groupGain;
  std::size_t f = 0;
  // The silent frames before a staggered start leave both position and gain untouched, so the
  // attack is not cut into.
  for (; f < frames && v.wait > 0; ++f) {
    --v.wait;
  }
  for (; f < frames; ++f) {
    if (v.position >= end) {
      if (!v.loop) {
        v.clip = nullptr;
        return;
      }
      // The remainder keeps the fraction past the end, so the loop stays in time: with an end of
      // 100, position 100.5 becomes 0.5. It also copes with a step longer than the clip.
      v.position = std::fmod(v.position, end);
    }
    const float gain = glide(v, target);
    if (v.stopping && gain == 0) {
      v.clip = nullptr;
      return;
    }
    const auto i = static_cast<std::size_t>(v.position);
    // Only a loop can wrap to 0 here: a one-shot stops at size - 1, so its next sample always
    // exists.
    const std::size_t next = i + 1 < size ? i + 1 : 0;
    const auto t = static_cast<float>(v.position - static_cast<double>(i));
    middle_[f] += (s[i] + (s[next] - s[i]) * t) * gain;
    v.position += v.step;
  }
}

// Advances each track that some voice plays exactly once a mix, which keeps its layers in step.
// Must run before mixTrack reads the blocks. Tracks without a voice are skipped, and startTrack
// gives them a new renderer when they are next played.
void VoiceMixer::renderStreams(const std::size_t frames) {
  for (std::size_t t = 0; t < streams_.size(); ++t) {
    Stream& stream = streams_[t];
    if (stream.renderer == nullptr || needsRenderer(t)) {
      continue;
    }
    // Each frame holds a left and a right sample for every layer: with 3 layers a frame is 6
    // floats, and layer 1 is at offsets 2 and 3.
    const std::size_t width = stream.renderer->layerCount() * 2;
    if (stream.block.size() < frames * width) {
      stream.block.resize(frames * width);
    }
    stream.renderer->render(stream.block.data(), frames);
  }
}

void VoiceMixer::mixTrack(Voice& v, const float groupGain, const std::size_t frames) {
  const Stream& stream = streams_[*v.track];
  const std::size_t layers = stream.renderer->layerCount();
  const std::size_t width = layers * 2;
  const float target = v.stopping ? 0.0f : v.volume * groupGain;
  for (std::size_t f = 0; f < frames; ++f) {
    const float gain = glide(v, target);
    if (v.stopping && gain == 0) {
      // Frees only this voice; others on the same track go on reading the shared block.
      v.track.reset();
      return;
    }
    const float* const frame = stream.block.data() + f * width;
    float l = 0;
    float r = 0;
    if (v.layer) {
      l = frame[2 * *v.layer];
      r = frame[2 * *v.layer + 1];
    } else {
      for (std::size_t layer = 0; layer < layers; ++layer) {
        l += frame[2 * layer];
        r += frame[2 * layer + 1];
      }
    }
    left_[f] += l * gain;
    right_[f] += r * gain;
  }
  // A track played once has ended when its renderer says so: what it rendered since is silence.
  if (stream.renderer->finished()) {
    v.track.reset();
  }
}

void VoiceMixer::mix(float* const out, const std::size_t frames, const int channels) {
  // Resized on each mix because groups may have been added since the last one.
  heard_.resize(groups_.size());
  // Parents come before their groups, so one pass multiplies each chain down.
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const std::optional<std::size_t> parent = groups_[g].parent;
    heard_[g] = groups_[g].volume * (parent ? heard_[*parent] : 1.0f);
  }
  middle_.assign(frames, 0.0f);
  left_.assign(frames, 0.0f);
  right_.assign(frames, 0.0f);
  renderStreams(frames);
  for (Voice& v : voices_) {
    const float groupGain = v.group ? heard_[*v.group] : 1.0f;
    if (v.clip != nullptr) {
      mixClip(v, groupGain, frames);
    } else if (v.track) {
      mixTrack(v, groupGain, frames);
    }
  }
  for (std::size_t f = 0; f < frames; ++f) {
    // The clip level applies to clips alone, the master volume to clips and tracks alike.
    const float clips = middle_[f] * clipLevel_;
    left_[f] = (left_[f] + clips) * masterVolume_;
    right_[f] = (right_[f] + clips) * masterVolume_;
    // Measured after the master volume and before the limiter, which changes these buffers in
    // place. A frame counts once even when both sides are over.
    const float level = std::max(std::fabs(left_[f]), std::fabs(right_[f]));
    peakBeforeLimiter_ = std::max(peakBeforeLimiter_, level);
    framesOverFullScale_ += level > 1 ? 1 : 0;
  }
  limiter_.process(left_.data(), right_.data(), frames);
  const auto width = static_cast<std::size_t>(channels > 0 ? channels : 1);
  for (std::size_t f = 0; f < frames; ++f) {
    // Muting happens after everything else, so voices, limiter and measures advance as if the
    // sound were heard.
    const float l = muted_ ? 0.0f : left_[f];
    const float r = muted_ ? 0.0f : right_[f];
    float* const frame = out + f * width;
    if (width == 1) {
      frame[0] = 0.5f * (l + r);
      continue;
    }
    frame[0] = l;
    frame[1] = r;
    // With two channels this range is empty; with six, channels 2 to 5 get the middle.
    std::fill(frame + 2, frame + width, 0.5f * (l + r));
  }
  // Moved on only after the whole block, so sounds started between two mixes are timed from the
  // first frame of the next one.
  framesMixed_ += frames;
}

void VoiceMixer::restartMeasures() {
  framesOverFullScale_ = 0;
  peakBeforeLimiter_ = 0;
  mergedStarts_ = 0;
  limiter_.restartMeasures();
}

void VoiceMixer::setClipLevel(const float level) {
  clipLevel_ = unitVolume(level);
}

void VoiceMixer::setMasterVolume(const float volume) {
  masterVolume_ = unitVolume(volume);
}

std::size_t VoiceMixer::activeVoiceCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy(); }));
}

} // namespace mw
