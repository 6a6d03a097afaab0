#pragma once

#include "engine/audio.h"
#include "engine/game_object.h"

namespace mw {

// Plays the sound if the scene gave one; feedback without its sound is still feedback.
inline void playSound(const ComponentRef<AudioSource>& sound) {
  if (AudioSource* const source = sound.get()) {
    source->play();
  }
}

} // namespace mw
