/*
 * Checks the numeric rules of a match twice over: first as plain functions compared with tables,
 * then through a game controller stepped frame by frame in a headless world. The controller tests
 * build a small match with load(), change the controller's state by field name to bring a wave or
 * payout close, run frames, and read back counters and label texts. Several expected values rest
 * on the first frame after loading, so most tests run one before taking a baseline. Wave changes
 * and income are driven by countdown fields; writing a tiny value there makes the event happen in
 * the next frame.
 */
#include "engine/number_format.h"
#include "game/balance/match_rules.h"
#include "match_fixture.h"

#include <gtest/gtest.h>
#include <set>

namespace mw {
namespace {

using test::controllerOf;
using test::fieldOf;
using test::spawnerOf;

TEST(MatchRules, GoldForAKillGrowsEveryOtherWave) {
  // The expected gold is (wave + 1) / 2 in whole numbers: wave 29 gives 30 / 2 = 15, wave 30 gives
  // 31 / 2 = 15, wave 31 gives 16.
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {1, 1}, {2, 1}, {3, 2}, {4, 2}, {29, 15}, {30, 15}, {31, 16}};
  for (const auto& [wave, gold] : cases) {
    EXPECT_EQ(goldForKill(wave), gold) << "wave " << wave;
  }
  // Adding one to the largest value has to wrap to INT32_MIN before the halving.
  EXPECT_EQ(goldForKill(INT32_MAX), INT32_MIN / 2) << "wraps instead of overflowing";
}

TEST(MatchRules, HealthRisePerWave) {
  // Waves 2 to 4 rise by 40 percent and wave 5 by 80; from wave 6 on, multiples of five rise by 40
  // and the others by 10.
  const std::vector<std::pair<std::int32_t, float>> cases = {
      {2, 40},  {3, 40},  {4, 40},  {5, 80},  {6, 10},  {9, 10},
      {10, 40}, {11, 10}, {15, 40}, {25, 40}, {30, 40}, {31, 10}};
  for (const auto& [wave, percent] : cases) {
    EXPECT_EQ(healthRisePercent(wave), percent) << "wave " << wave;
  }
}

TEST(MatchRules, EnemyHealthFollowsTheWaveTable) {
  const std::map<std::int32_t, float> table = {
      {2, 252.0f},    {3, 352.8f},     {4, 493.92f},    {5, 889.06f},
      {6, 977.96f},   {7, 1075.76f},   {8, 1183.33f},   {9, 1301.67f},
      {10, 1822.33f}, {11, 2004.57f},  {12, 2205.02f},  {15, 3735.31f},
      {20, 7656.41f}, {25, 15693.66f}, {30, 32167.92f}, {31, 35384.71f}};
  // Wave 1 health, from which the table is built up: 180 * 1.4 = 252 for wave 2, and 493.92 * 1.8
  // = 889.056, shown as 889.06, for wave 5.
  float health = 180;
  for (std::int32_t wave = 2; wave <= 31; ++wave) {
    // The unrounded value is carried on and only the comparison is rounded. A wrong rise in a wave
    // without a row, such as 13, still shows up at the next row, 15.
    health = raisedEnemyHealth(health, wave);
    if (const auto row = table.find(wave); row != table.end()) {
      EXPECT_EQ(snapTwoDecimals(health), row->second) << "wave " << wave;
    }
  }
  // Single precision, divided first: the exact bits the spawner hands out.
  EXPECT_EQ(raisedEnemyHealth(352.8f, 4), 493.91998f);
}

TEST(MatchRules, IntervalsGrowByTwoUpToSixtyFive) {
  EXPECT_EQ(grownInterval(45), 47);
  // 63 lands exactly on the limit, and 65 no longer grows.
  EXPECT_EQ(grownInterval(63), 65);
  EXPECT_EQ(grownInterval(65), 65);
}

class MatchTest : public ::testing::Test {
protected:
  void load(std::vector<Vec2> path = {{5, 0}}) {
    fixture.load([this, path](World& world) { match = test::buildMiniMatch(world, path); });
  }
  GameController& controller() { return controllerOf(match); }
  std::string text(const std::string& part) {
    return match.controllerParts.at(part)->getComponent<Label>()->text;
  }
  // Returns a reference, so assigning through it changes the running controller.
  template <class T> T& field(const std::string_view name) {
    return fieldOf<T>(controller(), name);
  }
  // Runs frames until the controller starts wave `wave`.
  void runToWave(const std::int32_t wave) {
    // The frame limit makes a match that never reaches the wave fail instead of hanging.
    for (int i = 0; i < 200000 && controller().WaveIndex < wave; ++i) {
      fixture.frames(1);
    }
    // A fatal assertion leaves only this helper; the calling test goes on after it.
    ASSERT_EQ(controller().WaveIndex, wave);
  }

  test::HeadlessFixture fixture;
  test::MiniMatch match;
};

TEST_F(MatchTest, AKillPaysGoldAndFourPoints) {
  load();
  fixture.frames(1);
  controller().AddGoldForEnemy(1);
  controller().AddGoldForEnemy(30);
  controller().AddGoldForEnemy(31);
  // 680 is the gold before the kills; the wave passed in sets the reward, while the score gains 4
  // for a kill in any of these waves, so 3 * 4 = 12.
  EXPECT_EQ(controller().goldCoins(), 680 + 1 + 15 + 16);
  EXPECT_EQ(controller().currentScore(), 12);
  EXPECT_EQ(text("score"), "Score: 12");
}

TEST_F(MatchTest, HitPointsMayGoBelowZero) {
  load();
  fixture.frames(1);
  field<std::int32_t>("playerHP") = 3;
  controller().enemyDmgYou(5);
  // 3 - 5 stays at -2, with no clamp at zero, and the label shows the same number.
  EXPECT_EQ(controller().playerHitPoints(), -2);
  EXPECT_EQ(text("playerHpText"), "-2");
  EXPECT_TRUE(match.controllerParts.at("dmgPlayerEff")->activeSelf());
}

TEST_F(MatchTest, TheRegistryDropsDestroyedTowersAndKeepsTheOrderOfTheRest) {
  load();
  World& world = fixture.world();
  std::vector<ObjectRef> towers;
  for (int i = 0; i < 4; ++i) {
    towers.push_back(world.create("tower " + std::to_string(i)));
  }
  const ObjectRef gone = world.create("gone");
  fixture.frames(1);
  ASSERT_EQ(controller().towers->size(), 30u);
  *controller().TowerTag[0] = {towers[0], towers[1], towers[2], towers[3]};
  *controller().TowerTag[29] = {gone};
  world.destroy(towers[1]);
  // Two neighbours are destroyed, so a sweep that skips the element after an erased one would
  // leave this tower behind.
  world.destroy(towers[2]);
  world.destroy(gone);
  fixture.frames(1); // the destruction takes effect at the end of this frame
  fixture.frames(1);
  EXPECT_EQ(*controller().TowerTag[0], (std::vector<ObjectRef>{towers[0], towers[3]}));
  EXPECT_TRUE(controller().TowerTag[29]->empty());
  // Compares the handles, not the contents: both must refer to the same list, so that a change
  // made through one is seen through the other.
  EXPECT_EQ((*controller().towers)[0], controller().TowerTag[0]) << "the registry shares the lists";
}

TEST_F(MatchTest, IncomeIsUnchangedInWaveOneAndGrowsFromWaveTwo) {
  load();
  runToWave(1);
  const std::int32_t before = controller().goldCoins();
  while (controller().goldCoins() == before) {
    fixture.frames(1);
  }
  EXPECT_EQ(controller().goldCoins() - before, 170);
  EXPECT_EQ(field<std::int32_t>("GoldIncome"), 170);
  EXPECT_EQ(field<float>("timeToIncome"), 45);
  EXPECT_EQ(text("IncomeText"), "Gold Income: 170");

  // A second payout still inside wave 1 pays the same again.
  field<float>("timeBetweenWaves") = 100;
  field<float>("timeToFirstIncome") = 0.01f;
  fixture.frames(1);
  EXPECT_EQ(field<std::int32_t>("GoldIncome"), 170);
  EXPECT_EQ(controller().goldCoins() - before, 340);

  field<float>("timeBetweenWaves") = 0.01f;
  runToWave(2);
  // Read after the wave has changed, so that the difference below holds a single payout: 170 + 10
  // = 180. The interval grows with it, from 45 to 47, and the countdown restarts from the new
  // interval.
  const std::int32_t atWaveTwo = controller().goldCoins();
  field<float>("timeToFirstIncome") = 0.01f;
  fixture.frames(1);
  EXPECT_EQ(controller().goldCoins() - atWaveTwo, 180);
  EXPECT_EQ(field<float>("timeToIncome"), 47);
  EXPECT_EQ(field<float>("timeToFirstIncome"), 47);
}

TEST_F(MatchTest, WaveOneStartsFromTrainingWithoutPopUpOrNewPrice) {
  load();
  fixture.frames(1);
  const std::int32_t price = field<std::int32_t>("CostEnergyCoins");
  // An odd starting amount tells setting from adding: a grant of 200 would leave 255.
  field<std::int32_t>("ManaCoins") = 55;
  runToWave(1);
  EXPECT_EQ(controller().manaCoins(), 200) << "an assignment, not a grant";
  EXPECT_FALSE(match.controllerParts.at("_RoundText")->activeSelf());
  EXPECT_EQ(field<std::int32_t>("CostEnergyCoins"), price);
  EXPECT_LT(field<float>("timeBetweenWaves"), 45) << "the wave countdown runs in that frame";
  EXPECT_FALSE(field<bool>("training"));
}

TEST_F(MatchTest, EnergyPriceRollsWithinItsRangePlusTheEndingWave) {
  std::set<std::int32_t> atStart;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    load();
    // Reseeding comes after loading and before the first frame, because that frame draws the
    // starting price.
    fixture.world().random().reseed(seed);
    fixture.frames(1);
    atStart.insert(field<std::int32_t>("CostEnergyCoins"));
    if (seed <= 20) {
      controller().WaveIndex = 30;
      field<bool>("training") = false;
      field<bool>("roundStart") = true;
      field<float>("timeBetweenWaves") = 0.001f;
      fixture.frames(1);
      ASSERT_EQ(controller().WaveIndex, 31);
      const std::int32_t last = field<std::int32_t>("CostEnergyCoins");
      // The start range 60 to 119 is shifted by the wave that ends, 30, giving 90 to 149; adding
      // the new wave's 31 would allow 150.
      EXPECT_GE(last, 90);
      EXPECT_LE(last, 149);
    }
  }
  EXPECT_GE(*atStart.begin(), 60);
  EXPECT_LE(*atStart.rbegin(), 119);
  EXPECT_GT(atStart.size(), 40u) << "the price is drawn, not fixed";
}

TEST_F(MatchTest, EveryFifthWaveGivesABonusToken) {
  load();
  // Enough hit points to last through all 31 waves, as nothing here defends the player.
  field<std::int32_t>("playerHP") = 1000000;
  std::vector<std::int32_t> tokenWaves;
  for (std::int32_t wave = 1; wave <= 31; ++wave) {
    // Shortens a long countdown but never lengthens one that is already below half a second.
    field<float>("timeBetweenWaves") = std::min(field<float>("timeBetweenWaves"), 0.5f);
    // Taken before the wave starts; runToWave stops on the frame that starts it, so the token must
    // arrive in that same frame.
    const std::int32_t before = field<std::int32_t>("BonusCount");
    runToWave(wave);
    if (field<std::int32_t>("BonusCount") > before) {
      tokenWaves.push_back(wave);
    }
  }
  EXPECT_EQ(tokenWaves, (std::vector<std::int32_t>{5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(text("BonusCountText"), "6");
}

TEST_F(MatchTest, TheExtraWaveHoldsTheClocksAndClearsMana) {
  load();
  fixture.frames(1);
  // These four assignments put the controller at the very end of wave 30, so one frame starts wave
  // 31 without playing the earlier ones.
  controller().WaveIndex = 30;
  field<bool>("training") = false;
  field<bool>("roundStart") = true;
  field<float>("timeBetweenWaves") = 0.001f;
  const std::int32_t gold = controller().goldCoins();
  fixture.frames(1);
  EXPECT_EQ(controller().WaveIndex, 31);
  // Two labels whose names differ by little: this one replaces the number with words, the next
  // keeps it.
  EXPECT_EQ(text("roundsText"), "Round: EXTRA WAVE");
  EXPECT_EQ(text("RoundText"), "Round: 31");
  EXPECT_EQ(controller().manaCoins(), 0) << "the wave's grant is made and cleared at once";
  for (int i = 0; i < 3000; ++i) {
    // Mana is added before every frame, so a single clearing at the start of the wave would not
    // pass.
    controller().AddMana(400);
    fixture.frames(1);
    ASSERT_EQ(controller().manaCoins(), 0);
  }
  EXPECT_EQ(controller().goldCoins(), gold) << "no income in the extra wave";
  EXPECT_EQ(text("timerText"), "Next wave in: 0");
  EXPECT_EQ(text("_timeToIncome"), "Next income in: 0");
  EXPECT_EQ(controller().WaveIndex, 31) << "the extra wave never ends by itself";
  EXPECT_EQ(spawnerOf(match).WaveID, 31);
}

TEST_F(MatchTest, AMissingLabelStopsTheFrameStepAtThatPoint) {
  load();
  fixture.frames(1);
  controller().gold = nullptr;
  // The baseline follows one complete frame. If the training step ran ahead of the gold label,
  // this countdown would move during the ten frames and the comparison would fail.
  const float before = field<float>("TimeToReady");
  fixture.frames(10);
  EXPECT_EQ(field<float>("TimeToReady"), before) << "the training step comes after the gold label";
}

} // namespace
} // namespace mw
