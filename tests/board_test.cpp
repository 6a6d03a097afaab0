/*
 * Exercises the match rules on two kinds of set-up. The generator tests build a small match,
 * change controller fields directly and run frames to see wear, coins and removal. The board tests
 * load the full match scene, put towers on cells without buying them, let frames run so that the
 * cells find merge partners, and then act through taps and named buttons. Between the two stand
 * checks of the pure draw and tag functions, which need no world. Tower tags tie the board tests
 * together: the number in a tag selects the controller list in which a cell's partners are looked
 * up.
 */
#include "engine/transform.h"
#include "game/board/tile_map_controller.h"
#include "game/board/tower_tags.h"
#include "game/game_scenes.h"
#include "match_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace mw {
namespace {

using test::controllerOf;

class GeneratorTest : public ::testing::Test {
protected:
  void load() {
    fixture.load([this](World& w) { match = test::buildMiniMatch(w, {{50, 0}}); });
    fixture.frames(1);
  }
  // The life is set before the zero-length frame, so start-up already sees it, and no match time
  // passes that could start a wave.
  Generator& place(const std::int32_t life) {
    const ObjectRef made = fixture.world().instantiate(match.generatorTemplate, {2, 2, 0});
    auto& generator = *made->getComponent<Generator>();
    generator._hp = life;
    fixture.frames(1, 0.0f); // start-up
    return generator;
  }
  float barScale(const Generator& g) { return g.hp->transform().localScale().x; }

  test::HeadlessFixture fixture;
  test::MiniMatch match;
};

TEST_F(GeneratorTest, EveryWearGivesACoinAndShrinksTheBarUntilItIsGone) {
  struct Case {
    std::int32_t life;
    std::vector<float> bars; // after each wear
  };
  // The bar shows remaining life in halves, not as a share of the starting life: life 3 drops to
  // 2, 1, 0 and gives 1, 0.5, 0.
  for (const Case& c : {Case{3, {1, 0.5f, 0}}, Case{2, {0.5f, 0}}, Case{1, {0}}}) {
    // A fresh match for each case puts the coin count back to zero, which the expected i + 1
    // relies on.
    load();
    Generator& generator = place(c.life);
    // The reference turns false once the object is destroyed, so it can still be tested after the
    // generator itself is gone.
    const ObjectRef body = generator.gameObject().ref();
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
      generator.DamageGen();
      EXPECT_EQ(barScale(generator), c.bars[i]) << "life " << c.life << ", wear " << i + 1;
      EXPECT_EQ(controllerOf(match).energyCoins(), static_cast<std::int32_t>(i + 1))
          << "the wear that empties it still yields its coin";
    }
    fixture.frames(29); // just under half a second
    EXPECT_TRUE(body) << "life " << c.life;
    fixture.frames(2);
    EXPECT_FALSE(body) << "life " << c.life;
  }
}

TEST_F(GeneratorTest, WaveStartsFromTheSecondOnWearEveryGenerator) {
  load();
  GameController& controller = controllerOf(match);
  // Shorter than one frame, so the countdown ends in the frame run after both generators are
  // placed.
  test::fieldOf<float>(controller, "TimeToReady") = 0.01f;
  Generator& first = place(2);
  Generator& second = place(2);
  fixture.frames(1);
  ASSERT_EQ(controller.WaveIndex, 1);
  EXPECT_EQ(first._hp, 2) << "wave 1 starts from training and wears nothing";
  EXPECT_EQ(controller.energyCoins(), 0);

  test::fieldOf<float>(controller, "timeBetweenWaves") = 0.01f;
  fixture.frames(1);
  ASSERT_EQ(controller.WaveIndex, 2);
  EXPECT_EQ(first._hp, 1);
  EXPECT_EQ(second._hp, 1);
  EXPECT_EQ(controller.energyCoins(), 2);
  // Both had life 2 and were worn once, so neither has left the list.
  EXPECT_EQ(controller.Generators->size(), 2u);
}

TEST_F(GeneratorTest, TheExtraWaveRemovesTheGeneratorsFoundAtItsStart) {
  load();
  GameController& controller = controllerOf(match);
  // Life 5 outlasts a single wear, so its removal can only come from the extra wave.
  Generator& generator = place(5);
  const ObjectRef body = generator.gameObject().ref();
  // These fields put the controller in the pause after wave 30, so one frame starts wave 31
  // without playing the earlier ones.
  controller.WaveIndex = 30;
  test::fieldOf<bool>(controller, "training") = false;
  test::fieldOf<bool>(controller, "roundStart") = true;
  test::fieldOf<float>(controller, "timeBetweenWaves") = 0.01f;
  fixture.frames(1);
  EXPECT_EQ(controller.WaveIndex, 31);
  EXPECT_EQ(controller.energyCoins(), 1) << "worn once before it goes";
  EXPECT_FALSE(body);
}

} // namespace
} // namespace mw

namespace mw {
namespace {

TEST(TowerCellRules, VariantAndBonusTierDraws) {
  // Each pair of neighbours sits on the two sides of a limit: 20 is the last draw for index 0 and
  // 21 the first for index 1.
  const std::vector<std::pair<std::int32_t, std::size_t>> variants = {
      {0, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}, {60, 2}, {61, 3}, {85, 3}, {86, 4}, {100, 4}};
  for (const auto& [draw, index] : variants) {
    EXPECT_EQ(TileMapController::variantIndex(draw), index) << "draw " << draw;
  }
  const std::vector<std::pair<std::int32_t, std::size_t>> tiers = {{0, 2},  {19, 2}, {20, 3},
                                                                   {94, 3}, {95, 4}, {99, 4}};
  for (const auto& [draw, tier] : tiers) {
    EXPECT_EQ(TileMapController::bonusTierIndex(draw), tier) << "draw " << draw;
  }
  EXPECT_EQ(TileMapController::mergeTierIndex(68), 1u);
  EXPECT_EQ(TileMapController::mergeTierIndex(1240), 5u);
  // Inputs without a tier give no index rather than the nearest one.
  EXPECT_EQ(TileMapController::mergeTierIndex(2480), std::nullopt);
  EXPECT_EQ(TileMapController::mergeTierIndex(0), std::nullopt);
}

TEST(TowerCellRules, TowerTagsAreExactDecimal) {
  EXPECT_EQ(towerTagNumber("Tower1", 30), 1);
  EXPECT_EQ(towerTagNumber("Tower25", 30), 25);
  EXPECT_EQ(towerTagNumber("Tower30", 30), 30);
  // Rejected are numbers outside 1 to 30, a leading zero, a missing number, a wrong case, a sign
  // and any extra character.
  for (const char* tag : {"Tower31", "Tower0", "Tower05", "Tower", "tower5", "Tower5 ", "Tower-5",
                          "Towers5", "Tower1000000"}) {
    EXPECT_EQ(towerTagNumber(tag, 30), std::nullopt) << tag;
  }
}

// The real match scene, with towers stood on cells directly.
class BoardTest : public ::testing::Test {
protected:
  BoardTest() {
    registerGameAssets(fixture.world().resources());
    fixture.world().setSceneCatalog(scenes);
    fixture.world().loadSceneNow(kMatchScene);
    fixture.frames(1);
  }
  World& world() { return fixture.world(); }
  GameController& controller() {
    return *world().findWithTag("GameController")->getComponent<GameController>();
  }
  // The index is the position in the tag search, so tests that depend on distance rely on that
  // order.
  TileMapController& cell(const std::size_t index) {
    return *world().findAllWithTag("TowerCell")[index]->getComponent<TileMapController>();
  }
  // A tower of `tier` and `variant` on cell `index`, filed as a placement files it.
  ObjectRef stand(const std::size_t index, const int tier, const std::size_t variant) {
    TileMapController& c = cell(index);
    const ObjectRef made =
        world().instantiate((*controller().Tier[static_cast<std::size_t>(tier - 1)])[variant],
                            c.transform().position());
    // Slot and the flag are set together, so that the cell counts as occupied just as after a real
    // placement.
    c.Slot = made;
    test::fieldOf<bool>(c, "haveTower") = true;
    // Tag numbers start at 1 and the lists at 0: tier 2, variant 1 is number 7 and goes into
    // TowerTag[6].
    const auto number = towerTagNumber(made->tag(), 30);
    controller().TowerTag[static_cast<std::size_t>(*number - 1)]->push_back(made);
    return made;
  }
  void click(const std::string& name) {
    GameObject* const button = [&]() -> GameObject* {
      for (GameObject* o : world().liveObjects()) {
        if (o->name() == name) {
          return o;
        }
      }
      return nullptr;
    }();
    // A missing button ends only this helper, before the null pointer is used; the calling test
    // goes on.
    ASSERT_NE(button, nullptr) << name;
    button->getComponent<Button>()->click();
  }

  test::HeadlessFixture fixture;
  GameScenes scenes;
};

TEST_F(BoardTest, EveryTierFiveKindMergesIntoTheTopTier) {
  for (std::size_t variant = 0; variant < 5; ++variant) {
    stand(0, 5, variant);
    stand(3, 5, variant);
    fixture.frames(2);
    ASSERT_TRUE(cell(0).towerForMerge) << "variant " << variant;
    world().tap(cell(0).gameObject());
    click("Merge Button");
    const std::optional<std::int32_t> tag = towerTagNumber(cell(0).Slot->tag(), 30);
    ASSERT_TRUE(tag.has_value());
    // Numbers run five to a tier, so 26 is the first of tier 6.
    EXPECT_GE(*tag, 26) << "variant " << variant;
    EXPECT_TRUE(cell(0).isOccupied());
    world().destroy(cell(0).Slot);
    // The cells need frames to notice that their towers are gone before the next variant can stand
    // there.
    fixture.frames(3);
    ASSERT_FALSE(cell(0).isOccupied());
    ASSERT_FALSE(cell(3).isOccupied());
  }
}

TEST_F(BoardTest, ATopTierPairGetsTheMergeButtonButDoesNotMerge) {
  const ObjectRef first = stand(0, 6, 2);
  stand(3, 6, 2);
  fixture.frames(2);
  world().tap(cell(0).gameObject());
  ASSERT_TRUE(controller().towerMenu->activeSelf());
  // Read after the tap, so that only a sound from the button would change the count.
  const std::int32_t plays = controller().audioData->plays;
  click("Merge Button");
  EXPECT_EQ(cell(0).Slot, first);
  EXPECT_TRUE(controller().towerMenu->activeSelf()) << "the menu stays open";
  EXPECT_EQ(controller().audioData->plays, plays) << "not even a click";
}

TEST_F(BoardTest, APartnerGoesWithTheTowerThatFoundIt) {
  stand(0, 1, 4);
  stand(3, 1, 4);
  fixture.frames(2);
  ASSERT_TRUE(cell(0).towerForMerge);
  world().tap(cell(0).gameObject());
  click("Sell Button");
  // Checked before any frame runs: the sale itself must clear the partner, although that tower
  // still stands on cell 3.
  EXPECT_FALSE(cell(0).towerForMerge);
  fixture.frames(2);
  stand(0, 1, 0); // another kind, with no partner of its own
  fixture.frames(2);
  EXPECT_FALSE(cell(0).towerForMerge);
  EXPECT_FALSE(cell(0).canMerge->activeSelf());
  world().tap(cell(0).gameObject());
  EXPECT_TRUE(controller().towerMenu->activeSelf());
  for (GameObject* o : world().liveObjects()) {
    if (o->name() == "Merge Button") {
      EXPECT_FALSE(o->activeSelf()) << "the plain menu, not the merge menu";
    }
  }
}

TEST_F(BoardTest, PartnersAreTheNearestOtherTowerNeverOneOnTheSameSpot) {
  // Cells 0, 1 and 3 lie at (-7, 4), (-5.5, 4) and (-7, 5.5): cell 0 is 1.5 from both.
  const ObjectRef atZero = stand(0, 2, 1);
  const ObjectRef atOne = stand(1, 2, 1);
  stand(3, 2, 1);
  const ObjectRef twin =
      world().instantiate((*controller().Tier[1])[1], cell(0).transform().position());
  // Filed under the same tag as the others, at distance zero from cell 0's tower, so only the rule
  // about the same spot keeps it from winning.
  controller().TowerTag[6]->push_back(twin);
  fixture.frames(2);
  EXPECT_EQ(cell(0).towerForMerge, atOne) << "equal distances: the one filed earlier";
  // The twin is also 1.5 away from cell 1, but the tower on cell 0 was filed first; cell 3 is
  // farther, at about 2.1.
  EXPECT_EQ(cell(1).towerForMerge, atZero);
}

TEST_F(BoardTest, ARetaggedTowerLooksForItsPartnerUnderItsNewTag) {
  const ObjectRef moved = stand(0, 1, 4);
  stand(3, 1, 4);
  fixture.frames(2);
  ASSERT_TRUE(cell(0).towerForMerge);
  // Tagged as the second kind of tier 1, whose only other tower stands on cell 1.
  cell(0).towerForMerge = {};
  const ObjectRef partner = stand(1, 1, 0);
  const auto number = towerTagNumber(partner->tag(), 30);
  ASSERT_TRUE(number.has_value());
  moved->setTag(partner->tag());
  // The tower is still in the list of its old tag too, where the one on cell 3 is just as near, so
  // the result shows which list was searched.
  controller().TowerTag[static_cast<std::size_t>(*number - 1)]->push_back(moved);
  fixture.frames(1);
  EXPECT_EQ(cell(0).towerForMerge, partner);
}

TEST_F(BoardTest, TheBonusTowerComesFromTiersThreeToFive) {
  std::set<std::int32_t> tiers;
  // The rarest tier takes only draws 95 to 99, so many seeds are needed to meet all three.
  for (std::uint64_t seed = 1; seed <= 120; ++seed) {
    world().random().reseed(seed);
    controller().wantCreate = true;
    controller().canSetRandom = true;
    fixture.frames(1);
    const std::int32_t gold = controller().goldCoins();
    world().tap(cell(5).gameObject());
    ASSERT_TRUE(cell(5).Slot) << "seed " << seed;
    EXPECT_EQ(controller().goldCoins(), gold) << "free";
    // Integer division turns a tag number into its tier: 11 to 15 give 3, and 21 to 25 give 5.
    tiers.insert((*towerTagNumber(cell(5).Slot->tag(), 30) - 1) / 5 + 1);
    world().destroy(cell(5).Slot);
    fixture.frames(2);
  }
  EXPECT_EQ(tiers, (std::set<std::int32_t>{3, 4, 5}));
}

TEST_F(BoardTest, ACellSetAsideShowsNoBuildMarkers) {
  cell(2).WantUpgrade = true;
  test::fieldOf<std::int32_t>(controller(), "GoldCoins") = 500;
  controller().SetTower1();
  fixture.frames(1);
  EXPECT_FALSE(cell(2).canSet->activeSelf());
  EXPECT_FALSE(cell(2).canSetT1) << "its copies are not refreshed";
  // An ordinary cell does show its marker, which proves that build mode is on and that cell 2 was
  // skipped.
  EXPECT_TRUE(cell(1).canSet->activeSelf());
}

} // namespace
} // namespace mw
