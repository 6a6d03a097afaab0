#include "match_fixture.h"
#include "platform/transform.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using test::controllerOf;

class GeneratorTest : public ::testing::Test {
protected:
  void load() {
    fixture.load([this](World& w) { match = test::buildMiniMatch(w, {{50, 0}}); });
    fixture.frames(1);
  }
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
  for (const Case& c : {Case{3, {1, 0.5f, 0}}, Case{2, {0.5f, 0}}, Case{1, {0}}}) {
    load();
    Generator& generator = place(c.life);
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
  EXPECT_EQ(controller.Generators->size(), 2u);
}

TEST_F(GeneratorTest, TheExtraWaveRemovesTheGeneratorsFoundAtItsStart) {
  load();
  GameController& controller = controllerOf(match);
  Generator& generator = place(5);
  const ObjectRef body = generator.gameObject().ref();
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
