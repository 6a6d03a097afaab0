/*
 * Loads the menu and match scenes into a headless world and checks the content that the game code
 * relies on: a main camera, assigned references, enemy templates and a path for the enemies. Asset
 * registration and the scene catalogue come before loading, since a scene is looked up in the one
 * and built from the other. Two tests at the end need no loaded scene; they check which scene
 * numbers exist and which asset paths load.
 */
#include "engine/camera.h"
#include "engine/reflection.h"
#include "engine/transform.h"
#include "fixture.h"
#include "game/board/generator.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/waypoints_controller.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"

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
    // rfind with position 0 can match only at the start of the line, so this is a test for the
    // prefix that reports missing content.
    EXPECT_EQ(line.rfind("scene content:", 0), std::string::npos) << line;
  }
  EXPECT_EQ(world.currentScene(), GetParam());
  ASSERT_NE(world.mainCamera(), nullptr);
  EXPECT_TRUE(world.mainCamera()->orthographic);
}

INSTANTIATE_TEST_SUITE_P(MenuAndMatch, GameScenesTest,
                         ::testing::Values(kMainMenuScene, kMatchScene));

class MatchSceneTest : public ::testing::Test {
protected:
  MatchSceneTest() {
    registerGameAssets(fixture.world().resources());
    fixture.world().setSceneCatalog(scenes);
    // The scene is loaded and run for one frame here, so the tests start from a match whose
    // behaviours have had a frame to set themselves up.
    fixture.world().loadSceneNow(kMatchScene);
    fixture.frames(1);
  }
  GameObject& controllerObject() { return *fixture.world().findWithTag("GameController"); }

  test::HeadlessFixture fixture;
  GameScenes scenes;
};

TEST_F(MatchSceneTest, TheControllerHasEveryInterfaceReferenceItShows) {
  GameObject& owner = controllerObject();
  ASSERT_NE(owner.getComponent<WaveSpawner>(), nullptr);
  ASSERT_NE(owner.getComponent<AudioSource>(), nullptr);
  EXPECT_EQ(owner.getComponent<AudioSource>()->clip->name(), "Sounds/click");
  Reflection r;
  owner.getComponent<GameController>()->reflect(r);
  int references = 0;
  // A public field counts as a reference if it holds a component or an object. Fields of other
  // types leave ref null and are passed over, so numbers and texts are not reported as unassigned.
  for (const FieldInfo& field : r.fields()) {
    if (field.access != kPublic) {
      continue;
    }
    const ObjectRef* ref = nullptr;
    if (const auto* component = std::get_if<ComponentField>(&field.target)) {
      ref = component->object;
    } else if (const auto* object = std::get_if<ObjectRef*>(&field.target)) {
      ref = *object;
    }
    if (ref != nullptr) {
      ++references;
      EXPECT_TRUE(*ref) << field.name << " is unassigned";
    }
  }
  // Without a lower bound, the loop would pass even if reflect() listed no references.
  EXPECT_GE(references, 40) << "the interface is wired through these fields";
}

TEST_F(MatchSceneTest, TheSpawnerHasATemplatePerWaveKindAndBoss) {
  const WaveSpawner& spawner = *controllerObject().getComponent<WaveSpawner>();
  ASSERT_EQ(spawner.enemies->size(), 30u);
  for (const ObjectRef& wave : *spawner.enemies) {
    EXPECT_EQ(wave->tag(), "Enemy");
    EXPECT_NE(wave->getComponent<EnemyController>(), nullptr);
  }
  ASSERT_EQ(spawner.SuperEnemies->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Tags count from 1 and the list from 0: entry 0 is SuperEnemy1.
    EXPECT_EQ((*spawner.SuperEnemies)[i]->tag(), "SuperEnemy" + std::to_string(i + 1));
  }
  EXPECT_EQ(spawner.BossEnemy->tag(), "Extra");
  for (const ObjectRef& kind :
       {(*spawner.enemies)[0], (*spawner.SuperEnemies)[2], spawner.BossEnemy}) {
    const auto* enemy = kind->getComponent<EnemyController>();
    ASSERT_NE(enemy, nullptr) << kind->name();
    EXPECT_TRUE(enemy->enemySkin && enemy->healthBar && enemy->hpTextBar) << kind->name();
  }
}

TEST_F(MatchSceneTest, ThePathStartsAtTheSpawnPointAndStaysOnTheBoard) {
  World& world = fixture.world();
  const ObjectList& path = WaypointsController::waypoints(world);
  ASSERT_GE(path->size(), 8u);
  const Vec3 spawn =
      controllerObject().getComponent<WaveSpawner>()->spawnPos->transform().position();
  // Starting from the spawn point puts the first leg, from there to the first waypoint, under the
  // same test as the others.
  Vec3 previous = spawn;
  for (const ObjectRef& point : *path) {
    const Vec3 p = point->transform().position();
    EXPECT_LE(std::fabs(p.x), 12.6f) << point->name();
    EXPECT_LE(std::fabs(p.y), 10.4f) << point->name();
    // Exact equality is meant: a leg keeps x or y unchanged, so a waypoint a little out of line
    // fails.
    EXPECT_TRUE(p.x == previous.x || p.y == previous.y) << "legs run straight: " << point->name();
    previous = p;
  }
  EXPECT_LT(distance2d(spawn, (*path)[0]->transform().position()), 6) << "the road starts there";
}

TEST(GameScenes, ThereAreExactlyTheMenuAndTheMatch) {
  test::HeadlessFixture fixture;
  const GameScenes scenes;
  fixture.world().setSceneCatalog(scenes);
  EXPECT_TRUE(fixture.world().hasScene(0));
  EXPECT_TRUE(fixture.world().hasScene(1));
  // The scene numbers just outside the range, 2 and -1, must be refused.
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
  // Paths are case-sensitive, so s_tank does not find s_Tank.
  EXPECT_EQ(resources.load<AudioClip>("Sounds/s_tank"), nullptr);
  // The path exists, but as a mixer: loading it as another type gives null.
  EXPECT_EQ(resources.load<AudioClip>("Sounds/AudioMixer"), nullptr);
}

} // namespace
} // namespace mw
