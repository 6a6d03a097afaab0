/*
 * Registers the sound mixer, with its groups, and six clips under the names that scene building
 * looks up, so it has to run before a scene loads them.
 */
#include "platform/audio.h"
#include "scenes/game_scenes.h"

namespace mw {

void registerGameAssets(Resources& resources) {
  resources.add(std::make_unique<AudioMixer>(
      "Sounds/AudioMixer", std::vector<std::string>{"Master", "Master/Shoots", "Master/UI"}));
  for (const char* clip : {"Sounds/s_Tank", "Sounds/s_Turrel", "Sounds/s_BigGun", "Sounds/s_Laser",
                           "Sounds/s_MG", "Sounds/click"}) {
    resources.add(std::make_unique<AudioClip>(clip));
  }
}

} // namespace mw
