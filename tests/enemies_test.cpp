/*
 * Drives enemies and their spawner through a small match built in code, and reads back hit points,
 * rewards, positions and the list of spawned enemies. A test loads a match with its own path, then
 * either makes an enemy through the fixture or lets the spawner make one, and runs frames to see
 * the result. Controller, spawner and templates are reached through one match record that each
 * load through the fixture's helper fills anew. Rewards are compared as differences, since one
 * match may see several kills.
 */
#include "engine/number_format.h"
#include "engine/transform.h"
#include "match_fixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace mw {
namespace {

using test::controllerOf;
using test::fieldOf;
using test::spawnerOf;

class EnemiesTest : public ::testing::Test {
protected:
  void load(std::vector<Vec2> path, const Vec3 spawn = {0, 0, 0}) {
    fixture.load([this, path, spawn](World& w) { match = test::buildMiniMatch(w, path, spawn); });
    fixture.frames(1); // the controller's start-up
  }
  World& world() { return fixture.world(); }
  // The spawner alone, without the round clock telling it what to do.
  WaveSpawner& spawnerWithoutRounds() {
    fieldOf<bool>(controller(), "training") = false;
    return spawnerOf(match);
  }
  GameController& controller() { return controllerOf(match); }

  // An enemy of `tag` at `at`, as the spawner makes it: maximum hit points set before start-up.
  EnemyController& enemy(const std::string& tag, const Vec3 at = {0, 0, 0},
                         const float maxHp = 100) {
    const ObjectRef made = world().instantiate(match.enemyTemplates.at(tag), at);
    auto& e = *made->getComponent<EnemyController>();
    // Making the copy already awakes it, but its start waits for the next frame, so the value has
    // to be written in between. The frame of length zero then runs start-up without moving the
    // enemy.
    e.enemyHp = maxHp;
    fixture.frames(1, 0.0f); // start-up, no time
    return e;
  }
  std::string hpText(EnemyController& e) { return e.hpTextBar->text; }

  test::HeadlessFixture fixture;
  test::MiniMatch match;
};

TEST_F(EnemiesTest, ThePathIsTheChildrenInOrderWithoutGrandchildren) {
  fixture.load([](World& w) {
    const ObjectRef path = w.create("path");
    for (const char* name : {"A", "B", "C"}) {
      w.create(name, path);
    }
    w.create("below B", path->transform().child(1));
    path->addComponent<WaypointsController>();
  });
  const ObjectList& points = WaypointsController::waypoints(world());
  ASSERT_EQ(points->size(), 3u);
  EXPECT_EQ((*points)[0]->name(), "A");
  EXPECT_EQ((*points)[1]->name(), "B");
  EXPECT_EQ((*points)[2]->name(), "C");

  const ObjectRef second = world().create("second path");
  world().create("Z", second);
  second->addComponent<WaypointsController>();
  // No frame has run since the second controller was added, so adding it is enough to replace the
  // list. That is why its child is created first.
  ASSERT_EQ(WaypointsController::waypoints(world())->size(), 1u) << "the last path made wins";
  EXPECT_EQ((*WaypointsController::waypoints(world()))[0]->name(), "Z");
}

TEST_F(EnemiesTest, StartUpByTag) {
  load({{5, 0}, {5, 5}});
  struct Case {
    const char* tag;
    float spawnerHp;
    float expected;
  };
  // The super enemies are given 7 and must replace it with fixed hit points of their own; Enemy
  // and Extra keep the spawner's value, even a fractional one.
  for (const Case& c :
       {Case{"Enemy", 189, 189}, Case{"SuperEnemy1", 7, 5000}, Case{"SuperEnemy2", 7, 20000},
        Case{"SuperEnemy3", 7, 80000}, Case{"Extra", 35000.5f, 35000.5f}}) {
    EnemyController& e = enemy(c.tag, {0, 0, 0}, c.spawnerHp);
    EXPECT_EQ(e.hitPoints(), c.expected) << c.tag;
    EXPECT_EQ(e.enemyHp, c.expected) << c.tag;
    EXPECT_EQ(e.transform().localScale(), (Vec3{0.2f, 0.2f, 1})) << c.tag;
    EXPECT_EQ(fieldOf<ObjectRef>(e, "target")->name(), "point 0") << c.tag;
  }
  EXPECT_EQ(hpText(enemy("Enemy", {}, 189)), "189");
}

TEST_F(EnemiesTest, HitsLowerTheBarAndTheRoundedLabel) {
  load({{50, 0}});
  EnemyController& e = enemy("Enemy");
  // 100 - 30 - 30.5 leaves 39.5, which a float holds exactly, so hit points can be compared
  // without tolerance.
  e.TakeDmg(30);
  e.TakeDmg(30.5f);
  EXPECT_EQ(e.hitPoints(), 39.5f);
  EXPECT_EQ(hpText(e), "40") << "ties go to the even neighbour";
  EXPECT_FLOAT_EQ(e.healthBar->fillAmount(), 0.395f);
  e.TakeDmg(0.5f);
  EXPECT_EQ(hpText(e), "39");
  EXPECT_FALSE(e.isDying());
  e.TakeDmg(39);
  EXPECT_TRUE(e.isDying()) << "exactly zero kills";
  EXPECT_EQ(e.healthBar->fillAmount(), 0);
}

TEST_F(EnemiesTest, AnEnemyPaysForItsDeathOnceHoweverManyHitsLandThatFrame) {
  load({{50, 0}});
  controller().WaveIndex = 3;
  EnemyController& regular = enemy("Enemy", {}, 10);
  EnemyController& special = enemy("SuperEnemy1");
  const std::int32_t gold = controller().goldCoins();
  const std::int32_t mana = controller().manaCoins();
  // The regular enemy has 10 hit points and dies on the first hit; the second takes it from -10 to
  // -30 and must pay nothing. The special one starts with 5000, so the second 3000 kills it and
  // the third must pay nothing.
  regular.TakeDmg(20);
  regular.TakeDmg(20);
  special.TakeDmg(3000);
  special.TakeDmg(3000);
  special.TakeDmg(3000);
  EXPECT_EQ(controller().goldCoins() - gold, 2 * 2) << "wave 3 pays 2 per kill";
  EXPECT_EQ(controller().manaCoins() - mana, 200);
  EXPECT_EQ(controller().currentScore(), 8);
  EXPECT_EQ(controller().totalMobsKilled, 2);
  EXPECT_EQ(hpText(regular), "-30") << "later hits still show";
  // Taken while the enemy still exists: once the frame has removed it, the component must not be
  // touched, but an ObjectRef can still be tested for absence.
  const ObjectRef body = regular.gameObject().ref();
  fixture.frames(1);
  EXPECT_FALSE(body) << "gone at the end of the frame";
}

TEST_F(EnemiesTest, KillRewardsByKind) {
  load({{50, 0}});
  struct Case {
    const char* tag;
    std::int32_t mana;
    std::int32_t extra;
  };
  for (const Case& c :
       {Case{"Enemy", 0, 0}, Case{"SuperEnemy1", 200, 0}, Case{"SuperEnemy2", 400, 0},
        Case{"SuperEnemy3", 800, 0}, Case{"Extra", 0, 1}}) {
    EnemyController& e = enemy(c.tag);
    const std::int32_t mana = controller().manaCoins();
    const std::int32_t extra = controller()._extraScore;
    // More than the 80000 of the strongest kind, so a single hit kills in every row.
    e.TakeDmg(1e6f);
    EXPECT_EQ(controller().manaCoins() - mana, c.mana) << c.tag;
    EXPECT_EQ(controller()._extraScore - extra, c.extra) << c.tag;
  }
  EXPECT_EQ(controller().totalMobsKilled, 5);
}

TEST_F(EnemiesTest, ReachingTheEndCostsHitPointsByKind) {
  struct Case {
    const char* tag;
    std::int32_t damage;
  };
  for (const Case& c : {Case{"Enemy", 1}, Case{"SuperEnemy2", 5}, Case{"Extra", 0}}) {
    load({{0.3f, 0}}); // one point: reaching it is reaching the end
    EnemyController& e = enemy(c.tag);
    const ObjectRef body = e.gameObject().ref();
    // A regular enemy walks 0.03 per frame and needs about ten frames for this path.
    fixture.frames(30);
    EXPECT_EQ(30 - controller().playerHitPoints(), c.damage) << c.tag;
    EXPECT_FALSE(body) << c.tag;
  }
}

// Only a script can set it so; the index counts up point by point until it is on the path.
TEST_F(EnemiesTest, AnIndexSetBelowTheFirstPointCountsUpAndTheEnemyStillWalksThePath) {
  for (const std::int32_t start : {-1, -3, std::numeric_limits<std::int32_t>::min() + 1}) {
    load({{0.3f, 0}, {0.3f, 0.3f}});
    EnemyController& e = enemy("Enemy");
    const ObjectRef body = e.gameObject().ref();
    fieldOf<std::int32_t>(e, "wavepointIndex") = start;
    // -1 and -3 get time to climb to the first point and walk both; the extreme start gets its
    // frames in the branch below.
    fixture.frames(start < -3 ? 0 : 200);
    if (start < -3) {
      // Too far below to walk up: a frame still reads nothing outside the path.
      fixture.frames(20);
      EXPECT_TRUE(body);
      EXPECT_LT(fieldOf<std::int32_t>(e, "wavepointIndex"), 0);
      continue;
    }
    EXPECT_FALSE(body) << start;
    EXPECT_EQ(controller().playerHitPoints(), 29) << start;
  }
}

TEST_F(EnemiesTest, AKillOnTheLastStepBothHurtsAndPays) {
  load({{0.08f, 0}});
  EnemyController& e = enemy("Enemy");
  e.TakeDmg(1000); // destroyed at the end of the frame in which it also arrives
  // One step of 0.03 leaves 0.05 to the only point, which already counts as arrival. The kill
  // takes effect at the end of the frame, so the enemy still walks in it.
  fixture.frames(1);
  EXPECT_EQ(controller().playerHitPoints(), 29);
  EXPECT_EQ(controller().totalMobsKilled, 1);
}

TEST_F(EnemiesTest, WalkingSnapsToHundredthsEveryFrame) {
  load({{10, 0}});
  EnemyController& e = enemy("Enemy");
  for (int i = 1; i <= 5; ++i) {
    fixture.frames(1);
    EXPECT_EQ(e.transform().position().x, snapTwoDecimals(0.03f * static_cast<float>(i)));
  }
  // Nearly level: the y part of each step is under half a hundredth, so only x moves.
  load({{10, 0.1f}});
  EnemyController& level = enemy("Enemy");
  fixture.frames(20);
  // The y share of a step is about 0.0003 and is rounded away in each frame, so it can't add up,
  // while x makes 20 steps of 0.03.
  EXPECT_EQ(level.transform().position().y, 0);
  EXPECT_EQ(level.transform().position().x, 0.6f);
}

TEST_F(EnemiesTest, AStepLongerThanTheArrivalWindowCanOvershootForever) {
  load({{1, 0}, {1, 5}});
  EnemyController& e = enemy("Enemy");
  fixture.frames(60, 0.1f); // 0.18 per step: 0.9, then 1.08, 0.9, 1.08 ...
  // The point is 0.1 away from 0.9 and 0.08 away from 1.08. Both distances lie outside the arrival
  // window, so the index stays at the first point.
  EXPECT_EQ(fieldOf<std::int32_t>(e, "wavepointIndex"), 0);
  const float x = e.transform().position().x;
  EXPECT_TRUE(x == 0.9f || x == 1.08f) << x;
}

TEST_F(EnemiesTest, TheSkinFacesTheWalkingDirection) {
  struct Case {
    const char* name;
    Vec2 turn;
    bool facesLeft;
  };
  // Each enemy walks up 0.5 first, then turns toward `turn`.
  for (const Case& c : {Case{"left", {-2, 0.5f}, true}, Case{"up", {0, 3}, false},
                        Case{"right", {2, 0.5f}, false}}) {
    load({{0, 0.5f}, c.turn, {9, 9}});
    EnemyController& e = enemy("Enemy");
    while (fieldOf<std::int32_t>(e, "wavepointIndex") == 0) {
      fixture.frames(1);
    }
    const Vec3 own = e.transform().localScale();
    ASSERT_LT(own.x, 1) << "still growing, so the skin must copy the current scale";
    // Facing left is a negative x scale on the skin. Its size has to equal the enemy's own scale
    // of that moment, which is still on its way up from 0.2.
    const Vec3 expected{c.facesLeft ? -own.x : own.x, own.y, own.z};
    EXPECT_EQ(e.enemySkin->transform().localScale(), expected) << c.name;
  }
}

TEST_F(EnemiesTest, TheSpawnerRoundsHealthForEnemiesButKeepsItForBosses) {
  load({{50, 0}});
  WaveSpawner& spawner = spawnerWithoutRounds();
  spawner.WaveID = 1;
  spawner.WaweSpawnBool = true;
  // Both values are ties and go to the even neighbour, one down and one up. extraHP must hold the
  // unrounded health, because it is the value bosses grow from.
  for (const auto& [health, expected] : {std::pair{182.5f, 182.0f}, std::pair{183.5f, 184.0f}}) {
    spawner.enemyHealth = health;
    const std::int32_t before = spawner.currentEnemy;
    while (spawner.currentEnemy == before) {
      fixture.frames(1);
    }
    const ObjectRef newest = spawner.enemyList->back();
    EXPECT_EQ(newest->getComponent<EnemyController>()->enemyHp, expected);
    EXPECT_EQ(fieldOf<float>(spawner, "extraHP"), health);
  }
}

TEST_F(EnemiesTest, BossesGrowByFivePercentRoundedEach) {
  load({{50, 0}});
  WaveSpawner& spawner = spawnerWithoutRounds();
  fieldOf<float>(spawner, "extraHP") = 180;
  spawner.WaveID = 31;
  spawner.WaweSpawnBool = true;
  std::vector<float> hitPoints;
  while (hitPoints.size() < 6) {
    const std::int32_t before = spawner.currentEnemy;
    fixture.frames(1);
    if (spawner.currentEnemy != before) {
      hitPoints.push_back(spawner.enemyList->back()->getComponent<EnemyController>()->enemyHp);
    }
  }
  // Each boss grows from the rounded hit points of the one before: 180 gives 189, then 198.45
  // becomes 198, 207.9 becomes 208 and 218.4 becomes 218. Without rounding in between, the fourth
  // would be 218.79 and show as 219.
  EXPECT_EQ(hitPoints, (std::vector<float>{189, 198, 208, 218, 229, 240}));
}

TEST_F(EnemiesTest, NoRegularEnemyWhenTheCountIsReached) {
  load({{50, 0}});
  WaveSpawner& spawner = spawnerWithoutRounds();
  spawner.WaveID = 2;
  spawner.WaweSpawnBool = true;
  spawner.CountOfEnemy = 0;
  // currentEnemy is still 0 and so already equals the count, which must stop the wave before its
  // first enemy.
  fixture.frames(300);
  EXPECT_TRUE(spawner.enemyList->empty());
}

TEST_F(EnemiesTest, SpecialEnemiesComeWithoutARoundAndJoinTheList) {
  load({{50, 0}});
  WaveSpawner& spawner = spawnerWithoutRounds();
  spawner.SpawnSuperEnemy2();
  // Needed for start-up, which sets the 20000 hit points checked below. currentEnemy stays at 0,
  // as this call doesn't count toward the wave.
  fixture.frames(1);
  ASSERT_EQ(spawner.enemyList->size(), 1u);
  EXPECT_EQ(spawner.enemyList->front()->tag(), "SuperEnemy2");
  EXPECT_EQ(spawner.currentEnemy, 0);
  EXPECT_EQ(spawner.enemyList->front()->getComponent<EnemyController>()->hitPoints(), 20000);
}

TEST_F(EnemiesTest, TheListLosesAdjacentDestroyedEnemiesInOnePass) {
  load({{50, 0}});
  WaveSpawner& spawner = spawnerWithoutRounds();
  for (int i = 0; i < 4; ++i) {
    spawner.SpawnSuperEnemy1();
  }
  // A copy, because the spawner shortens its own list below. Entries 1 and 2 are neighbours on
  // purpose: a loop that erased one and then stepped on would skip the other.
  const std::vector<ObjectRef> all = *spawner.enemyList;
  world().destroy(all[1]);
  world().destroy(all[2]);
  fixture.frames(1); // destroyed at the end of this frame
  fixture.frames(1);
  EXPECT_EQ(*spawner.enemyList, (std::vector<ObjectRef>{all[0], all[3]}));
}

} // namespace
} // namespace mw
