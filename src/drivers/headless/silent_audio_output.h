/*
 * Discards every audio call and keeps no state, so the calls may come in any order.
 */
#pragma once

#include "engine/audio.h"

namespace mw {

class SilentAudioOutput final : public AudioOutput {
public:
  void play(const AudioSource&) override {}
  void stop(const AudioSource&) override {}
  void release(const AudioSource&) override {}
  void groupVolumeChanged(const AudioMixerGroup&) override {}
};

} // namespace mw
