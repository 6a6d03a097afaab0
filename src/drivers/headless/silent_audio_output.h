#pragma once

#include "engine/audio.h"

namespace mw {

// The sound of a run without speakers: every source plays and is heard by no one.
class SilentAudioOutput final : public AudioOutput {
public:
  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void release(const AudioSource& source) override;
  void volumeChanged(const AudioSource& source) override;
  void groupVolumeChanged(const AudioMixerGroup& group) override;
};

} // namespace mw
