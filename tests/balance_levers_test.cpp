/*
 * Tests the balance levers from their text form to the running match. The first tests check the
 * table, the reading of values, the reduction to what differs from Normal, and the difficulty
 * levels built from such sets. The LeveredMatch tests then lend a set to a world, load the real
 * match scene and look for the numbers in the controller, the spawner, the templates and the tower
 * assets. There load() has to come first, since the fixture's other helpers reach into the loaded
 * scene. Private fields are read by name through fieldOf.
 */
#include "fixture.h"
#include "game/balance/balance_levels.h"
#include "game/balance/lever_table.h"
#include "game/board/generator.h"
#include "game/board/tile_map_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/wave_spawner.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_display.h"
#include "match_fixture.h"

#include <gtest/gtest.h>
#include <set>

namespace mw {
namespace {

using test::fieldOf;

// Goes through the same reader as the table tests, so a value out of range is refused here too.
// Throwing stops a test with a mistyped lever instead of letting it go on with Normal numbers.
LeverValue lever(const std::string& name, const std::string& text) {
  const Lever* const found = findLever(name);
  if (found == nullptr) {
    throw std::logic_error("no lever " + name);
  }
  std::string error;
  const std::optional<LeverValue> value = readLeverValue(*found, text, error);
  if (!value) {
    throw std::logic_error(error);
  }
  return *value;
}

TEST(LeverTable, EveryLeverHasANameOfItsOwnAndANormalValueInItsRange) {
  std::set<std::string> names;
  for (const Lever& l : leverTable()) {
    // insert() reports false in second when the name is already in the set, which is how a
    // repeated lever shows.
    EXPECT_TRUE(names.insert(l.name).second) << l.name << " is in the table twice";
    const LeverValue normal = normalValue(l);
    // An empty result means no problem was found, so Normal itself must pass the range check.
    EXPECT_FALSE(leverValuesProblem({normal})) << l.name << " is outside " << leverRange(l);
    // Two bools that differ: a lever has a whole-number member exactly when it is not a float.
    EXPECT_NE(l.whole != nullptr, l.isFloat()) << l.name;
  }
  // 47 numbers of the match and the tower kinds it draws, four of each of the 30 tower
  // definitions, six sell prices.
  EXPECT_EQ(leverTable().size(), 48u + 30u * 4u + 6u);
}

TEST(LeverTable, ValuesAreReadByTheLeversTypeWithinItsRange) {
  struct Case {
    std::string lever;
    std::string text;
    std::string refusal; // empty: read
  };
  // The refusals sit close to the limits: 0 under a least value of 1, 1201 over 1200, 163 under
  // 164. "inf" parses as a float but lies in no range, and "1e3" shows that exponents are read.
  const std::vector<Case> cases = {
      {"Tower1Cost", "150", ""},
      {"Tower1Cost", "12.5", "Tower1Cost takes a whole number from 1 to 1000000, not \"12.5\""},
      {"Tower1Cost", "0", "Tower1Cost takes a whole number from 1 to 1000000, not \"0\""},
      {"EnemySpeed", "2.5", ""},
      {"EnemySpeed", "6.5", "EnemySpeed takes a number from 0.1 to 6, not \"6.5\""},
      {"EnemySpeed", "inf", "EnemySpeed takes a number from 0.1 to 6, not \"inf\""},
      {"EnemyHealth", "1e3", ""},
      {"Tank1.MaxDamage", "1201", "Tank1.MaxDamage takes a number from 0 to 1200, not \"1201\""},
      {"Tier2.SellPrice", "163",
       "Tier2.SellPrice takes a whole number from 164 to 244, not \"163\""},
  };
  for (const Case& c : cases) {
    std::string error;
    // The look-up is dereferenced unchecked, so each lever named in the cases must be in the
    // table.
    const std::optional<LeverValue> value = readLeverValue(*findLever(c.lever), c.text, error);
    EXPECT_EQ(value.has_value(), c.refusal.empty()) << c.lever << "=" << c.text;
    // The error stays empty when the value is read, so this line checks both outcomes.
    EXPECT_EQ(error, c.refusal);
  }
  EXPECT_EQ(findLever("Tower3Cost"), nullptr);
  // These values are built by hand and never pass the text reader, so the check has to catch an
  // unknown name and a wrong type by itself.
  EXPECT_EQ(*leverValuesProblem({LeverValue{"Tower3Cost", false, 5, 0}}),
            "this game has no balance lever \"Tower3Cost\"");
  EXPECT_EQ(*leverValuesProblem({LeverValue{"Tower1Cost", true, 0, 5}}),
            "Tower1Cost is an int32, not a float");
}

TEST(LeverTable, OnlyWhatDiffersFromNormalCountsAsChanged) {
  // Four values go in and two come out: 170 is already Normal for Tower1Cost and drops out, and
  // the second Tower2Cost replaces the first.
  const LeverValues changed =
      changedFromNormal({lever("EnemyHealth", "200"), lever("Tower1Cost", "170"),
                         lever("Tower2Cost", "1400"), lever("Tower2Cost", "1500")});
  ASSERT_EQ(changed.size(), 2u);
  // In the table's order, the last of a lever given twice.
  EXPECT_EQ(describeLever(changed[0]), "Tower2Cost=1500");
  EXPECT_EQ(describeLever(changed[1]), "EnemyHealth=200");
  // The same two levers in the opposite order still count as the same set.
  EXPECT_TRUE(sameLevers(changed, {changed[1], changed[0]}));
}

// Each level is a set of levers the game can play, changed from Normal and told apart from the
// others by its values; its name finds it whatever the case, and a stored choice out of range is
// Normal.
TEST(DifficultyLevels, EachIsPlayableChangedLeversOfItsOwn) {
  const std::vector<BalanceLevel> levels = knownBalanceLevels();
  // Asserted rather than expected, because levels[0] is read next and the loop turns each index
  // into a Difficulty.
  ASSERT_EQ(levels.size(), kDifficultyCount);
  EXPECT_TRUE(levels[0].changed.empty()) << "Normal changes nothing";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const BalanceLevel& level = levels[i];
    const auto difficulty = static_cast<Difficulty>(i);
    EXPECT_FALSE(leverValuesProblem(level.changed)) << level.name;
    // Reducing a level again must change nothing, so it may hold no lever at its Normal value,
    // none twice, and none out of the table's order.
    EXPECT_EQ(changedFromNormal(level.changed), level.changed) << level.name;
    // The way back from values to level: two levels with equal levers could not both pass.
    EXPECT_EQ(difficultyOf(level.changed), difficulty) << level.name;
    EXPECT_EQ(level.caption, "Difficulty: " + level.name);
  }
  struct Case {
    std::string_view name;
    std::optional<Difficulty> difficulty;
  };
  // Case is ignored but the whole name must match, so the shortened "Har" and the longer "Hardest"
  // are both refused.
  for (const Case& c : {Case{"Normal", Difficulty::Normal}, Case{"hard", Difficulty::Hard},
                        Case{"EXPERT", Difficulty::Expert}, Case{"Har", std::nullopt},
                        Case{"", std::nullopt}, Case{"Hardest", std::nullopt}}) {
    EXPECT_EQ(difficultyNamed(c.name), c.difficulty) << c.name;
  }
  // A set that belongs to no level gives no difficulty, rather than the nearest one.
  EXPECT_EQ(difficultyOf({lever("KillScore", "7")}), std::nullopt);
  // 0 is Normal in its own right; 3 is the first number past Expert, which is 2.
  for (const std::int32_t stored : {-1, 0, 3, 100}) {
    EXPECT_EQ(difficultyChosen(stored), Difficulty::Normal) << stored;
  }
  EXPECT_EQ(difficultyChosen(1), Difficulty::Hard);
  EXPECT_EQ(difficultyChosen(2), Difficulty::Expert);
}

// The real match scene, loaded with levers lent to its world.
class LeveredMatch : public ::testing::Test {
protected:
  // The levers are lent before the assets are registered and the scene is loaded, because the
  // tower assets as well as the scene's objects are expected to carry the changed numbers.
  void load(const LeverValues& changed) {
    levers = std::make_unique<BalanceLevers>(changed);
    lendBalanceLevers(fixture.world(), levers.get());
    registerGameAssets(fixture.world().resources());
    fixture.world().setSceneCatalog(scenes);
    fixture.world().loadSceneNow(kMatchScene);
  }
  // This and the next two helpers dereference what they find, so they may only be used after
  // load().
  GameObject& controllerObject() { return *fixture.world().findWithTag("GameController"); }
  GameController& controller() { return *controllerObject().getComponent<GameController>(); }
  WaveSpawner& spawner() { return *controllerObject().getComponent<WaveSpawner>(); }
  // Asks for a template as well as the name, so a live object of the same name is not taken by
  // mistake.
  GameObject& templateNamed(const std::string& name) {
    for (GameObject* const o : fixture.world().objects()) {
      if (o->isTemplate() && o->name() == name) {
        return *o;
      }
    }
    throw std::logic_error("no template " + name);
  }
  // Runs frames until wave `wave` has begun.
  void playUntilWave(const std::int32_t wave) {
    // Stops after 36000 frames, ten minutes at sixty a second, so a wave that never comes fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 60 * 60 * 10 && controller().WaveIndex < wave; ++frame) {
      fixture.frames(1);
    }
    // A failed assertion leaves only this helper; the calling test carries on with its own checks.
    ASSERT_EQ(controller().WaveIndex, wave);
  }

  // Lent to the world, so it outlives it.
  std::unique_ptr<BalanceLevers> levers;
  test::HeadlessFixture fixture;
  GameScenes scenes;
};

TEST_F(LeveredMatch, PrivateNumbersHoldTheLeversFromTheMomentTheSceneLoads) {
  load({lever("TrainingSeconds", "3"), lever("WaveSeconds", "30"), lever("HitPoints", "12"),
        lever("Tower1Cost", "150"), lever("Tower2Cost", "1400"), lever("GeneratorCost", "90"),
        lever("GoldIncome", "200"), lever("BuyCooldown", "100"), lever("FirstSpawnSeconds", "0.5"),
        lever("FirstIncomeSeconds", "10"), lever("IncomeSeconds", "33")});
  GameController& c = controller();
  // Run before the first frame, so the numbers must already be there when loading ends and not be
  // filled in by start-up.
  const auto before = [&] {
    EXPECT_EQ(fieldOf<float>(c, "TimeToReady"), 3);
    EXPECT_EQ(fieldOf<float>(c, "_timeBetweenWaves"), 30);
    EXPECT_EQ(fieldOf<std::int32_t>(c, "Tower1Cost"), 150);
    EXPECT_EQ(fieldOf<std::int32_t>(c, "Tower2Cost"), 1400);
    EXPECT_EQ(fieldOf<std::int32_t>(c, "GeneratorCost"), 90);
    EXPECT_EQ(fieldOf<std::int32_t>(c, "GoldIncome"), 200);
    EXPECT_EQ(fieldOf<float>(c, "cdTime3"), 100);
    EXPECT_EQ(fieldOf<float>(c, "timeToIncome"), 33);
    EXPECT_EQ(fieldOf<float>(spawner(), "timeBetweenEnemy"), 0.5f);
  };
  before();
  EXPECT_EQ(fieldOf<std::int32_t>(c, "playerHP"), 12);
  EXPECT_EQ(fieldOf<float>(c, "timeBetweenWaves"), 30);
  EXPECT_EQ(fieldOf<float>(c, "timeToFirstIncome"), 10);
  fixture.frames(1);
  EXPECT_EQ(c.playerHitPoints(), 12) << "start-up adds the stored upgrade, 0 here";
  // No lever here touches the starting gold, so this is the Normal amount.
  EXPECT_EQ(c.goldCoins(), 680);
}

TEST_F(LeveredMatch, TheSceneBuilderGivesTemplatesAndTheSpawnerTheLevers) {
  load({lever("EnemyHealth", "200"), lever("FirstWaveEnemies", "7"), lever("GeneratorLife", "3"),
        lever("Tank1.MaxDamage", "200"), lever("Laser3.Range", "4"),
        lever("Tier1.SellPrice", "70")});
  EXPECT_EQ(spawner().enemyHealth, 200);
  EXPECT_EQ(spawner().CountOfEnemy, 7);
  // Templates must hold the lever too, since looking at the spawner alone would not show what they
  // carry.
  EXPECT_EQ(templateNamed("Enemy Wave 12").getComponent<EnemyController>()->enemyHp, 200);
  EXPECT_EQ(fieldOf<std::int32_t>(*templateNamed("Generator").getComponent<Generator>(), "_hp"), 3);

  const Tower* const tank = fixture.world().resources().load<Tower>("Towers/Tank1");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->MAX_towerDmg, 200);
  EXPECT_EQ(tank->MIN_towerDmg, 90) << "what no lever changed stays Normal";
  EXPECT_EQ(tank->TowerSellCost, 70);
  EXPECT_EQ(fixture.world().resources().load<Tower>("Towers/Laser3")->attackRange, 4);
  EXPECT_EQ(templateNamed("Tank 1").getComponent<TowerDisplay>()->maxDmg, 200);
  // A tower's tier is found from its sell price, so the look-up must use this match's prices. With
  // Tier1 at 70 that price gives index 1, while 68 is not in the list and gives nothing.
  EXPECT_EQ(TileMapController::mergeTierIndex(70, controller().balance().sellPrices), 1u);
  EXPECT_EQ(TileMapController::mergeTierIndex(68, controller().balance().sellPrices), std::nullopt);
}

TEST_F(LeveredMatch, WaveStartsPayAndGrowByTheLevers) {
  // Short training and wave times bring the second wave on after few frames.
  load({lever("TrainingSeconds", "0.5"), lever("WaveSeconds", "2"), lever("StartMana", "50"),
        lever("WaveMana", "30"), lever("WaveSizeOffset", "3"), lever("HealthRiseEarly", "50"),
        lever("WaveIntervalRise", "5"), lever("EnemySpeed", "2.5")});
  playUntilWave(1);
  EXPECT_EQ(controller().manaCoins(), 50);
  playUntilWave(2);
  // The first wave gave the 50 of StartMana, and the second adds the 30 of WaveMana.
  EXPECT_EQ(controller().manaCoins(), 80);
  EXPECT_EQ(spawner().CountOfEnemy, 5);
  EXPECT_EQ(spawner().enemyHealth, 270) << "180 and half of it";
  // The 2 seconds set above plus one rise of 5.
  EXPECT_EQ(fieldOf<float>(controller(), "_timeBetweenWaves"), 7);
  // Gives the spawner time to put out an enemy, as front() below needs a list that is not empty.
  fixture.frames(2);
  ASSERT_FALSE(spawner().enemyList->empty());
  EXPECT_EQ(
      fieldOf<float>(*spawner().enemyList->front()->getComponent<EnemyController>(), "speedEnemy"),
      2.5f);
}

TEST_F(LeveredMatch, BuyButtonsCallSpecialEnemiesOfTheLevers) {
  load({lever("BuyButton2Gold", "40"), lever("SuperEnemy2HitPoints", "1000")});
  // Lets start-up finish before the button is used.
  fixture.frames(1);
  controller().BuyButton2();
  // The starting 680 less the 40 of the lever, taken within the call itself.
  EXPECT_EQ(controller().goldCoins(), 640);
  fixture.frames(1);
  // Exactly one enemy, so front() must be the one that was bought and not part of a wave.
  ASSERT_EQ(spawner().enemyList->size(), 1u);
  const EnemyController& special = *spawner().enemyList->front()->getComponent<EnemyController>();
  EXPECT_EQ(special.enemyHp, 1000);
  EXPECT_EQ(special.hitPoints(), 1000);
}

TEST_F(LeveredMatch, NoLeversIsNormal) {
  // An empty set is still lent, so this covers levers that change nothing. The same Normal numbers
  // serve above: 170 is dropped as unchanged, and 180 grows by half to 270.
  load({});
  GameController& c = controller();
  EXPECT_EQ(fieldOf<std::int32_t>(c, "Tower1Cost"), 170);
  EXPECT_EQ(fieldOf<float>(c, "TimeToReady"), 5);
  EXPECT_EQ(spawner().enemyHealth, 180);
  EXPECT_EQ(spawner().CountOfEnemy, 20);
  EXPECT_EQ(fixture.world().resources().load<Tower>("Towers/MG6")->MAX_towerDmg, 2852);
}

} // namespace
} // namespace mw
