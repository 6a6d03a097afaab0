#include "drivers/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace mw {

VoiceMixer::VoiceMixer(const int outputRate, const std::size_t voiceCount)
    : outputRate_(outputRate > 0 ? outputRate : 1), voices_(voiceCount < 1 ? 1 : voiceCount) {}

std::optional<std::size_t> VoiceMixer::start(const PcmClip& clip, const float volume,
                                             const float pitch, const std::int32_t priority) {
  if (clip.samples.size() < 2 || clip.sampleRate <= 0 || !(pitch > 0)) {
    return std::nullopt;
  }
  std::size_t chosen = voices_.size();
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].clip == nullptr) {
      chosen = i;
      break;
    }
  }
  if (chosen == voices_.size()) {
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
    chosen = weakest;
  }
  Voice& v = voices_[chosen];
  v.clip = &clip;
  v.position = 0;
  v.step = static_cast<double>(pitch) * clip.sampleRate / outputRate_;
  v.gain = volume > 0 ? std::min(volume, 1.0f) : 0.0f; // NaN counts as silence
  v.priority = priority;
  v.serial = nextSerial_++;
  return chosen;
}

void VoiceMixer::mix(float* const out, const std::size_t frames, const int channels) {
  sum_.assign(frames, 0.0f);
  for (Voice& v : voices_) {
    if (v.clip == nullptr) {
      continue;
    }
    const std::vector<float>& s = v.clip->samples;
    // The voice interpolates between neighbours, so it ends on reaching the last sample.
    const double end = static_cast<double>(s.size() - 1);
    for (std::size_t f = 0; f < frames; ++f) {
      if (v.position >= end) {
        v.clip = nullptr;
        break;
      }
      const auto i = static_cast<std::size_t>(v.position);
      const auto t = static_cast<float>(v.position - static_cast<double>(i));
      sum_[f] += (s[i] + (s[i + 1] - s[i]) * t) * v.gain;
      v.position += v.step;
    }
  }
  const float master = muted_ ? 0.0f : masterVolume_;
  const auto width = static_cast<std::size_t>(channels > 0 ? channels : 1);
  for (std::size_t f = 0; f < frames; ++f) {
    const float sample = std::clamp(sum_[f] * master, -1.0f, 1.0f);
    std::fill(out + f * width, out + (f + 1) * width, sample);
  }
}

void VoiceMixer::setMasterVolume(const float volume) {
  masterVolume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

std::size_t VoiceMixer::activeVoiceCount() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                [](const Voice& v) { return v.clip != nullptr; }));
}

} // namespace mw
