#include "frontend/headless/headless_platform.h"
#include "game/balance/balance_levels.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/match/played_level.h"
#include "game/menu/settings_keys.h"
#include "recording_store.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace mw {
namespace {

// The real match scene on a store that remembers every write, with the level chosen as a
// player chooses it in the menu.
class MatchOnLevel {
public:
  explicit MatchOnLevel(const Difficulty difficulty, const std::int32_t gems = 40)
      : store_(new test::RecordingStore), platform_(std::unique_ptr<PersistentStore>(store_)) {
    store_->setInt(settings_key::kDifficulty, static_cast<std::int32_t>(difficulty));
    store_->setInt("Gems", gems);
    registerGameAssets(world().resources());
    world().setSceneCatalog(scenes_);
    world().loadSceneNow(kMatchScene);
    frames(1);
    store_->writes.clear();
  }

  World& world() { return platform_.world(); }
  test::RecordingStore& store() { return *store_; }
  GameController& controller() {
    return *world().findWithTag("GameController")->getComponent<GameController>();
  }
  void frames(const int count) {
    for (int i = 0; i < count; ++i) {
      world().runFrame(1.0f / 60);
    }
  }
  std::string label(const std::string& name) {
    for (GameObject* const o : world().liveObjects()) {
      if (o->name() == name) {
        const Label* const l = o->getComponent<Label>();
        return (o->activeInHierarchy() ? "" : "(hidden) ") + (l != nullptr ? l->text : "");
      }
    }
    return "(none)";
  }

private:
  test::RecordingStore* store_;
  HeadlessPlatform platform_;
  GameScenes scenes_;
};

// Game over is Normal's on every level; a harder level adds its bonus to the gems in
// the same transaction, before the total is shown, and keeps its own best scores, once however
// many frames the hit points stay at zero.
TEST(DifficultyGameOver, AHarderLevelPaysItsBonusWithTheGemsOnceAndKeepsItsOwnBest) {
  struct Case {
    Difficulty difficulty;
    std::string name;
    std::int32_t bonus;
  };
  for (const Case& c : {Case{Difficulty::Normal, "Normal", 0}, Case{Difficulty::Hard, "Hard", 1},
                        Case{Difficulty::Expert, "Expert", 3}}) {
    SCOPED_TRACE(c.name);
    MatchOnLevel match(c.difficulty);
    match.controller()._extraScore = 3;
    match.controller().enemyDmgYou(1000);
    // 312 points: 3 gems by the score.
    for (int kill = 0; kill < 78; ++kill) {
      match.controller().AddGoldForEnemy(1);
    }
    match.frames(120);
    const std::string level = "Difficulty." + c.name;
    std::vector<std::string> expected = {"(begin)", "Gems=43", level + ".ExtraScore=3",
                                         level + ".MaxScore=312"};
    if (c.bonus > 0) {
      expected.push_back("Gems=" + std::to_string(43 + c.bonus));
    }
    // The records count the match in a transaction of their own, inside the payment's.
    const std::string counted = std::to_string(static_cast<int>(c.difficulty));
    expected.insert(expected.end(), {"(begin)", "Records.MatchesPlayed." + counted + "=1",
                                     "Records.BestScore." + counted + "=312", "(commit)",
                                     "ExtraScore=3", "MaxScore=312", "(commit)"});
    EXPECT_EQ(match.store().writes, expected);
    EXPECT_EQ(match.label("End Gems Added"), "Gems: +3");
    EXPECT_EQ(match.label("End Gems Total"), std::to_string(43 + c.bonus));
    EXPECT_EQ(match.label("End Level"), "Difficulty: " + c.name);
    EXPECT_EQ(match.label("End Level Bonus"),
              c.bonus > 0 ? "Difficulty bonus: +" + std::to_string(c.bonus) : "(hidden) ");
  }
}

// Past wave 30 leaving the match is how it ends, and pays as game over would.
TEST(DifficultyGameOver, LeavingTheExtraWavePaysTheBonusToo) {
  MatchOnLevel match(Difficulty::Expert, 0);
  match.controller().WaveIndex = 31;
  for (int kill = 0; kill < 250; ++kill) {
    match.controller().AddGoldForEnemy(1);
  }
  match.controller().PauseGame(7);
  EXPECT_EQ(match.store().ints["Gems"], 20) << "10 by the score, and as many again";
  EXPECT_EQ(match.store().ints["Difficulty.Expert.MaxScore"], 1000);
  // One transaction, whatever the records nest inside it.
  const std::vector<std::string>& writes = match.store().writes;
  ASSERT_FALSE(writes.empty());
  int depth = 0;
  int outermost = 0;
  for (const std::string& write : writes) {
    if (write == "(begin)" && depth++ == 0) {
      ++outermost;
    } else if (write == "(commit)") {
      --depth;
    } else {
      EXPECT_GT(depth, 0) << write << " outside the transaction";
    }
  }
  EXPECT_EQ(outermost, 1);
  EXPECT_EQ(depth, 0);
}

// A best score of a level only rises, and only that level's.
TEST(DifficultyGameOver, ALevelsBestOnlyRisesAndOnlyItsOwn) {
  MatchOnLevel match(Difficulty::Hard);
  match.store().setInt("Difficulty.Hard.MaxScore", 500);
  match.store().setInt("Difficulty.Hard.ExtraScore", 3);
  match.store().writes.clear();
  match.controller()._extraScore = 3;
  for (int kill = 0; kill < 78; ++kill) {
    match.controller().AddGoldForEnemy(1);
  }
  match.controller().GameOver();
  for (const std::string& write : match.store().writes) {
    EXPECT_EQ(write.find("Difficulty.Hard."), std::string::npos) << write;
    EXPECT_EQ(write.find("Difficulty.Normal."), std::string::npos) << write;
  }
}

// The level is the player's choice as the match scene loads, and the match keeps it whatever
// is chosen later; the records of a match read it from there.
TEST(PlayedLevel, TheMatchKeepsTheLevelItLoadedWith) {
  MatchOnLevel match(Difficulty::Expert);
  EXPECT_EQ(match.controller().playerHitPoints(), 15);
  match.store().setInt(settings_key::kDifficulty, 1);
  match.frames(2);
  const PlayedLevel played = playedLevel(match.world());
  EXPECT_EQ(played.difficulty, Difficulty::Expert);
  EXPECT_EQ(played.level.name, "Expert");
  EXPECT_EQ(match.controller().balance().enemySpeed, 2.1f);
  // A stored choice the game never writes plays Normal.
  MatchOnLevel odd(static_cast<Difficulty>(7));
  EXPECT_EQ(playedLevel(odd.world()).difficulty, Difficulty::Normal);
  EXPECT_EQ(odd.controller().playerHitPoints(), 30);
}

} // namespace
} // namespace mw
