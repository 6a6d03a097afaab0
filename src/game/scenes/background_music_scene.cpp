/*
 * Lays out the audio sources of a scene's music and sounds and hands them to the behaviours that
 * use them. buildBackgroundMusic comes first, since the object it returns is passed to
 * buildMusicDirection, which takes its source as the track's first layer and makes the others.
 * Both calls need the same track name, or the layers would come from different scores. Without a
 * controller, buildMusicDirection makes only the track's layers, their director and the
 * achievement chime.
 */
#include "game/scenes/background_music_scene.h"

#include "game/enemies/wave_spawner.h"
#include "game/feedback/achievement_chime.h"
#include "game/feedback/board_feedback.h"
#include "game/feedback/boss_entrance.h"
#include "game/feedback/music_director.h"
#include "game/feedback/record_fanfare.h"
#include "game/match/game_controller.h"
#include "game/scenes/refusal_notice.h"
#include "game/scenes/scene_writer.h"

#include <array>
#include <string>

namespace mw {
namespace {

// The layers as the score names them, and as their objects are named.
constexpr std::array<std::string_view, MusicDirector::kLayers> kLayerNames = {"bed", "pulse",
                                                                              "drive"};
// In the order of kLayerNames: layerSources reads both by the same index.
constexpr std::array<std::string_view, MusicDirector::kLayers> kLayerTitles = {"Bed", "Pulse",
                                                                               "Drive"};
constexpr float kMergeChimeVolume = 0.5f;

// Track "menu" and layer "bed" give "Sounds/music_menu/bed".
std::string layerClip(const std::string_view track, const std::string_view layer) {
  return "Sounds/music_" + std::string(track) + "/" + std::string(layer);
}

// Music no shot may take the voice of.
AudioSource& musicSource(SceneWriter& scene, const ObjectRef owner, const std::string& clip,
                         const bool loop) {
  AudioSource& source = scene.sound(owner, clip, "Music");
  source.loop = loop;
  source.volume = MusicDirector::kVolume;
  source.priority = 0;
  return source;
}

// A track's layers, each on an object of its own named after `prefix`; the first on `first`
// when the scene has made it already.
std::array<ComponentRef<AudioSource>, MusicDirector::kLayers>
layerSources(SceneWriter& scene, const std::string_view track, const std::string& prefix,
             const ObjectRef first) {
  std::array<ComponentRef<AudioSource>, MusicDirector::kLayers> sources{};
  for (std::size_t i = 0; i < kLayerNames.size(); ++i) {
    // The object passed as `first` must already carry its AudioSource, which is reused as it is;
    // making another here would give the scene the same layer twice.
    if (i == 0 && first) {
      sources[i] = first->getComponent<AudioSource>();
      continue;
    }
    const ObjectRef owner = scene.object(prefix + " " + std::string(kLayerTitles[i]));
    sources[i] = &musicSource(scene, owner, layerClip(track, kLayerNames[i]), true);
  }
  return sources;
}

} // namespace

ObjectRef buildBackgroundMusic(SceneWriter& scene, const std::string_view track) {
  const ObjectRef music = scene.object("Music");
  musicSource(scene, music, layerClip(track, kLayerNames[0]), true);
  return music;
}

void buildMusicDirection(SceneWriter& scene, const ObjectRef music, const std::string_view track,
                         GameController* const controller) {
  auto& director = scene.object("Music Director")->addComponent<MusicDirector>();
  director.layers = layerSources(scene, track, "Music", music);

  const ObjectRef chimeObject = scene.object("Achievement Sound");
  auto& chime = chimeObject->addComponent<AchievementChime>();
  chime.sound = &scene.sound(chimeObject, "Sounds/achievement");
  // The menu passes null and stops here; everything below belongs to a match.
  if (controller == nullptr) {
    return;
  }
  scene.set(director, "controller", controller->gameObject().ref());
  // No object is passed for the first layer, so all three are made, from "Music Extra Bed" to
  // "Music Extra Drive".
  director.extraLayers = layerSources(scene, "extra", "Music Extra", {});
  // The stings go through musicSource for the music's volume and priority, but do not loop.
  director.waveSting =
      &musicSource(scene, scene.object("Wave Sting"), "Sounds/music_sting_wave", false);
  director.endSting =
      &musicSource(scene, scene.object("End Sting"), "Sounds/music_sting_over", false);

  // The feedback object is looked up by name, so it has to be built before this call; without it
  // or its BoardFeedback no merge chime is made.
  if (const ObjectRef feedback = objectNamed(scene.world(), "Match Feedback")) {
    if (BoardFeedback* const board = feedback->getComponent<BoardFeedback>()) {
      AudioSource& mergeChime = scene.sound(scene.object("Merge Chime"), "Sounds/merge_rise");
      // Over the merge's own sound, not as loud.
      mergeChime.volume = kMergeChimeVolume;
      board->mergeChime = &mergeChime;
    }
  }
  const ObjectRef bossObject = scene.object("Boss Sound");
  auto& boss = bossObject->addComponent<BossEntrance>();
  boss.sound = &scene.sound(bossObject, "Sounds/boss");
  scene.set(boss, "spawner", controller->gameObject().ref());
}

void buildRecordFanfare(SceneWriter& scene) {
  const ObjectRef owner = scene.object("Record Sound");
  auto& fanfare = owner->addComponent<RecordFanfare>();
  fanfare.sound = &scene.sound(owner, "Sounds/new_record");
}

} // namespace mw
