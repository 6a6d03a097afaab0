#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "game/art/palette.h"
#include "game/records/achievements.h"
#include "game/records/record_keys.h"
#include "game/scenes/refusal_notice.h"
#include "layout_fixture.h"
#include "listed_shelf.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// The player's records and achievements, earned the way a player earns them: the runner plays
// real matches and the menu through their buttons, cells and frames, and the store shows what
// they kept.
namespace mw::test {
namespace {

std::string scriptText(const std::string& name) {
  std::ifstream file(std::string(MERGEWAVE_TEST_SCRIPTS) + "/" + name);
  std::string text;
  for (std::string line; std::getline(file, line);) {
    text += line + "\n";
  }
  return text;
}

// A player who plays the 30 waves well: towers, generators, energy sales, a bonus every fifth
// wave and merges all the way to the top tier, into the extra wave with every hit point.
const std::string& sensiblePlayer() {
  static const std::string lines = scriptText("sensible_player.mw");
  return lines;
}

// The same player's match up to the start of wave `wave`.
std::string sensiblePlayerUntil(const int wave) {
  const std::string& whole = sensiblePlayer();
  const std::string until = "until GameController.WaveIndex == " + std::to_string(wave) + " ";
  const std::size_t at = whole.find(until);
  EXPECT_NE(at, std::string::npos) << until;
  return whole.substr(0, whole.find('\n', at) + 1);
}

constexpr const char* kMenu = "store set int privacy 1\nscene 0\nframe";
constexpr const char* kMatch = "store set int privacy 1\nstore set int Settings.TipsDone 3\n"
                               "scene 1\nframe";
// Leaving from the pause panel, as a player does.
constexpr const char* kLeave = "click \"@Pause Button\"\nclick \"@Menu Button\"\nframe";

std::int32_t stored(ScriptedGame& game, const std::string_view key) {
  return std::stoi(game.run("store get int " + std::string(key)));
}

bool earned(ScriptedGame& game, const Achievement achievement) {
  return stored(game, achievementText(achievement).key) != 0;
}

std::int32_t figure(ScriptedGame& game, const std::string& path) {
  return std::stoi(game.run("get " + path));
}

// What the banner shows now, "" when it shows nothing.
std::string banner(ScriptedGame& game) {
  if (game.run("get \"@Achievement Banner.activeInHierarchy\"") != "true\n") {
    return "";
  }
  std::string shown = game.run("get AchievementBanner.nameText");
  shown.pop_back();
  return shown;
}

std::int32_t chimes(ScriptedGame& game) {
  return figure(game, "AchievementChime.sound.plays");
}

void expectEarned(ScriptedGame& game, const std::vector<Achievement>& all, const bool wanted) {
  for (const Achievement achievement : all) {
    EXPECT_EQ(earned(game, achievement), wanted) << achievementText(achievement).name;
  }
}

TEST(RecordsTest, AWholeMatchWellPlayedEarnsWhatItsPlayerDidAndCountsInTheRecords) {
  ScriptedGame game;
  game.run(kMatch);
  game.run(sensiblePlayer());
  ASSERT_EQ(figure(game, "GameController.WaveIndex"), 31);
  ASSERT_EQ(figure(game, "GameController.playerHP"), 30);
  const std::int32_t stopped = figure(game, "GameController.totalMobsKilled");
  const std::int32_t score = figure(game, "GameController._score");
  ASSERT_GT(stopped, achievement_goal::kFewStopped);
  ASSERT_LT(stopped, achievement_goal::kManyStopped);
  // Nothing is kept while the match goes on.
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 0);
  EXPECT_EQ(stored(game, achievementText(Achievement::FirstMerge).key), 0);
  game.run(kLeave);

  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 1);
  EXPECT_EQ(stored(game, record_key::matchesWon(0)), 1);
  EXPECT_EQ(stored(game, record_key::bestWave(0)), 31);
  EXPECT_EQ(stored(game, record_key::bestScore(0)), score);
  EXPECT_EQ(stored(game, record_key::matchesPlayed(1)), 0);
  EXPECT_EQ(stored(game, record_key::kHighestTier), 6);
  EXPECT_EQ(stored(game, record_key::kEnemiesStopped), stopped);
  EXPECT_GE(stored(game, record_key::kMerges), achievement_goal::kManyMerges);
  expectEarned(game,
               {Achievement::FirstMerge, Achievement::TopTier, Achievement::Wave10,
                Achievement::Wave20, Achievement::Wave30, Achievement::Untouched,
                Achievement::FirstGenerator, Achievement::BonusTaken, Achievement::Stopped100,
                Achievement::Merges100, Achievement::HighScore, Achievement::BigEnergySale},
               true);
  expectEarned(game,
               {Achievement::EndlessFiveMinutes, Achievement::HardWave30, Achievement::ExpertWave30,
                Achievement::DailyWeek, Achievement::ToughEnemyCalled, Achievement::FirstUpgrade,
                Achievement::AllUpgrades, Achievement::Stopped1000},
               false);
  // A script's game has no calendar: day 0, kept as 1.
  EXPECT_EQ(stored(game, achievementText(Achievement::Wave30).key), 1);

  // The records panel shows it all.
  game.run("click \"@Records Button\"\nframe");
  EXPECT_EQ(game.run("get RecordsPanel.played1\nget RecordsPanel.won1\nget RecordsPanel.bestWave1\n"
                     "get RecordsPanel.bestScore1\nget RecordsPanel.played2"),
            "1\n1\nExtra wave\n" + std::to_string(score) + "\n0\n");
  EXPECT_EQ(game.run("get RecordsPanel.highestTier\nget RecordsPanel.enemiesStopped\n"
                     "get RecordsPanel.achievementsEarned"),
            "Highest tier: 6\nEnemies stopped: " + std::to_string(stopped) +
                "\nAchievements: 12 of 20\n");
  game.run("click \"@Records Next\"\nframe");
  EXPECT_EQ(
      game.run("get RecordsPanel.name1\nget RecordsPanel.earnedBy1\nget RecordsPanel.earnedOn1"),
      "First merge\nMerge two towers alike\nEarned \u2014\n");
}

// The wave 30 of a level counts at that level only, and the match among that level's.
struct LevelCase {
  std::int32_t level;
  Achievement earns;
  Achievement notEarned;
};

class RecordsLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RecordsLevelTest, WaveThirtyAtALevelEarnsThatLevelsAchievement) {
  const LevelCase& c = GetParam();
  ScriptedGame game;
  game.run("store set int Settings.Difficulty " + std::to_string(c.level));
  game.run(kMatch);
  // The harder levels beat the scripted player before wave 30; the level is what counts here, so
  // the match jumps from its tenth wave to its twenty-ninth.
  game.run(sensiblePlayerUntil(10));
  game.run("set GameController.playerHP 100000\nset GameController.WaveIndex 29\n"
           "until GameController.WaveIndex == 30 60000");
  game.run(kLeave);
  EXPECT_TRUE(earned(game, c.earns));
  EXPECT_FALSE(earned(game, c.notEarned));
  EXPECT_TRUE(earned(game, Achievement::Wave30));
  EXPECT_EQ(stored(game, record_key::matchesPlayed(c.level)), 1);
  EXPECT_EQ(stored(game, record_key::bestWave(c.level)), 30);
  EXPECT_EQ(stored(game, record_key::matchesWon(c.level)), 0) << "the extra wave was not reached";
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RecordsLevelTest,
    ::testing::Values(LevelCase{1, Achievement::HardWave30, Achievement::ExpertWave30},
                      LevelCase{2, Achievement::ExpertWave30, Achievement::HardWave30}));

TEST(RecordsTest, AMatchThatLetsEnemiesThroughReachesWaveThirtyButNotUntouched) {
  ScriptedGame game;
  game.run(kMatch);
  // No towers: every enemy walks through, and the hit points only just last.
  game.run(scriptText("whole_match.mw"));
  ASSERT_EQ(figure(game, "GameController.WaveIndex"), 31);
  game.run(kLeave);
  EXPECT_TRUE(earned(game, Achievement::Wave30));
  EXPECT_FALSE(earned(game, Achievement::Untouched));
  EXPECT_FALSE(earned(game, Achievement::HighScore));
  EXPECT_EQ(stored(game, record_key::matchesWon(0)), 1);
}

TEST(RecordsTest, FiveMinutesOfTheExtraWaveEarnEndlessAndTheBannerSaysSo) {
  ScriptedGame game;
  game.run(kMatch);
  game.run(sensiblePlayer());
  // The extra wave's bosses do no harm at the end of the road: the player holds out.
  game.run("frame 0.016666668 17940");
  EXPECT_EQ(banner(game), "") << "299 seconds in, nothing yet";
  const std::int32_t before = chimes(game);
  game.run("frame 0.016666668 120");
  EXPECT_EQ(banner(game), "Endless");
  EXPECT_EQ(chimes(game), before + 1);
  game.run(kLeave);
  EXPECT_TRUE(earned(game, Achievement::EndlessFiveMinutes));
}

TEST(RecordsTest, CallingAToughEnemyEarnsItsAchievementARefusedPressDoesNot) {
  ScriptedGame refused;
  refused.run(kMatch);
  refused.run("set GameController.GoldCoins 10\nclick \"@Buy Button 25\"\nframe");
  EXPECT_EQ(banner(refused), "");
  refused.run(kLeave);
  EXPECT_FALSE(earned(refused, Achievement::ToughEnemyCalled));

  ScriptedGame game;
  game.run(kMatch);
  EXPECT_EQ(chimes(game), 0);
  game.run("click \"@Buy Button 25\"\nframe");
  EXPECT_EQ(banner(game), "Bring it on");
  EXPECT_EQ(chimes(game), 1);
  // The banner goes after its few seconds, and lets taps through meanwhile.
  EXPECT_EQ(game.run("get \"@Achievement Banner.Image.blocksPointer\""), "false\n");
  game.run("frame 0.016666668 200");
  EXPECT_EQ(banner(game), "");
  EXPECT_EQ(stored(game, achievementText(Achievement::ToughEnemyCalled).key), 0);
  game.run(kLeave);
  EXPECT_TRUE(earned(game, Achievement::ToughEnemyCalled));
  EXPECT_EQ(stored(game, record_key::kUnannounced), 0) << "its banner had shown";
}

// Places a generator on the first free cell from `cell` on; the next cell to try.
int placeGenerator(ScriptedGame& game, int cell) {
  for (int tries = 0; tries < 39; ++tries, ++cell) {
    const std::string at = "#TowerCell[" + std::to_string(cell % 39) + "]";
    if (game.run("get " + at + ".TileMapController.haveTower") == "true\n") {
      continue;
    }
    game.run("click \"@Build Generator\"\nframe\ntap " + at + "\nframe");
    return cell + 1;
  }
  ADD_FAILURE() << "no free cell";
  return cell;
}

TEST(RecordsTest, OneEnergySaleOfFiveHundredGoldEarnsBigSaleASmallOneDoesNot) {
  ScriptedGame small;
  small.run(kMatch);
  small.run("until GameController.WaveIndex == 1 100000");
  placeGenerator(small, 0);
  small.run("until GameController.WaveIndex == 2 100000");
  const std::int32_t few = figure(small, "GameController.EnergyCoins");
  ASSERT_GT(few, 0);
  ASSERT_LT(few * figure(small, "GameController.CostEnergyCoins"), achievement_goal::kBigSaleGold);
  small.run("click \"@Sell Energy\"\nframe");
  EXPECT_EQ(figure(small, "GameController.EnergyCoins"), 0) << "sold";
  small.run(kLeave);
  EXPECT_TRUE(earned(small, Achievement::FirstGenerator));
  EXPECT_FALSE(earned(small, Achievement::BigEnergySale));

  // Generators every wave, their energy kept until five coins sell for 500 gold or more.
  ScriptedGame game;
  game.run(kMatch);
  game.run("set GameController.playerHP 1000000");
  int cell = 0;
  bool sold = false;
  for (int wave = 1; wave <= 30 && !sold; ++wave) {
    game.run("until GameController.WaveIndex == " + std::to_string(wave) + " 100000");
    while (figure(game, "GameController.ManaCoins") >= 100) {
      cell = placeGenerator(game, cell);
    }
    const std::int32_t coins = figure(game, "GameController.EnergyCoins");
    const std::int32_t price = figure(game, "GameController.CostEnergyCoins");
    if (coins >= 5 && 5 * price >= achievement_goal::kBigSaleGold) {
      game.run("frame 0.016666668 200"); // the banners before it have shown
      const std::int32_t gold = figure(game, "GameController.GoldCoins");
      game.run("click \"@Sell Energy\"\nframe");
      EXPECT_GE(figure(game, "GameController.GoldCoins") - gold, achievement_goal::kBigSaleGold);
      EXPECT_EQ(banner(game), "Big sale");
      sold = true;
    }
  }
  ASSERT_TRUE(sold);
  game.run(kLeave);
  EXPECT_TRUE(earned(game, Achievement::BigEnergySale));
}

// What every match adds to counts over all of them earns an achievement in the match that
// reaches the goal, not before.
struct OverMatchesCase {
  const char* name;
  int wave;
  Achievement achievement;
  std::string_view count;
  std::int32_t goal;
};

class RecordsOverMatchesTest : public ::testing::TestWithParam<OverMatchesCase> {};

TEST_P(RecordsOverMatchesTest, TheMatchThatReachesTheGoalEarnsIt) {
  const OverMatchesCase& c = GetParam();
  ScriptedGame game;
  game.run(kMatch);
  game.run(sensiblePlayerUntil(c.wave));
  game.run(kLeave);
  const std::int32_t first = stored(game, c.count);
  ASSERT_LT(first, c.goal);
  ASSERT_GE(2 * first, c.goal);
  EXPECT_FALSE(earned(game, c.achievement));
  game.run("scene 1\nframe");
  game.run(sensiblePlayerUntil(c.wave));
  game.run(kLeave);
  EXPECT_EQ(stored(game, c.count), 2 * first);
  EXPECT_TRUE(earned(game, c.achievement));
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RecordsOverMatchesTest,
    ::testing::Values(OverMatchesCase{"EnemiesStopped", 6, Achievement::Stopped100,
                                      record_key::kEnemiesStopped, achievement_goal::kFewStopped},
                      OverMatchesCase{"Merges", 13, Achievement::Merges100, record_key::kMerges,
                                      achievement_goal::kManyMerges},
                      OverMatchesCase{"ThousandStopped", 31, Achievement::Stopped1000,
                                      record_key::kEnemiesStopped, achievement_goal::kManyStopped}),
    [](const ::testing::TestParamInfo<OverMatchesCase>& param) {
      return std::string(param.param.name);
    });

TEST(RecordsTest, UpgradesBoughtInTheShopEarnTheirsAndTheBannerWaitsForTheShopToClose) {
  ScriptedGame game;
  game.run(kMenu);
  game.run("click \"@Shop Button\"\nclick \"@Gem Pack 4\"\nclick \"@Gem Pack 3\"\nframe");
  ASSERT_EQ(stored(game, "Gems"), 5400);
  game.run("click \"@Upgrade Pack 1\"\nframe");
  EXPECT_TRUE(earned(game, Achievement::FirstUpgrade));
  EXPECT_EQ(stored(game, record_key::kUnannounced),
            static_cast<std::int32_t>(bitOf(Achievement::FirstUpgrade)));
  EXPECT_EQ(banner(game), "") << "the shop is open";
  for (const char* pack : {"2", "3"}) {
    game.run(std::string("click \"@Upgrade Pack ") + pack + "\"\nframe");
  }
  EXPECT_FALSE(earned(game, Achievement::AllUpgrades));
  game.run("click \"@Upgrade Pack 4\"\nframe");
  EXPECT_TRUE(earned(game, Achievement::AllUpgrades));
  game.run("click \"@Shop Close Button\"\nframe");
  EXPECT_EQ(banner(game), "Upgraded");
  game.run("frame 0.016666668 200");
  EXPECT_EQ(banner(game), "Fully upgraded");
  game.run("frame 0.016666668 200");
  EXPECT_EQ(banner(game), "");
  EXPECT_EQ(stored(game, record_key::kUnannounced), 0) << "both have shown";
  // A menu opened again has no news to tell.
  game.run("scene 0\nframe");
  EXPECT_EQ(banner(game), "");
}

// A match that ends before its banners could show (a game over's panel covers them) leaves
// them to the menu, which shows each once.
TEST(RecordsTest, WhatNoBannerShowedInTheMatchTheMenuShowsOnce) {
  ScriptedGame game;
  game.run(kMatch);
  game.run("click \"@Buy Button 25\"\nset GameController.playerHP 0\nframe\nframe");
  EXPECT_EQ(game.run("get GameController.EndPopUp.active"), "true\n");
  EXPECT_EQ(banner(game), "");
  EXPECT_TRUE(earned(game, Achievement::ToughEnemyCalled)) << "kept at game over";
  EXPECT_EQ(stored(game, record_key::kUnannounced),
            static_cast<std::int32_t>(bitOf(Achievement::ToughEnemyCalled)));
  game.run("click \"@End Menu Button\"\nframe\nframe");
  EXPECT_EQ(banner(game), "Bring it on");
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 1) << "game over counted it, once";
  game.run("frame 0.016666668 200");
  EXPECT_EQ(stored(game, record_key::kUnannounced), 0);
  game.run("scene 0\nframe\nframe");
  EXPECT_EQ(banner(game), "");
}

// A shelf on the player's calendar that starts the daily matches it is asked to.
class CalendarShelf final : public ReplayShelf {
public:
  std::vector<ReplayEntry> replays() override { return {}; }
  void watch(std::string_view) override {}
  void share(std::string_view) override {}
  void openFromOutside() override {}
  std::int32_t today() override { return day; }
  void nextMatchIsDaily(const std::int32_t d) override { daily = d; }
  std::optional<std::int32_t> bestDailyScore(std::int32_t) override { return std::nullopt; }
  std::optional<std::int32_t> dailyMatch() override { return daily; }

  std::int32_t day = 19844;
  std::optional<std::int32_t> daily;
};

struct DailyCase {
  const char* name;
  // The days, from the first, on which a daily match is begun; each ends the day after when
  // marked so.
  std::vector<std::pair<int, bool>> days;
  bool earned;
  std::int32_t run;
  std::int32_t longest;
};

class RecordsDailyTest : public ::testing::TestWithParam<DailyCase> {};

TEST_P(RecordsDailyTest, DaysInARowCountByTheCalendarThatSeedsTheDailyMatch) {
  const DailyCase& c = GetParam();
  constexpr std::int32_t kFirst = 19844;
  CalendarShelf shelf;
  ScriptedGame game;
  lendReplayShelf(game.world(), &shelf);
  game.run(kMenu);
  for (const auto& [offset, endsNextDay] : c.days) {
    shelf.day = kFirst + offset;
    game.run("click \"@Daily Match Button\"\nframe\nframe");
    shelf.day += endsNextDay ? 1 : 0;
    game.run(kLeave);
    // The next match is not a daily one unless it is asked for.
    shelf.daily.reset();
  }
  EXPECT_EQ(earned(game, Achievement::DailyWeek), c.earned);
  EXPECT_EQ(stored(game, record_key::kDailyRun), c.run);
  EXPECT_EQ(stored(game, record_key::kLongestDailyRun), c.longest);
  if (c.earned) {
    // Earned on the player's calendar date of the match that made the seventh day.
    EXPECT_EQ(stored(game, achievementText(Achievement::DailyWeek).key), storedDay(shelf.day));
  }
  lendReplayShelf(game.world(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RecordsDailyTest,
    ::testing::Values(
        DailyCase{
            "SevenDaysInARow",
            {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}},
            true,
            7,
            7},
        DailyCase{
            "ADayMissedStartsAgain",
            {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {7, false}},
            false,
            1,
            6},
        DailyCase{
            "TwoOnOneDayCountOnce",
            {{0, false}, {1, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}},
            false,
            6,
            6},
        // Begun before midnight and left after it, a daily match is its day's.
        DailyCase{
            "AMatchCountsForTheDayItBegan",
            {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, true}, {6, false}},
            true,
            7,
            7},
        DailyCase{"ADayWithoutOneEndsTheRun", {{0, false}, {1, false}, {3, false}}, false, 1, 2},
        // A match of a day already past, ending after a later day's (one gone on with).
        DailyCase{"AnEarlierDaysMatchChangesNothing",
                  {{0, false}, {1, false}, {2, false}, {1, false}},
                  false,
                  3,
                  3}),
    [](const ::testing::TestParamInfo<DailyCase>& param) { return std::string(param.param.name); });

// The run shown is the one going on: its last day today or yesterday.
TEST(RecordsPanelTest, TheDailyRunShownEndsOnceADayGoesByWithoutADailyMatch) {
  CalendarShelf shelf;
  ScriptedGame game;
  lendReplayShelf(game.world(), &shelf);
  game.run(kMenu);
  for (int day = 0; day < 3; ++day) {
    shelf.day = 20000 + day;
    game.run("click \"@Daily Match Button\"\nframe\nframe");
    game.run(kLeave);
    shelf.daily.reset();
  }
  const auto shown = [&game](const std::int32_t today, CalendarShelf& calendar) {
    calendar.day = today;
    game.run("click \"@Records Button\"\nframe");
    std::string text = game.run("get RecordsPanel.dailyRun");
    game.run("click \"@Records Close\"\nframe");
    return text;
  };
  EXPECT_EQ(shown(20002, shelf), "Daily matches in a row: 3 (longest 3)\n");
  EXPECT_EQ(shown(20003, shelf), "Daily matches in a row: 3 (longest 3)\n");
  EXPECT_EQ(shown(20004, shelf), "Daily matches in a row: 0 (longest 3)\n");
  lendReplayShelf(game.world(), nullptr);
}

// Every achievement shows on its page with what earns it, earned ones with their date on the
// player's calendar in the colour of the earned, the others not yet.
TEST(RecordsPanelTest, ListsEveryAchievementWithItsDateOrNotYet) {
  ListedShelf shelf({});
  ScriptedGame game;
  lendReplayShelf(game.world(), &shelf);
  game.run(kMatch);
  game.run("click \"@Buy Button 25\"\nframe");
  game.run(kLeave);
  game.run("click \"@Records Button\"\nframe");
  std::vector<std::string> names;
  for (std::size_t page = 1; page < 5; ++page) {
    EXPECT_EQ(game.run("get RecordsPanel.pageText"), "Page " + std::to_string(page) + " of 5\n");
    game.run("click \"@Records Next\"\nframe");
    EXPECT_EQ(game.run("get \"@Records Figures.activeInHierarchy\""), "false\n");
    for (int row = 1; row <= 5; ++row) {
      const std::string n = std::to_string(row);
      names.push_back(game.run("get RecordsPanel.name" + n));
      const std::size_t index = (page - 1) * 5 + static_cast<std::size_t>(row - 1);
      const Achievement achievement = achievementAt(index);
      EXPECT_EQ(names.back(), std::string(achievementText(achievement).name) + "\n");
      EXPECT_EQ(game.run("get RecordsPanel.earnedBy" + n),
                std::string(achievementText(achievement).earnedBy) + "\n");
      const bool got = achievement == Achievement::ToughEnemyCalled;
      // 19844 days after 1 January 1970.
      EXPECT_EQ(game.run("get RecordsPanel.earnedOn" + n),
                got ? "Earned 2024-05-01\n" : "Not yet earned\n")
          << names.back();
      const ObjectRef label = objectNamed(game.world(), "Achievement Row " + n + " Name");
      ASSERT_TRUE(label);
      EXPECT_EQ(label->getComponent<Label>()->color == palette::kGoldLight, got) << names.back();
    }
  }
  EXPECT_EQ(names.size(), kAchievementCount);
  EXPECT_EQ(
      game.run(
          "get \"@Records Next.activeInHierarchy\"\nget \"@Records Previous.activeInHierarchy\""),
      "false\ntrue\n");
  lendReplayShelf(game.world(), nullptr);
}

TEST(RecordsTest, AnOrdinaryMatchCountsNothingForTheDailyMatches) {
  CalendarShelf shelf;
  ScriptedGame game;
  lendReplayShelf(game.world(), &shelf);
  game.run(kMenu);
  game.run("click \"@Play Button\"\nframe\nframe");
  game.run(kLeave);
  EXPECT_EQ(stored(game, record_key::kDailyRun), 0);
  EXPECT_EQ(stored(game, record_key::kLastDailyDay), 0);
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 1);
  lendReplayShelf(game.world(), nullptr);
}

// A match left early, and a match that ended at game over and was then left: each counts once.
TEST(RecordsTest, EveryEndCountsTheMatchOnce) {
  ScriptedGame game;
  game.run(kMatch);
  game.run(kLeave);
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 1);
  EXPECT_EQ(stored(game, record_key::matchesWon(0)), 0);
  game.run("scene 1\nframe\nset GameController.playerHP 0\nframe\nframe");
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 2);
  game.run("click \"@Play Again Button\"\nframe");
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 2);
  // The pause panel's restart ends the new match too.
  game.run("click \"@Pause Button\"\nclick \"@Restart Button\"\nframe");
  EXPECT_EQ(stored(game, record_key::matchesPlayed(0)), 3);
}

// The fanfare is for beating the level's best on the end panel: not for equalling it, not for
// a first match, which has no best to beat, and not for a match left, which no one hears end.
TEST(RecordsTest, AGameOverAboveTheLevelsBestPlaysTheFanfare) {
  struct Case {
    std::int32_t bestBefore;
    bool leave;
    std::int32_t fanfares;
  };
  for (const Case c :
       {Case{500, false, 1}, Case{900, false, 0}, Case{0, false, 0}, Case{500, true, 0}}) {
    ScriptedGame game;
    game.run("store set int " + std::string(record_key::bestScore(0)) + " " +
             std::to_string(c.bestBefore));
    game.run(kMatch);
    game.run("set GameController._score 900");
    game.run(c.leave ? "click \"@Pause Button\"\nclick \"@Menu Button\""
                     : "set GameController.playerHP 0\nframe 3");
    EXPECT_EQ(figure(game, "RecordFanfare.sound.plays"), c.fanfares)
        << c.bestBefore << (c.leave ? " left" : " game over");
    EXPECT_EQ(stored(game, record_key::bestScore(0)), std::max(c.bestBefore, 900));
  }
}

TEST(RecordsTest, AMatchTheGameStopsInWithoutAnEndAddsNothing) {
  ScriptedGame game;
  game.run(kMatch);
  game.run(sensiblePlayerUntil(12));
  for (const std::string_view key : record_key::allKeys()) {
    EXPECT_EQ(stored(game, key), 0) << key;
  }
}

TEST(RecordsTest, ResettingProgressClearsTheRecordsAndAchievements) {
  ScriptedGame game;
  game.run(kMatch);
  game.run("click \"@Buy Button 25\"\nframe");
  game.run(kLeave);
  ASSERT_TRUE(earned(game, Achievement::ToughEnemyCalled));
  game.run("click \"@Game Settings Button\"\nclick \"@Reset Progress Button\"\nframe");
  for (const std::string_view key : record_key::allKeys()) {
    EXPECT_EQ(stored(game, key), 0) << key;
  }
  EXPECT_EQ(stored(game, record_key::kUnannounced), 0);
}

TEST(CalendarDateTest, ADayCountedFrom1970ReadsAsItsDateAndDayZeroAsADash) {
  struct Case {
    std::int32_t day;
    const char* date;
  };
  for (const Case c :
       {Case{0, "\u2014"}, Case{1, "1970-01-02"}, Case{-1, "1969-12-31"}, Case{59, "1970-03-01"},
        Case{11016, "2000-02-29"}, Case{11017, "2000-03-01"}, Case{19844, "2024-05-01"},
        Case{47541, "2100-03-01"}, Case{-719468, "0000-03-01"}}) {
    EXPECT_EQ(calendarDate(c.day), c.date) << c.day;
  }
  // Kept plus one, so that 0 is never earned; a clock before 1970 keeps what it earns too.
  EXPECT_EQ(storedDay(19844), 19845);
  EXPECT_EQ(storedDay(0), 1);
  EXPECT_EQ(storedDay(-40), 1);
}

} // namespace
} // namespace mw::test
