/*
 * Keeps the mixer's group volumes and passes what sources do on to the world's audio output. A
 * group's volume counts for all groups below it, through parent links made when the mixer is
 * built. A source remembers the output that last played it, so that its destructor can release it
 * there.
 */
#include "engine/audio.h"

#include "engine/reflection.h"
#include "engine/world.h"

#include <algorithm>

namespace mw {

void AudioMixerGroup::reflect(Reflection& r) {
  r.field("volume", volume_, kPublic);
}

// With "Master" at 0.5 and "Master/Music" at 0.8, a sound in the latter is heard at 0.4.
float AudioMixerGroup::audibleVolume() const {
  float heard = 1;
  for (const AudioMixerGroup* g = this; g != nullptr; g = g->parent_) {
    heard *= g->volume_;
  }
  return heard;
}

AudioMixer::AudioMixer(std::string name, const std::vector<std::string>& groupNames)
    : Asset(std::move(name)) {
  for (const std::string& g : groupNames) {
    groups_.push_back(std::make_unique<AudioMixerGroup>(g));
  }
  // Parents are linked in a second pass, so a group may be listed before its parent. "A/B/C"
  // without "A/B" stays at the top, even when "A" exists.
  for (const auto& g : groups_) {
    const std::size_t slash = g->name().rfind('/');
    if (slash == std::string::npos) {
      continue;
    }
    const std::string_view parentName = std::string_view(g->name()).substr(0, slash);
    const auto parent = std::find_if(groups_.begin(), groups_.end(),
                                     [&](const auto& p) { return p->name() == parentName; });
    if (parent != groups_.end()) {
      g->parent_ = parent->get();
    }
  }
}

std::vector<const AudioMixerGroup*>
AudioMixer::findMatchingGroups(const std::string_view pattern) const {
  std::vector<const AudioMixerGroup*> found;
  for (const auto& g : groups_) {
    if (g->name().find(pattern) != std::string::npos) {
      found.push_back(g.get());
    }
  }
  return found;
}

void setGroupVolume(World& world, const AudioMixerGroup& group, const float volume) {
  group.volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f; // NaN counts as silence
  world.audioOutput().groupVolumeChanged(group);
}

AudioSource::~AudioSource() {
  if (output_ != nullptr) {
    output_->release(*this);
  }
}

void AudioSource::reflect(Reflection& r) {
  r.field("clip", clip, kPublic);
  r.field("volume", volume, kPublic);
  r.field("pitch", pitch, kPublic);
  r.field("priority", priority, kPublic);
  r.field("group", group, kPublic);
  r.field("loop", loop, kPublic);
  r.field("plays", plays, kPrivate);
  r.operation(
      "Play", [this] { play(); }, kPublic);
  r.operation(
      "Stop", [this] { stop(); }, kPublic);
}

void AudioSource::play() {
  // Starts are counted even without a clip.
  plays += 1;
  if (!clip) {
    return;
  }
  AudioOutput& output = world().audioOutput();
  if (loop) {
    output.stop(*this);
  }
  output.play(*this);
  output_ = &output;
}

void AudioSource::stop() {
  world().audioOutput().stop(*this);
}

void AudioSource::setPlayingVolume(const float newVolume) {
  // An equal volume returns early, so the output hears nothing if `volume` was already assigned
  // directly.
  if (volume == newVolume) {
    return;
  }
  volume = newVolume;
  if (output_ != nullptr) {
    output_->volumeChanged(*this);
  }
}

} // namespace mw
