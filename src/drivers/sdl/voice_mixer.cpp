#include "drivers/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

float unitVolume(const float volume) {
  return volume > 0 ? std::min(volume, 1.0f) : 0.0f; // NaN counts as silence
}

} // namespace

VoiceMixer::VoiceMixer(const int outputRate, const std::size_t voiceCount)
    : outputRate_(outputRate > 0 ? outputRate : 1),
      glideStep_(static_cast<float>(1 / (kGlideSeconds * outputRate_))),
      voices_(voiceCount < 1 ? 1 : voiceCount), limiter_(outputRate_) {}

std::optional<std::size_t> VoiceMixer::chooseVoice(const std::int32_t priority) const {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].clip == nullptr) {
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
    if (v.priority > w.priority || (v.priority == w.priority && v.serial < w.serial)) {
      weakest = i;
    }
  }
  if (priority >= voices_[weakest].priority) {
    return std::nullopt;
  }
  return weakest;
}

std::optional<std::size_t> VoiceMixer::start(const PcmClip& clip, const Sound& sound) {
  if (clip.samples.size() < 2 || clip.sampleRate <= 0 || !(sound.pitch > 0) ||
      (sound.group && *sound.group >= groups_.size())) {
    return std::nullopt;
  }
  const std::optional<std::size_t> chosen = chooseVoice(sound.priority);
  if (!chosen) {
    return std::nullopt;
  }
  Voice& v = voices_[*chosen];
  v.clip = &clip;
  v.position = 0;
  v.step = static_cast<double>(sound.pitch) * clip.sampleRate / outputRate_;
  v.volume = unitVolume(sound.volume);
  v.priority = sound.priority;
  v.serial = nextSerial_++;
  v.loop = sound.loop;
  v.stopping = false;
  v.group = sound.group;
  v.owner = sound.owner;
  // A sound starts at its full volume: gliding in would soften its attack.
  float heard = v.volume;
  for (std::optional<std::size_t> g = v.group; g; g = groups_[*g].parent) {
    heard *= groups_[*g].volume;
  }
  v.gain = heard;
  return chosen;
}

std::optional<std::size_t> VoiceMixer::addGroup(const std::optional<std::size_t> parent,
                                                const float volume) {
  if (parent && *parent >= groups_.size()) {
    return std::nullopt;
  }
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
  if (owner == nullptr) {
    return;
  }
  for (Voice& v : voices_) {
    if (v.clip != nullptr && v.owner == owner) {
      v.stopping = true;
    }
  }
}

void VoiceMixer::disown(const void* const owner) {
  if (owner == nullptr) {
    return;
  }
  for (Voice& v : voices_) {
    if (v.clip != nullptr && v.owner == owner) {
      v.stopping = v.stopping || v.loop;
      v.owner = nullptr;
    }
  }
}

void VoiceMixer::mixVoice(Voice& v, const float groupGain, const std::size_t frames) {
  const std::vector<float>& s = v.clip->samples;
  const std::size_t size = s.size();
  // A one-shot voice interpolates between neighbours, so it ends on reaching the last sample;
  // a loop goes on from the last sample to the first.
  const double end = static_cast<double>(v.loop ? size : size - 1);
  const float target = v.stopping ? 0.0f : v.volume * groupGain;
  for (std::size_t f = 0; f < frames; ++f) {
    if (v.position >= end) {
      if (!v.loop) {
        v.clip = nullptr;
        return;
      }
      v.position = std::fmod(v.position, end);
    }
    if (v.gain != target) {
      v.gain = v.gain < target ? std::min(target, v.gain + glideStep_)
                               : std::max(target, v.gain - glideStep_);
    }
    if (v.stopping && v.gain == 0) {
      v.clip = nullptr;
      return;
    }
    const auto i = static_cast<std::size_t>(v.position);
    const std::size_t next = i + 1 < size ? i + 1 : 0;
    const auto t = static_cast<float>(v.position - static_cast<double>(i));
    sum_[f] += (s[i] + (s[next] - s[i]) * t) * v.gain;
    v.position += v.step;
  }
}

void VoiceMixer::mix(float* const out, const std::size_t frames, const int channels) {
  heard_.resize(groups_.size());
  // Parents come before their groups, so one pass multiplies each chain down.
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const std::optional<std::size_t> parent = groups_[g].parent;
    heard_[g] = groups_[g].volume * (parent ? heard_[*parent] : 1.0f);
  }
  framesMixed_ += frames;
  sum_.assign(frames, 0.0f);
  for (Voice& v : voices_) {
    if (v.clip != nullptr) {
      mixVoice(v, v.group ? heard_[*v.group] : 1.0f, frames);
    }
  }
  for (float& s : sum_) {
    s *= masterVolume_;
    const float level = std::fabs(s);
    peakBeforeLimiter_ = std::max(peakBeforeLimiter_, level);
    framesOverFullScale_ += level > 1 ? 1 : 0;
  }
  limiter_.process(sum_.data(), frames);
  const auto width = static_cast<std::size_t>(channels > 0 ? channels : 1);
  for (std::size_t f = 0; f < frames; ++f) {
    const float sample = muted_ ? 0.0f : sum_[f];
    std::fill(out + f * width, out + (f + 1) * width, sample);
  }
}

void VoiceMixer::setMasterVolume(const float volume) {
  masterVolume_ = unitVolume(volume);
}

std::size_t VoiceMixer::activeVoiceCount() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                [](const Voice& v) { return v.clip != nullptr; }));
}

} // namespace mw
