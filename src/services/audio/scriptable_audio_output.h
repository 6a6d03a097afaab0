#pragma once

#include "engine/audio.h"

#include <vector>

namespace mw {

// A front end's sound: heard until a script takes over, silent from then on.
class ScriptableAudioOutput final : public AudioOutput {
public:
  explicit ScriptableAudioOutput(AudioOutput& player) : player_(player) {}

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void release(const AudioSource& source) override;
  void volumeChanged(const AudioSource& source) override { player_.volumeChanged(source); }
  void groupVolumeChanged(const AudioMixerGroup& group) override {
    player_.groupVolumeChanged(group);
  }
  // Silence from now on: the loops the player was hearing end too.
  void beginScript();
  // While a match the game stopped in plays again up to where it was, its sounds are not
  // heard; the loops it left playing (the music) start when it is handed over.
  void hush();
  void unhush();

private:
  AudioOutput& player_;
  // Sources whose loop the player may still hear.
  std::vector<const AudioSource*> looping_;
  // Loops started while hushed, still meant to play.
  std::vector<const AudioSource*> hushedLoops_;
  bool hushed_ = false;
  bool scripted_ = false;
};

} // namespace mw
