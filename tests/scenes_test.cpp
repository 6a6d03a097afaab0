#include "fixture.h"
#include "platform/camera.h"
#include "scenes/game_scenes.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

class GameScenesTest : public ::testing::TestWithParam<int> {
protected:
  GameScenesTest() {
    registerGameAssets(fixture.world().resources());
    fixture.world().setSceneCatalog(scenes);
  }

  test::HeadlessFixture fixture;
  GameScenes scenes;
};

TEST_P(GameScenesTest, LoadsWithEveryContentFieldAssignedAndAMainCamera) {
  World& world = fixture.world();
  ASSERT_TRUE(world.loadSceneNow(GetParam()));
  fixture.frames(2);

  for (const std::string& line : world.log().drain()) {
    EXPECT_EQ(line.rfind("scene content:", 0), std::string::npos) << line;
  }
  EXPECT_EQ(world.currentScene(), GetParam());
  ASSERT_NE(world.mainCamera(), nullptr);
  EXPECT_TRUE(world.mainCamera()->orthographic);
}

INSTANTIATE_TEST_SUITE_P(MenuAndMatch, GameScenesTest,
                         ::testing::Values(kMainMenuScene, kMatchScene));

TEST(GameScenes, ThereAreExactlyTheMenuAndTheMatch) {
  test::HeadlessFixture fixture;
  const GameScenes scenes;
  fixture.world().setSceneCatalog(scenes);
  EXPECT_TRUE(fixture.world().hasScene(0));
  EXPECT_TRUE(fixture.world().hasScene(1));
  EXPECT_FALSE(fixture.world().hasScene(2));
  EXPECT_FALSE(fixture.world().hasScene(-1));
}

TEST(GameAssets, TheShotMixerGroupAndEveryTowerSoundAreLoadableByPath) {
  Resources resources;
  registerGameAssets(resources);
  const auto* mixer = resources.load<AudioMixer>("Sounds/AudioMixer");
  ASSERT_NE(mixer, nullptr);
  EXPECT_FALSE(mixer->findMatchingGroups("Shoots").empty());
  for (const char* clip :
       {"Sounds/s_Tank", "Sounds/s_Turrel", "Sounds/s_BigGun", "Sounds/s_Laser", "Sounds/s_MG"}) {
    EXPECT_NE(resources.load<AudioClip>(clip), nullptr) << clip;
  }
  EXPECT_EQ(resources.load<AudioClip>("Sounds/s_tank"), nullptr);
  EXPECT_EQ(resources.load<AudioClip>("Sounds/AudioMixer"), nullptr);
}

} // namespace
} // namespace mw
