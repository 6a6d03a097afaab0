#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/match/game_controller.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace mw {

class WaveSpawner;

// Plays the scene's track in its layers (bed, pulse and drive, all under the music's volume)
// and, in a match, follows it: denser while a wave walks or a boss is on the road, calmer
// between waves, a sting at waves 10, 20 and 30 and at the end, the extra wave's own track
// crossfading in when it begins, and the music ducking under an enemy through and the end.
// It moves on the frames' real time (the menu after a lost match stands still), only reads
// the match, and draws no random number.
class MusicDirector final : public ComponentOf<MusicDirector> {
public:
  static constexpr std::string_view kTypeName = "MusicDirector";
  static constexpr std::size_t kLayers = 3;

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  // The match it follows; none in the menu, where every layer plays.
  ComponentRef<GameController> controller;
  // The track's layers, in the score's order, and the extra wave's.
  std::array<ComponentRef<AudioSource>, kLayers> layers{};
  std::array<ComponentRef<AudioSource>, kLayers> extraLayers{};
  ComponentRef<AudioSource> waveSting;
  ComponentRef<AudioSource> endSting;

  // Under the effects: the game's sounds must stay clear. The menu has few of them.
  static constexpr float kVolume = 0.45f;
  static constexpr float kMenuVolume = 0.6f;
  static constexpr float kDuckDecibels = 4;
  static constexpr float kDuckedGain = 0.63095734f; // -4 dB
  static constexpr float kDuckAttackSeconds = 0.05f;
  static constexpr float kDuckReleaseSeconds = 0.4f;
  // How long the music stays down for each event: about as long as its sound.
  static constexpr float kEnemyThroughSeconds = 0.45f;
  static constexpr float kEndSeconds = 1.7f;
  static constexpr float kStingSeconds = 2.0f;
  static constexpr float kCalm = 0.2f;
  static constexpr float kPaused = 0.15f;

  // Where the music stands: how busy (0 calm .. 1 everything), and how far it is ducked.
  float intensity() const { return intensity_; }
  float duckingDecibels() const;
  // How much of the extra wave's track is heard, against the match's.
  float extraShare() const { return extraShare_; }

private:
  struct Seen {
    std::int32_t wave = 0;
    std::int32_t hitPoints = 0;
    bool over = false;
  };
  Seen look(const GameController& c) const;
  float busyness(const GameController& c) const;
  void follow(const GameController& c, float seconds);
  void duck(float holdSeconds);
  void applyVolumes();

  Seen seen_;
  float intensity_ = 1;
  float duck_ = 0; // 0 .. 1 of kDuckDecibels
  float duckHold_ = 0;
  float extraShare_ = 0;
  bool extraStarted_ = false;
  bool mainStopped_ = false;
  float endLevel_ = 1;
};

} // namespace mw
