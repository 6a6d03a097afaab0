/*
 * Plays the audio source on its own object, if there is one.
 */
#include "game/feedback/background_music.h"

#include "engine/audio.h"
#include "engine/game_object.h"

namespace mw {

void BackgroundMusic::start() {
  if (AudioSource* const track = gameObject().getComponent<AudioSource>()) {
    track->play();
  }
}

} // namespace mw
