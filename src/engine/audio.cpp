#include "engine/audio.h"

#include "engine/reflection.h"
#include "engine/world.h"

namespace mw {

AudioMixer::AudioMixer(std::string name, const std::vector<std::string>& groupNames)
    : Asset(std::move(name)) {
  for (const std::string& g : groupNames) {
    groups_.push_back(std::make_unique<AudioMixerGroup>(g));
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

void AudioSource::reflect(Reflection& r) {
  r.field("clip", clip, kPublic);
  r.field("volume", volume, kPublic);
  r.field("pitch", pitch, kPublic);
  r.field("priority", priority, kPublic);
  r.field("group", group, kPublic);
  r.field("plays", plays, kPrivate);
}

void AudioSource::play() {
  plays += 1;
  if (clip) {
    world().audioOutput().play(*this);
  }
}

} // namespace mw
