#include "game/scenes/background_music_scene.h"

#include "game/feedback/background_music.h"
#include "game/scenes/scene_writer.h"

namespace mw {
namespace {

// Under the effects: the loops are mixed loud, and the game's sounds must stay clear.
constexpr float kMusicVolume = 0.6f;

} // namespace

void buildBackgroundMusic(SceneWriter& scene, const std::string_view clip) {
  const ObjectRef music = scene.object("Music");
  AudioSource& track = scene.sound(music, clip, "Music");
  track.loop = true;
  track.volume = kMusicVolume;
  // No shot may take the music's voice.
  track.priority = 0;
  music->addComponent<BackgroundMusic>();
}

} // namespace mw
