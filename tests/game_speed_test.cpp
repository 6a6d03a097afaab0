#include "cards/overlay_cards.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "frontend/headless/headless_platform.h"
#include "game/enemies/enemy_controller.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "layout_fixture.h"
#include "session/player_session.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace mw::test {
namespace {

TEST(GameSpeedTest, TheSpeedButtonCyclesAndKeepsItsChoiceThroughPausesAndMatches) {
  ScriptedGame game;
  const auto shown = [&game] {
    return game.run("get \"@Speed Button Text.Label\"") + std::to_string(game.world().gameSpeed());
  };
  game.run("scene 1\nframe");
  EXPECT_EQ(shown(), "1\u00d7\n1");
  game.run("click \"@Speed Button\"\nframe");
  EXPECT_EQ(shown(), "2\u00d7\n2");
  EXPECT_EQ(game.run("store get int Settings.GameSpeed"), "2\n");
  game.run("click \"@Pause Button\"\nframe\nclick \"@Resume Button\"\nframe");
  EXPECT_EQ(shown(), "2\u00d7\n2");
  EXPECT_EQ(game.run("get GameController.SpeedGame"), "1\n") << "the speed leaves SpeedGame alone";
  game.run("call GameController.PauseGame 6\nframe\nframe");
  EXPECT_EQ(shown(), "2\u00d7\n2") << "a new match keeps the choice";
  game.run("click \"@Speed Button\"\nclick \"@Speed Button\"\nframe");
  EXPECT_EQ(shown(), "1\u00d7\n1");
  game.run("click \"@Speed Button\"\nscene 0\nframe");
  EXPECT_EQ(game.world().gameSpeed(), 1) << "the menu runs at its own pace";
}

// A person's session on a world of its own, stepped by the real time a display gives it.
struct Session {
  explicit Session(const int speed) : platform(SqliteStore::openInMemory(std::cerr)) {
    registerGameAssets(platform.world().resources());
    platform.world().setSceneCatalog(scenes);
    // As a player left the speed button in an earlier match.
    platform.store().setInt("Settings.GameSpeed", speed);
    EXPECT_TRUE(session.start(7, kMatchScene));
  }
  World& world() { return platform.world(); }

  GameScenes scenes;
  HeadlessPlatform platform;
  OverlayCards cards;
  PlayerSession session{{platform.world(), cards}};
};

std::string snapshot(World& world) {
  const GameController& match =
      *world.findWithTag("GameController")->getComponent<GameController>();
  std::string out = "wave " + std::to_string(match.WaveIndex) + " hp " +
                    std::to_string(match.playerHitPoints()) + " gold " +
                    std::to_string(match.goldCoins());
  for (const ObjectRef& enemy : world.findAllWithTag("Enemy")) {
    const Vec3 at = enemy->transform().position();
    out += " (" + std::to_string(at.x) + "," + std::to_string(at.y) + ")";
  }
  return out;
}

// Slow displays and fast speeds run more frames of the same length, never longer ones: the
// match is the one the fixed frames play, enemies arrive at every path point and none is left
// stepping to and fro across one.
TEST(GameSpeedTest, AnyDisplayRateAtAnySpeedPlaysTheMatchTheFixedFramesPlay) {
  struct Case {
    int speed;
    float realFrame;
  };
  const Case cases[] = {{1, 1.0f / 60}, {2, 1.0f / 30}, {3, 0.1f}, {3, 1.0f / 60}};
  for (const Case& c : cases) {
    Session played(c.speed);
    Session fixed(1);
    // Four minutes of game: waves start, enemies walk the whole road and reach the base.
    played.session.step(PointerFrame{}, PlayerSession::kFixedFrame);
    ASSERT_EQ(played.world().gameSpeed(), c.speed);
    while (played.world().framesRun() < 4 * 60 * 60) {
      played.session.step(PointerFrame{}, c.realFrame);
      while (fixed.world().framesRun() < played.world().framesRun()) {
        fixed.session.step(PointerFrame{}, PlayerSession::kFixedFrame);
      }
      ASSERT_EQ(snapshot(played.world()), snapshot(fixed.world()))
          << c.speed << "x at " << c.realFrame << " s, frame " << played.world().framesRun();
    }
    const GameController& match =
        *played.world().findWithTag("GameController")->getComponent<GameController>();
    EXPECT_LT(match.playerHitPoints(), 30) << "enemies reach the base at " << c.speed << "x";
  }
}

TEST(GameSpeedTest, EachSpeedRunsThatManyFixedFramesForAFrameOfRealTime) {
  for (const int speed : {1, 2, 3}) {
    Session played(speed);
    played.session.step(PointerFrame{}, PlayerSession::kFixedFrame);
    ASSERT_EQ(played.world().gameSpeed(), speed);
    const std::uint64_t before = played.world().framesRun();
    for (int i = 0; i < 60; ++i) {
      played.session.step(PointerFrame{}, PlayerSession::kFixedFrame);
    }
    EXPECT_EQ(played.world().framesRun() - before, static_cast<std::uint64_t>(60 * speed)) << speed;
  }
}

} // namespace
} // namespace mw::test
