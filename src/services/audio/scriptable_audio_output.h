#pragma once

#include "engine/audio.h"

#include <vector>

namespace mw {

// A front end's sound: heard until a script takes over, silent from then on.
class ScriptableAudioOutput final : public AudioOutput {
public:
  explicit ScriptableAudioOutput(AudioOutput& player) : player_(player) {}

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override { player_.stop(source); }
  void release(const AudioSource& source) override;
  void volumeChanged(const AudioSource& source) override { player_.volumeChanged(source); }
  void groupVolumeChanged(const AudioMixerGroup& group) override {
    player_.groupVolumeChanged(group);
  }
  // Silence from now on: the loops the player was hearing end too.
  void beginScript();

private:
  AudioOutput& player_;
  // Sources whose loop the player may still hear.
  std::vector<const AudioSource*> looping_;
  bool scripted_ = false;
};

} // namespace mw
