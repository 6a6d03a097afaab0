/*
 * Tests how the music follows a match by driving a scripted game and reading numbers back from it.
 * A `Music` loads a scene and runs one frame; the test then sends script commands, steps frames of
 * a sixtieth of a second, and asks for volumes, play counts and the director's own values. Play
 * counts add up over the life of one game, so the order of the steps within a test matters. Times
 * are written as frame counts, 60 to the second.
 */
#include "engine/world.h"
#include "game/feedback/achievement_chime.h"
#include "game/feedback/music_director.h"
#include "layout_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace mw::test {
namespace {

// std::stof reads the leading number and ignores the newline after it. It throws on text that
// starts with no number, so a printed `true` has to be compared as text.
float number(const std::string& printed) {
  return std::stof(printed);
}

// The match as it opens, its director and its sources read through the runner.
class Music {
public:
  explicit Music(const int scene = 1) {
    // The privacy value is stored before the scene loads, so it is already there when the scene
    // starts, and the closing frame gives the objects one update before anything is read.
    game.run("store set int privacy 1\nscene " + std::to_string(scene) + "\nframe");
  }

  // The path goes in quotes because object names such as `Music Drive` hold a space.
  float get(const std::string& path) { return number(game.run("get \"" + path + "\"")); }
  float intensity() { return get("MusicDirector.intensity"); }
  float duck() { return get("MusicDirector.duck"); }
  float volume(const std::string& object) { return get("@" + object + ".AudioSource.volume"); }
  int plays(const std::string& object) {
    return static_cast<int>(get("@" + object + ".AudioSource.plays"));
  }
  void frames(const int count) { game.run("frame 0.016666668 " + std::to_string(count)); }

  ScriptedGame game;
};

TEST(MusicDirectorTest, TheMusicGrowsBusyWhileAWaveWalksAndSettlesBetweenWaves) {
  // The sensible player's opening: a few towers, then the first wave and the calm after it.
  std::ifstream script(std::filesystem::path(__FILE__).parent_path() / "scripts" /
                       "sensible_player.mw");
  Music music;
  // Each extreme starts at the far end of its range, so a phase that is never sampled cannot pass
  // by luck: `busiest` would stay 0, short of 0.6, and `driveAfter` would stay 1.
  float busiest = 0;
  float calmest = 1;
  float driveInWave = 0;
  float driveAfter = 1;
  bool waveCleared = false;
  int line = 0;
  // The cap of 600 lines ends the run even if the second wave never comes. A script that cannot be
  // opened gives no lines at all and fails at the `waveCleared` check.
  for (std::string text; std::getline(script, text) && line < 600; ++line) {
    music.game.run(text);
    if (text.rfind("frame", 0) != 0) {
      continue;
    }
    const int wave = static_cast<int>(music.get("GameController.WaveIndex"));
    const int enemies = static_cast<int>(music.get("WaveSpawner.enemyList.count"));
    // The road can be empty between two spawns, so the wave counts as over only when no enemy is
    // left and none is still to come.
    const bool spawning =
        music.get("WaveSpawner.currentEnemy") < music.get("WaveSpawner.CountOfEnemy");
    if (wave == 1 && (enemies > 0 || spawning)) {
      busiest = std::max(busiest, music.intensity());
      driveInWave = std::max(driveInWave, music.volume("Music Drive"));
    }
    if (wave == 1 && enemies == 0 && !spawning) {
      waveCleared = true;
      calmest = std::min(calmest, music.intensity());
      driveAfter = std::min(driveAfter, music.volume("Music Drive"));
    }
    if (wave == 2) {
      break;
    }
  }
  ASSERT_TRUE(waveCleared);
  EXPECT_GE(busiest, 0.6f);
  EXPECT_FLOAT_EQ(calmest, MusicDirector::kCalm);
  EXPECT_GT(driveInWave, 0.1f);
  EXPECT_EQ(driveAfter, 0.0f);
  // The bed plays all along, under the music's own volume.
  EXPECT_FLOAT_EQ(music.volume("Music"), MusicDirector::kVolume);
}

TEST(MusicDirectorTest, ABossOnTheRoadMakesItsFullestAndSoundsItsEntranceNowAndThen) {
  Music music;
  music.game.run("set GameController.WaveIndex 5\ncall WaveSpawner.SpawnSuperEnemy1\nframe");
  EXPECT_EQ(music.plays("Boss Sound"), 1);
  music.frames(120);
  EXPECT_FLOAT_EQ(music.intensity(), 1);
  EXPECT_FLOAT_EQ(music.volume("Music Drive"), MusicDirector::kVolume);
  // Another soon after makes no second entrance; one after the pause does.
  music.game.run("call WaveSpawner.SpawnSuperEnemy2\nframe");
  EXPECT_EQ(music.plays("Boss Sound"), 1);
  // The second boss came about 2 s after the first and stayed silent; these 300 frames put the
  // third about 7 s after it, so the pause must end somewhere between.
  music.frames(300);
  music.game.run("call WaveSpawner.SpawnSuperEnemy3\nframe");
  EXPECT_EQ(music.plays("Boss Sound"), 2);
}

TEST(MusicDirectorTest, TheMusicDucksUnderAnEnemyThroughAndComesBackEvenWhenTimeStandsStill) {
  for (const char* timescale : {"1", "0"}) {
    Music music;
    music.frames(60);
    const float before = music.volume("Music");
    // The speed is set and two frames run before the hit, so at `0` the duck has to move on time
    // that the game's speed does not scale.
    music.game.run(std::string("set GameController.SpeedGame ") + timescale + "\nframe\nframe");
    music.game.run("call GameController.enemyDmgYou 1");
    // Down by 4 dB over 50 ms: three frames.
    music.frames(1);
    EXPECT_NEAR(music.duck(), 1.0f / 3, 1e-5) << timescale;
    music.frames(2);
    EXPECT_FLOAT_EQ(music.duck(), 1) << timescale;
    EXPECT_NEAR(music.volume("Music"), before * MusicDirector::kDuckedGain, 1e-5) << timescale;
    // Held while the hit sounds, then back up over 400 ms.
    music.frames(24);
    // 24 frames of hold, then 12 more: a release of 400 ms is 24 frames, so about half of it is
    // done, and the bounds 0.4 and 0.65 leave room for the frame on which the hold ends. Another
    // 15 frames carry it past the end.
    EXPECT_FLOAT_EQ(music.duck(), 1) << timescale;
    music.frames(12);
    EXPECT_GT(music.duck(), 0.4f) << timescale;
    EXPECT_LT(music.duck(), 0.65f) << timescale;
    music.frames(15);
    EXPECT_EQ(music.duck(), 0) << timescale;
    EXPECT_FLOAT_EQ(music.volume("Music"), before) << timescale;
  }
}

TEST(MusicDirectorTest, StingsComeAtWavesTenTwentyAndThirtyAndAtTheEnd) {
  Music music;
  // The counts are running totals. Waves 11 and 21 are there to show that the sting of the wave
  // before does not sound again.
  for (const auto& [wave, stings] : {std::pair{9, 0}, std::pair{10, 1}, std::pair{11, 1},
                                     std::pair{20, 2}, std::pair{21, 2}, std::pair{30, 3}}) {
    music.game.run("set GameController.WaveIndex " + std::to_string(wave) + "\nframe");
    EXPECT_EQ(music.plays("Wave Sting"), stings) << "wave " << wave;
  }
  EXPECT_EQ(music.plays("End Sting"), 0);
  music.game.run("set GameController.playerHP 0\nframe 0.1 3");
  ASSERT_EQ(music.game.run("get GameController.EndPopUp.active"), "true\n");
  EXPECT_EQ(music.plays("End Sting"), 1);
  EXPECT_GT(music.duck(), 0);
  // Under the end's panel the music goes on, calm and quieter.
  music.frames(600);
  EXPECT_EQ(music.intensity(), 0);
  EXPECT_FLOAT_EQ(music.volume("Music"), MusicDirector::kVolume * 0.5f);
  EXPECT_EQ(music.volume("Music Pulse"), 0);
}

TEST(MusicDirectorTest, TheExtraWaveCrossfadesToItsOwnTrack) {
  Music music;
  EXPECT_EQ(music.plays("Music Extra Bed"), 0);
  music.game.run("set GameController.WaveIndex 31\nframe");
  for (const char* layer : {"Music Extra Bed", "Music Extra Pulse", "Music Extra Drive"}) {
    EXPECT_EQ(music.plays(layer), 1) << layer;
  }
  // With the frame above this makes 120 frames, 2 s, and half the crossfade; the whole takes 4 s,
  // or 240 frames, which the next 121 pass by one.
  music.frames(119);
  EXPECT_NEAR(music.get("MusicDirector.extraShare"), 0.5f, 0.01f);
  EXPECT_GT(music.volume("Music"), 0);
  EXPECT_GT(music.volume("Music Extra Bed"), 0);
  music.frames(121);
  EXPECT_FLOAT_EQ(music.get("MusicDirector.extraShare"), 1);
  EXPECT_FLOAT_EQ(music.volume("Music Extra Bed"), MusicDirector::kVolume);
  EXPECT_EQ(music.volume("Music"), 0);
  // It starts once.
  music.frames(10);
  EXPECT_EQ(music.plays("Music Extra Bed"), 1);
}

TEST(MusicDirectorTest, TheMenuPlaysEveryLayerAndTheAchievementChimeWhenAsked) {
  Music menu(0);
  for (const char* layer : {"Music", "Music Pulse", "Music Drive"}) {
    EXPECT_EQ(menu.plays(layer), 1) << layer;
    EXPECT_FLOAT_EQ(menu.volume(layer), MusicDirector::kMenuVolume) << layer;
  }
  EXPECT_EQ(menu.plays("Achievement Sound"), 0);
  playAchievementChime(menu.game.world());
  // The chime is asked for once from C++ and once by script, and both must reach the same source,
  // hence two plays.
  menu.game.run("call AchievementChime.Play");
  EXPECT_EQ(menu.plays("Achievement Sound"), 2);
}

} // namespace
} // namespace mw::test
