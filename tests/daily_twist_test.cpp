#include "drivers/headless/silent_audio_output.h"
#include "frontend/front_end.h"
#include "game/balance/balance_levels.h"
#include "game/balance/daily_twists.h"
#include "game/balance/lever_table.h"
#include "game/board/tile_map_controller.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/played_level.h"
#include "game/menu/daily_match.h"
#include "layout_fixture.h"
#include "replay/calendar.h"
#include "replay/replay_format.h"
#include "replay/replay_verification.h"
#include "replay_fixture.h"
#include "script/script_line_session.h"
#include "services/links/dummy_link_opener.h"
#include "services/store/replayed_store.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace mw {
namespace {

// Every day of 2025 and the index of the twist it draws, one digit a day from 1 January: what
// this game drew on the machine that wrote it down. Any other platform, compiler or build must
// draw the same, and a change to the draw or to the list of twists shows here.
constexpr std::string_view kTwistsOf2025 = "5312179046861886811862164653524"  // January
                                           "0089843983416409772534207229"     // February
                                           "4065022939492804292355764565366"  // March
                                           "415705816563740913734099407205"   // April
                                           "9184865291423466762054404879515"  // May
                                           "771844206976372814534576536504"   // June
                                           "8456246900742217238640135785996"  // July
                                           "0353374388720168417744166237386"  // August
                                           "954438181600894906055097562121"   // September
                                           "0695109594862712034012028418706"  // October
                                           "983057876916883182410187303449"   // November
                                           "8077298687520088229667007962955"; // December

TEST(DailyTwist, EveryDayOfAYearDrawsTheTwistWrittenDown) {
  const std::int32_t first = dayNumber({2025, 1, 1});
  std::string drawn;
  for (std::int32_t day = first; day < first + 365; ++day) {
    const std::size_t twist = dailyTwistIndex(day);
    ASSERT_LT(twist, dailyTwists().size());
    drawn += static_cast<char>('0' + twist);
  }
  EXPECT_EQ(drawn, kTwistsOf2025);
}

// At least eight, each a set of levers the game can play, of its own, no difficulty's, and named
// as a player reads it.
TEST(DailyTwist, EachIsLeversOfItsOwnThatTheGameCanPlay) {
  const std::vector<DailyTwist>& twists = dailyTwists();
  ASSERT_GE(twists.size(), 8u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < twists.size(); ++i) {
    const BalanceLevel& level = twists[i].level;
    EXPECT_TRUE(names.insert(level.name).second) << level.name;
    EXPECT_FALSE(level.changed.empty()) << level.name;
    EXPECT_FALSE(leverValuesProblem(level.changed)) << level.name;
    EXPECT_EQ(changedFromNormal(level.changed), level.changed) << level.name;
    EXPECT_EQ(dailyTwistOf(level.changed), i) << level.name;
    EXPECT_EQ(difficultyOf(level.changed), std::nullopt) << level.name;
    EXPECT_EQ(level.caption, "Daily twist: " + twists[i].text);
    const PlayedLevel played = recognisedLevel(level.changed);
    EXPECT_EQ(played.twist, i) << level.name;
    EXPECT_EQ(played.difficulty, Difficulty::Normal) << level.name;
  }
}

// Normal draws a tower as it always has; a match of fewer kinds splits the same draw evenly
// among them.
TEST(DailyTwist, FewerTowerKindsSplitThePlacementsDrawAmongThem) {
  std::array<int, 5> tanksAndLasers{};
  for (std::int32_t draw = 0; draw < 101; ++draw) {
    EXPECT_EQ(TileMapController::variantIndex(draw, kAllTowerKinds),
              TileMapController::variantIndex(draw))
        << draw;
    tanksAndLasers[TileMapController::variantIndex(draw, 1 + 8)] += 1;
    EXPECT_EQ(TileMapController::variantIndex(draw, 16), 4u) << "MG alone";
  }
  EXPECT_EQ(tanksAndLasers, (std::array<int, 5>{51, 0, 0, 50, 0}));
}

// A match of Tanks and Lasers only: whatever is placed, and whatever two of them merge into.
TEST(DailyTwist, AMatchOfTwoKindsBuildsAndMergesIntoThoseKindsOnly) {
  const std::size_t twoKinds = 2;
  ASSERT_EQ(dailyTwists()[twoKinds].level.changed,
            (LeverValues{LeverValue{"TowerKinds", false, 9, 0}}));
  BalanceLevers levers(dailyTwists()[twoKinds].level.changed);
  test::ScriptedGame game;
  lendBalanceLevers(game.world(), &levers);
  game.run("scene 1\nframe\nset GameController.GoldCoins 100000");
  std::multiset<std::string> built;
  for (int cell = 0; cell < 12; ++cell) {
    const std::string at = "#TowerCell[" + std::to_string(cell) + "]";
    game.run("call GameController.SetTower1\nframe\ntap " + at);
    built.insert(game.run("get " + at + ".TileMapController.Slot"));
  }
  EXPECT_EQ(built.count("Tower1\n") + built.count("Tower4\n"), 12u) << "Tank1 and Laser1";
  EXPECT_GT(built.count("Tower1\n"), 0u);
  EXPECT_GT(built.count("Tower4\n"), 0u);
  game.run("frame 0.016666668 3");
  int merged = 0;
  for (int cell = 0; cell < 12; ++cell) {
    const std::string at = "#TowerCell[" + std::to_string(cell) + "]";
    if (game.run("get " + at + ".TileMapController.canMerge.active") != "true\n") {
      continue;
    }
    game.run("tap " + at + "\nclick \"@Merge Button\"\nframe 0.016666668 3");
    const std::string tower = game.run("get " + at + ".TileMapController.Slot");
    EXPECT_TRUE(tower == "Tower6\n" || tower == "Tower9\n") << tower;
    ++merged;
  }
  EXPECT_GE(merged, 3);
  lendBalanceLevers(game.world(), nullptr);
}

// A person's game on a day of its own, its matches kept in memory.
class PlayerOnADay {
public:
  explicit PlayerOnADay(const CivilDate date)
      : day(dayNumber(date)),
        frontEnd(replayGame,
                 FrontEndDrivers{store, audio, links, storage, sharing,
                                 ReplayClock{[this] { return std::int64_t{day} * 86400 + 43200; },
                                             [](std::int64_t) { return 0; }}}) {
    frontEnd.world().screen() = Screen{1280, 720};
    frontEnd.startPlaying(1, kMainMenuScene, kMainMenuScene);
    passes(3);
  }
  void passes(const int count) {
    for (int i = 0; i < count; ++i) {
      frontEnd.step(PointerFrame{}, 1.0f / 60);
    }
  }
  std::string get(const std::string& path) { return session.runLine("get " + path); }
  Replay onlyReplay() {
    const std::vector<std::string> ids = storage.ids();
    EXPECT_EQ(ids.size(), 1u);
    return parseReplay(storage.read(ids.front()).value()).replay.value();
  }

  std::int32_t day;
  ReplayedStore store;
  SilentAudioOutput audio;
  DummyLinkOpener links;
  MemoryReplayStorage storage;
  test::KeptSharing sharing;
  GameScenes scenes;
  ReplayGame replayGame = gameReplays(scenes);
  FrontEnd frontEnd;
  ScriptLineSession session{frontEnd};
};

Verification verified(const Replay& replay) {
  const GameScenes scenes;
  SilentAudioOutput silence;
  return verifyReplay(encodeReplay(replay), gameReplays(scenes), silence);
}

// The menu names the day's twist, its match plays with it and says so, its replay keeps it and
// verifies; the same replay with another twist, or with none as one of a build before twists,
// is judged as such.
TEST(DailyTwist, TheDailyMatchPlaysTheDaysTwistAndItsReplayVerifies) {
  PlayerOnADay player({2025, 3, 14});
  const std::size_t twist = dailyTwistIndex(player.day);
  const DailyTwist& today = dailyTwists()[twist];
  EXPECT_EQ(player.get("\"@Daily Match Twist.Label\""), today.text + "\n");
  player.session.runLine("call DailyMatch.Play");
  player.passes(30);
  const PlayedLevel played = playedLevel(player.frontEnd.world());
  EXPECT_EQ(played.twist, twist);
  EXPECT_EQ(played.difficulty, Difficulty::Normal);
  EXPECT_EQ(player.get("\"@Level Notice Text.Label\""), today.level.caption + "\n");
  EXPECT_EQ(player.get("\"@End Level.Label\""), today.level.caption + "\n");
  // Left for the menu: the match ends there.
  player.session.runLine("call GameController.PauseGame 7");
  player.passes(3);

  const Replay replay = player.onlyReplay();
  EXPECT_EQ(replay.start.dailyDay, player.day);
  EXPECT_EQ(replay.start.levers, today.level.changed);
  EXPECT_EQ(replay.start.level, today.level.name);
  const Verification v = verified(replay);
  EXPECT_EQ(v.outcome, Verification::Outcome::Agrees) << describeVerification(v);
  EXPECT_EQ(v.level, today.level.name);

  Replay otherTwist = replay;
  const DailyTwist& other = dailyTwists()[(twist + 1) % dailyTwists().size()];
  otherTwist.start.levers = other.level.changed;
  otherTwist.start.level = other.level.name;
  EXPECT_EQ(verified(otherTwist).outcome, Verification::Outcome::ChangedLevers);
  otherTwist.start.level = "";
  EXPECT_EQ(verified(otherTwist).outcome, Verification::Outcome::ChangedLevers);

  Replay beforeTwists = replay;
  beforeTwists.start.levers.clear();
  beforeTwists.start.level = "";
  const Verification normal = verified(beforeTwists);
  EXPECT_EQ(normal.outcome, Verification::Outcome::Agrees) << describeVerification(normal);
  EXPECT_EQ(normal.level, "");
}

// Only the daily match has the twist: a match from Play that day is the level chosen.
TEST(DailyTwist, PlayOnTheSameDayIsTheLevelChosen) {
  PlayerOnADay player({2025, 3, 14});
  player.store.setInt("Settings.Difficulty", 1);
  player.session.runLine("call MenuController.LoadGame");
  player.passes(3);
  const PlayedLevel played = playedLevel(player.frontEnd.world());
  EXPECT_EQ(played.twist, std::nullopt);
  EXPECT_EQ(played.difficulty, Difficulty::Hard);
}

} // namespace
} // namespace mw
