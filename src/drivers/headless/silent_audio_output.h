#pragma once

#include "engine/audio.h"

namespace mw {

class SilentAudioOutput final : public AudioOutput {
public:
  void play(const AudioSource&) override {}
};

} // namespace mw
