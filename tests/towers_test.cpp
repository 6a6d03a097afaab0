/*
 * Checks towers and their projectiles by stepping a headless match frame by frame and reading the
 * state left behind. One fixture builds its own definitions and templates, so that range, delay
 * and damage are known exactly; the other runs the registered catalogue. A test calls load()
 * before anything else, because the match and templates that the helpers use exist only
 * afterwards. It then places towers, puts enemies into the spawner's list, from which towers take
 * their targets, and advances frames. Expected timings, such as thirty frames for half a second,
 * rest on sixty frames a second, the step used when frames() is given no other.
 */
#include "engine/render_components.h"
#include "engine/transform.h"
#include "game/balance/tower_catalog.h"
#include "game/towers/bullet.h"
#include "game/towers/tower.h"
#include "game/towers/tower_display.h"
#include "match_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace mw {
namespace {

using test::controllerOf;
using test::fieldOf;
using test::spawnerOf;

constexpr float kFrame = 1.0f / 60.0f;
// Hit points far beyond what a few hundred shots of 10 to 16 damage can remove, so a target does
// not die in the middle of a test about aiming or timing.
constexpr float kToughEnemy = 1e9f;

// Has to run before the scene is loaded, so that set-up can find its sounds. Tower set-up is
// expected to pick the group "Master/Shoots" from this mixer, and the clip names are the ones the
// shot sound test compares against.
void registerSounds(Resources& resources) {
  resources.add(std::make_unique<AudioMixer>(
      "Sounds/AudioMixer", std::vector<std::string>{"Master", "Master/Shoots", "Master/UI"}));
  for (const char* clip :
       {"Sounds/s_Tank", "Sounds/s_Turrel", "Sounds/s_BigGun", "Sounds/s_Laser", "Sounds/s_MG"}) {
    resources.add(std::make_unique<AudioClip>(clip));
  }
}

// Values for one test definition. Tests name just the fields they care about, as in {.range = 4,
// .delay = 0}, and the rest keep these defaults.
struct Stats {
  float range = 3;
  float delay = 0.5f;
  float minDamage = 10;
  float maxDamage = 15;
  std::string name = "Tank";
};

// Which parts a test tower's template leaves unassigned.
struct Missing {
  bool turret = false;
  bool firePoint = false;
  bool bullet = false;
  bool effect = false;
};

// Owns the headless world and the match in it. The sprites are members because the definitions
// point at them, so they have to outlive every use of a definition within a test.
class TowersTest : public ::testing::Test {
protected:
  // A match without a path, so that enemies stand where they are put, and without training,
  // so that no wave comes.
  void load(const std::vector<Vec2>& path = {}) {
    registerSounds(world().resources());
    fixture.load([this, path](World& w) { match = test::buildMiniMatch(w, path); });
    fixture.frames(1);
    fieldOf<bool>(controller(), "training") = false;
    // The projectile carries nothing but a Bullet. Towers copy it for each shot through their
    // template, and fire() copies it directly, so it has to exist before towerTemplate() is
    // called.
    projectile = world().createTemplate("projectile");
    projectile->addComponent<Bullet>();
  }
  World& world() { return fixture.world(); }
  GameController& controller() { return controllerOf(match); }

  // Registers a definition under a fresh name, counted up by definitions, so that one test can
  // define several towers without a clash. The resources take ownership, and the returned
  // reference points at the stored object. Level 3 and sell price 340 are fixed here and expected
  // again by the set-up test.
  const Tower& define(const Stats& stats) {
    auto definition = std::make_unique<Tower>("Test/Tower" + std::to_string(definitions++));
    definition->towerName = stats.name;
    definition->towerSprite_1 = &sprite;
    definition->towerSprite_2 = &base;
    definition->towerPreview = &preview;
    definition->attackRange = stats.range;
    definition->attackDelay = stats.delay;
    definition->towerLevel = 3;
    definition->MIN_towerDmg = stats.minDamage;
    definition->MAX_towerDmg = stats.maxDamage;
    definition->TowerSellCost = 340;
    return world().resources().add(std::move(definition));
  }

  // Builds the tree a tower needs: the turret and the base hang side by side under the tower,
  // while the fire point and the flash hang under the turret and so turn with it. A part marked
  // missing still exists as an object; just the reference to it stays empty.
  ObjectRef towerTemplate(const Tower& definition, const Missing& missing = {},
                          const bool beam = false) {
    const ObjectRef made = world().createTemplate("tower");
    auto& display = made->addComponent<TowerDisplay>();
    display.tower = &definition;
    const ObjectRef turret = world().createTemplate("turret", made);
    auto& turning = turret->addComponent<SpriteRenderer>();
    const ObjectRef fire = world().createTemplate("fire point", turret);
    // Half a unit along the turret's up axis, which is the axis that is aimed. For a tower at (1,
    // 1) turned to face right, the fire point therefore lies at (1.5, 1).
    fire->transform().setLocalPosition({0, 0.5f, 0});
    const ObjectRef flash = world().createTemplate("flash", turret);
    flash->setActive(false);
    const ObjectRef foot = world().createTemplate("base", made);
    display.NoRotatedPart = &foot->addComponent<SpriteRenderer>();
    display.RotatedPart = missing.turret ? nullptr : &turning;
    display.firePoint = missing.firePoint ? ObjectRef{} : fire;
    display.bulletTemplate = missing.bullet ? ObjectRef{} : projectile;
    display.ShootEffect = missing.effect ? ObjectRef{} : flash;
    if (beam) {
      made->addComponent<LineRenderer>();
    }
    return made;
  }

  // Set up with the next frame, as a tower placed on the board is.
  TowerDisplay& place(const ObjectRef original, const Vec3 at = {0, 0, 0}) {
    return *world().instantiate(original, at)->getComponent<TowerDisplay>();
  }
  TowerDisplay& place(const Stats& stats = {}, const Vec3 at = {0, 0, 0}) {
    return place(towerTemplate(define(stats)), at);
  }

  // An enemy where the spawner would list it; it stands still, as the match has no path.
  EnemyController& enemy(const Vec3 at, const float hitPoints = kToughEnemy) {
    const ObjectRef made = world().instantiate(match.enemyTemplates.at("Enemy"), at);
    auto& e = *made->getComponent<EnemyController>();
    e.enemyHp = hitPoints;
    spawnerOf(match).enemyList->push_back(made);
    return e;
  }

  static AudioSource& audioOf(const TowerDisplay& tower) {
    return *tower.gameObject().getComponent<AudioSource>();
  }
  // The audio source comes with set-up.
  static std::int32_t shots(const TowerDisplay& tower) {
    const auto* audio = tower.gameObject().getComponent<AudioSource>();
    return audio == nullptr ? 0 : audio->plays;
  }
  static ObjectRef targetOf(TowerDisplay& tower) { return fieldOf<ObjectRef>(tower, "target"); }
  static float countdownOf(TowerDisplay& tower) { return fieldOf<float>(tower, "attackCountdown"); }

  // Collects projectiles in flight. The template itself must not show up among the live objects,
  // or the test that expects exactly one projectile after one shot would count two.
  std::vector<Bullet*> bullets() {
    std::vector<Bullet*> found;
    for (GameObject* o : world().liveObjects()) {
      if (auto* b = o->getComponent<Bullet>()) {
        found.push_back(b);
      }
    }
    return found;
  }

  // Launches a projectile without a tower. Damage and target are set before the next frame runs,
  // so its first move already has both. The reference dies with the projectile; tests that wait
  // for a hit keep an ObjectRef as well.
  Bullet& fire(const Vec3 from, const ObjectRef at, const float amount, const Quat rotation = {}) {
    Bullet& b = *world().instantiate(projectile, from, rotation)->getComponent<Bullet>();
    b.amount = amount;
    b.Seek(at);
    return b;
  }

  test::HeadlessFixture fixture;
  test::MiniMatch match;
  ObjectRef projectile;
  Sprite sprite{"turret sprite", 128, 128};
  Sprite base{"base sprite", 128, 128};
  Sprite preview{"preview sprite", 128, 128};
  int definitions = 0;
};

TEST_F(TowersTest, SetUpCopiesTheDefinitionAndShowsItsSprites) {
  load();
  TowerDisplay& tower = place({.range = 2.75f, .delay = 0.3f, .name = "Laser"});
  // A wrong price written before set-up: reading 340 after the frame shows that set-up overwrites
  // the field from the definition.
  tower.TowerSellCost = 1;
  fixture.frames(1);
  EXPECT_EQ(tower.TowerSellCost, 340);
  EXPECT_EQ(tower.TowerLevel, 3);
  EXPECT_EQ(tower.attackRange, 2.75f);
  EXPECT_EQ(tower.attackDelay, 0.3f);
  EXPECT_EQ(tower._towerName, "Laser");
  EXPECT_EQ(tower.towerPreview.get(), &preview);
  EXPECT_EQ(tower.RotatedPart->sprite.get(), &sprite);
  EXPECT_EQ(tower.NoRotatedPart->sprite.get(), &base);
  const AudioSource& audio = audioOf(tower);
  ASSERT_TRUE(audio.group);
  EXPECT_EQ(audio.group->name(), "Master/Shoots");
  EXPECT_EQ(fieldOf<ObjectRef>(tower, "gc"), match.controllerObject);
  // Compares the list handles, not their contents. Sharing one list lets a tower see enemies that
  // are added after its own set-up.
  EXPECT_EQ(tower.enemyList, spawnerOf(match).enemyList) << "the spawner's own list, not a copy";
}

TEST_F(TowersTest, DamageTakesTheAttackBonusRoundedToEven) {
  load();
  struct Case {
    float minDamage, maxDamage, bonus, expectedMin, expectedMax;
  };
  // Halves go to the even neighbour: 15 with 10% is 16.5 and becomes 16, while 25 with 10% is 27.5
  // and becomes 28. With 30%, 15 gives 19.5 and so 20, and 25 gives 32.5 and so 32. Rounding
  // halves up would fail on the 16 and on the last 32.
  for (const Case& c : {Case{10, 15, 0, 10, 15}, Case{10, 15, 10, 11, 16}, Case{10, 15, 30, 13, 20},
                        Case{25, 25, 10, 28, 28}, Case{25, 25, 30, 32, 32}}) {
    // Set before the tower is placed, so that set-up itself has to apply the bonus without waiting
    // for the later refresh.
    controller().towerBonusAttack = c.bonus;
    TowerDisplay& tower = place({.minDamage = c.minDamage, .maxDamage = c.maxDamage});
    fixture.frames(1);
    EXPECT_EQ(tower.minDmg, c.expectedMin) << c.minDamage << " with " << c.bonus << "%";
    EXPECT_EQ(tower.maxDmg, c.expectedMax) << c.maxDamage << " with " << c.bonus << "%";
  }
}

TEST_F(TowersTest, EachTowerSetUpTakesTheNextAudioPriorityWrappingAtZero) {
  load();
  TowerDisplay& first = place();
  fixture.frames(1);
  EXPECT_EQ(audioOf(first).priority, 254) << "the controller starts at 255";

  struct Case {
    std::int32_t before, taken;
  };
  // The controller's counter is lowered first and the tower takes the new value, so 1 hands out 0.
  // From 0 it wraps to 255 instead of going negative. Counter and tower must agree, and towers
  // from earlier cases must not take another step.
  for (const Case& c : {Case{2, 1}, Case{1, 0}, Case{0, 255}, Case{255, 254}}) {
    controller().prioritySound = c.before;
    TowerDisplay& tower = place();
    fixture.frames(1);
    EXPECT_EQ(audioOf(tower).priority, c.taken) << c.before;
    EXPECT_EQ(controller().prioritySound, c.taken) << c.before;
  }
  EXPECT_EQ(audioOf(first).priority, 254) << "a tower keeps the priority it was given";
}

TEST_F(TowersTest, TheShotSoundFollowsTheVariantNameExactly) {
  load();
  struct Case {
    const char* name;
    const char* clip; // none: silent shots
    float volume;
  };
  // The last two names differ from "Tank" by case and by a trailing space. They must get no clip,
  // yet still the volume 0.1, which is also what an ordinary tank gets.
  for (const Case& c :
       {Case{"Tank", "Sounds/s_Tank", 0.1f}, Case{"Turrel", "Sounds/s_Turrel", 0.05f},
        Case{"BigGun", "Sounds/s_BigGun", 0.5f}, Case{"Laser", "Sounds/s_Laser", 0.1f},
        Case{"MG", "Sounds/s_MG", 0.05f}, Case{"tank", nullptr, 0.1f},
        Case{"Tank ", nullptr, 0.1f}}) {
    TowerDisplay& tower = place({.name = c.name});
    fixture.frames(1);
    const AudioSource& audio = audioOf(tower);
    if (c.clip == nullptr) {
      EXPECT_FALSE(audio.clip) << c.name;
    } else {
      ASSERT_TRUE(audio.clip) << c.name;
      EXPECT_EQ(audio.clip->name(), c.clip);
    }
    EXPECT_EQ(audio.volume, c.volume) << c.name;
    EXPECT_EQ(audio.pitch, 1) << c.name;
  }
}

TEST_F(TowersTest, ARaisedAttackBonusReachesTheTowerWithinASecondButNotWhilePaused) {
  load();
  TowerDisplay& tower = place({.maxDamage = 15});
  fixture.frames(20);
  controller().towerBonusAttack = 20;
  int waited = 0;
  // The damage starts at 15 and 20% more makes 18. The bonus changes twenty frames in, so a
  // refresh once a second should show about forty frames later. The limit of 120 ends the loop if
  // the refresh does not come.
  while (tower.maxDmg != 18 && waited < 120) {
    fixture.frames(1);
    ++waited;
  }
  EXPECT_EQ(tower.maxDmg, 18);
  EXPECT_GE(waited, 30) << "refreshed once a second, not every frame";
  EXPECT_LE(waited, 61);

  controller().SpeedGame = 0;
  fixture.frames(1); // the time scale takes effect from the next frame
  controller().towerBonusAttack = 50;
  // Ten seconds' worth of frames, many times the refresh interval, so a refresh driven by real
  // time would show up here.
  fixture.frames(600);
  EXPECT_EQ(tower.maxDmg, 18) << "no game time passes while paused";
  controller().SpeedGame = 1;
  // A little over a second of frames: one frame for the time scale to return and sixty for a full
  // interval. 15 with 50% is 22.5, which gives 22.
  fixture.frames(62);
  EXPECT_EQ(tower.maxDmg, 22) << "22.5 rounds to even";
}

TEST_F(TowersTest, TheSearchTakesTheNearestEnemyStrictlyInsideTheRange) {
  load();
  TowerDisplay& tower = place({.range = 3});
  // Distances from the tower at the origin are 2, 1.5 and 3. Were height counted, the second would
  // be about 5.2 away and out of range. The third sits exactly on the limit and does not qualify.
  EnemyController& far = enemy({2.0f, 0, 0});
  EnemyController& near = enemy({0, -1.5f, 5}); // height does not count
  enemy({-3.0f, 0, 0});
  fixture.frames(1);
  EXPECT_EQ(targetOf(tower), near.gameObject().ref());
  EXPECT_EQ(fieldOf<ObjectRef>(tower, "nearestEnemy"), near.gameObject().ref());
  EXPECT_NE(targetOf(tower), far.gameObject().ref());

  // At 0.5 this one is nearer than the current target at 1.5. The tower must still keep its
  // target, as a search is made just when it has none.
  enemy({0.5f, 0, 0});
  fixture.frames(5);
  EXPECT_EQ(targetOf(tower), near.gameObject().ref()) << "a closer newcomer does not win";
}

TEST_F(TowersTest, OfEnemiesAtTheSameDistanceTheEarlierListEntryWins) {
  load();
  for (const bool swapped : {false, true}) {
    TowerDisplay& tower = place({.range = 3});
    EnemyController& a = enemy({2, 0, 0});
    EnemyController& b = enemy({0, 2, 0});
    // Both enemies are 2 away, so list order alone decides. The second pass swaps the last two
    // entries, which puts b in front of a and has to change the outcome.
    ObjectList& list = spawnerOf(match).enemyList;
    if (swapped) {
      std::swap((*list)[list->size() - 1], (*list)[list->size() - 2]);
    }
    fixture.frames(1);
    EXPECT_EQ(targetOf(tower), (swapped ? b : a).gameObject().ref()) << swapped;
    // Empties the shared list, so the second pass starts with nothing but its own two enemies.
    list->clear();
  }
}

TEST_F(TowersTest, AnEnemyExactlyAtTheRangeIsNotTakenAndTheTowerNeitherTurnsNorFires) {
  load();
  TowerDisplay& tower = place({.range = 3});
  enemy({3, 0, 0});
  enemy({0, -3.01f, 0});
  fixture.frames(10);
  EXPECT_FALSE(targetOf(tower));
  EXPECT_EQ(shots(tower), 0);
  EXPECT_EQ(tower.RotatedPart->transform().rotation(), Quat{});
  // The countdown has not moved from its starting 0 in ten frames, so without a target it does not
  // run below zero either.
  EXPECT_EQ(countdownOf(tower), 0);
}

TEST_F(TowersTest, DestroyedEnemiesStillListedAreSkipped) {
  load();
  const ObjectRef gone = enemy({1, 0, 0}).gameObject().ref();
  const ObjectRef alive = enemy({2, 0, 0}).gameObject().ref();
  TowerDisplay& tower = place({.range = 3});
  fixture.frames(1);
  ASSERT_EQ(targetOf(tower), gone);
  world().destroy(gone);
  fixture.frames(1);
  ASSERT_FALSE(gone);
  // Whether the spawner has pruned its list yet depends on the order of updates; with the
  // spawner idle the destroyed entry stays in front.
  match.controllerObject->setActive(false);
  // The destroyed enemy is put back in front if it was already pruned, so the search is sure to
  // meet a dead entry before the living one.
  ObjectList& list = spawnerOf(match).enemyList;
  if (list->front() != gone) {
    list->insert(list->begin(), gone);
  }
  fixture.frames(1);
  EXPECT_EQ(targetOf(tower), alive);
}

TEST_F(TowersTest, ATargetIsKeptOutToTheRangeAndDroppedBeyondItBeforeTurningOrFiring) {
  load();
  TowerDisplay& tower = place({.range = 3, .delay = 0.5f});
  EnemyController& e = enemy({1, 0, 0});
  Transform& body = e.transform();
  fixture.frames(1);
  ASSERT_EQ(shots(tower), 1);

  body.setPosition({3, 0, 0});
  // The first shot fell in frame 1, so the second falls in frame 31. Forty more frames end at
  // frame 41, with two shots fired and the third not due before frame 61.
  fixture.frames(40);
  EXPECT_EQ(targetOf(tower), e.gameObject().ref()) << "exactly at the range stays the target";
  EXPECT_EQ(shots(tower), 2);

  fixture.frames(19); // the next shot is due in the coming frame
  // Frame 60 has passed and the countdown has run out. Moving the enemy to 3.01 now tests the
  // order within a frame: the range check must come before turning, firing and counting, so shots,
  // countdown and aim all stay as they were.
  const float countdown = countdownOf(tower);
  ASSERT_LE(countdown, 0);
  const Quat aim = tower.RotatedPart->transform().rotation();
  body.setPosition({0, 3.01f, 0});
  fixture.frames(1);
  EXPECT_FALSE(targetOf(tower));
  EXPECT_EQ(shots(tower), 2);
  EXPECT_EQ(countdownOf(tower), countdown);
  EXPECT_EQ(tower.RotatedPart->transform().rotation(), aim);

  body.setPosition({0, 2.99f, 0});
  fixture.frames(1);
  EXPECT_EQ(shots(tower), 3) << "back inside, it fires at once";
}

TEST_F(TowersTest, ADelayOfHalfASecondFiresEveryThirtyFramesAndTheCountdownWaitsWithoutTarget) {
  load();
  TowerDisplay& tower = place({.delay = 0.5f});
  EnemyController& first = enemy({1, 1, 0});
  std::vector<int> shotFrames;
  for (int frame = 1; frame <= 100; ++frame) {
    const std::int32_t before = shots(tower);
    fixture.frames(1);
    if (shots(tower) != before) {
      shotFrames.push_back(frame);
    }
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{1, 31, 61, 91}));

  // The target is lost ten frames after the last shot (it still counts in the frame it is
  // destroyed); a newcomer much later waits out only the rest of the countdown.
  world().destroy(first.gameObject().ref());
  fixture.frames(200);
  EXPECT_EQ(shots(tower), 4);
  enemy({-1, 0, 0});
  // Starts at 1 because the frame run just below already counts. The last shot was in frame 91 and
  // the countdown ran on through frame 101, ten of its thirty frames, which leaves twenty for the
  // newcomer.
  int waited = 1;
  fixture.frames(1);
  while (shots(tower) == 4 && waited < 100) {
    fixture.frames(1);
    ++waited;
  }
  EXPECT_EQ(waited, 30 - 10);
}

TEST_F(TowersTest, AShotSoundsShowsTheMuzzleEffectAndLeavesTheFirePointTowardTheTarget) {
  load();
  TowerDisplay& tower = place(towerTemplate(define({.range = 4}), {}, true), {1, 1, 0});
  EnemyController& e = enemy({4, 1, 0});
  ASSERT_FALSE(tower.ShootEffect->activeSelf());
  fixture.frames(1, 0.2f); // a factor of 8 x 0.2 counts as 1: turned fully at once
  ASSERT_EQ(shots(tower), 1);
  EXPECT_TRUE(tower.ShootEffect->activeSelf());
  const std::vector<Bullet*> fired = bullets();
  ASSERT_EQ(fired.size(), 1u);
  const Transform& fire = tower.firePoint->transform();
  // The projectile is still exactly at the fire point, so it does not move in the frame in which
  // it is fired. The exact comparison depends on that.
  EXPECT_EQ(fired[0]->transform().position(), fire.position());
  EXPECT_EQ(fired[0]->transform().rotation(), fire.rotation());
  EXPECT_EQ(fieldOf<ObjectRef>(*fired[0], "target"), e.gameObject().ref());
  const Vec3 up = tower.RotatedPart->transform().up();
  EXPECT_NEAR(up.x, 1, 1e-6f);
  EXPECT_NEAR(up.y, 0, 1e-6f);
  EXPECT_NEAR(fire.position().x, 1.5f, 1e-6f) << "the barrel turned before the shot left it";

  const auto* beam = tower.gameObject().getComponent<LineRenderer>();
  // The beam runs from the fire point as it stands after turning to the enemy's own position,
  // which is why both ends can be compared exactly.
  EXPECT_EQ(beam->start, fire.position());
  EXPECT_EQ(beam->end, e.transform().position());
}

TEST_F(TowersTest, TheTurretEasesTowardItsTarget) {
  load();
  TowerDisplay& tower = place({.range = 4});
  enemy({3, 0, 0});
  fixture.frames(1);
  const Vec3 first = tower.RotatedPart->transform().up();
  EXPECT_GT(first.x, 0.01f);
  EXPECT_GT(first.y, 0.5f) << "a sixtieth of a second turns it part of the way";
  // With the factor 8 a frame covers 8/60, about 0.13, of the turn, so after 120 more frames
  // hardly anything is left.
  fixture.frames(120);
  const Vec3 settled = tower.RotatedPart->transform().up();
  // Near the goal an error of 0.01 radians shifts y by 0.01 but x by just 0.00005, hence the wider
  // tolerance for y.
  EXPECT_NEAR(settled.x, 1, 1e-4f);
  EXPECT_NEAR(settled.y, 0, 1e-2f);
}

TEST_F(TowersTest, EveryProjectileCarriesADamageBetweenTheMinimumAndMaximum) {
  load();
  TowerDisplay& tower = place({.range = 4, .delay = 0, .minDamage = 11, .maxDamage = 16});
  // Three units beyond the fire point and straight ahead of the unturned turret. A projectile
  // covers a sixth of a unit per frame, so it flies for about eighteen frames and is seen before
  // it hits.
  enemy({0, 3.5f, 0});
  std::map<std::uint64_t, float> amounts;
  for (int frame = 0; frame < 300; ++frame) {
    fixture.frames(1);
    for (Bullet* b : bullets()) {
      // Keyed by serial number, so a projectile seen in many frames is counted once and 300
      // entries mean 300 separate shots.
      amounts.emplace(b->gameObject().serial(), b->amount);
    }
  }
  ASSERT_EQ(amounts.size(), 300u) << "a delay of 0 fires every frame";
  ASSERT_EQ(shots(tower), 300);
  float lowest = 100;
  float highest = 0;
  int fractional = 0;
  for (const auto& [serial, amount] : amounts) {
    lowest = std::min(lowest, amount);
    highest = std::max(highest, amount);
    fractional += amount != std::floor(amount) ? 1 : 0;
  }
  EXPECT_GE(lowest, 11);
  EXPECT_LE(highest, 16);
  // The outer 0.2 is 4% of the span from 11 to 16. For evenly spread draws, the chance that 300 of
  // them all miss it is about five in a million.
  EXPECT_LT(lowest, 11.2f);
  EXPECT_GT(highest, 15.8f);
  // Rules out damage drawn in whole numbers, which would stay within the limits as well.
  EXPECT_GT(fractional, 250);
}

TEST_F(TowersTest, AProjectileOneUnitAwayMovesFiveTimesAndHitsInItsSixthFrame) {
  load();
  EnemyController& e = enemy({1, 0, 0}, 100);
  const Quat tilted = quatFromEuler({0, 0, 30});
  Bullet& b = fire({0, 0, 0}, e.gameObject().ref(), 7.5f, tilted);
  // Tells when the projectile has been destroyed. The reference b must not be read once this turns
  // false.
  const ObjectRef shot = b.gameObject().ref();
  // Each frame moves it 1/6, so it stands at 5/6 after five frames, with the target untouched. The
  // sixth covers the rest, and 100 - 7.5 leaves 92.5.
  for (int frame = 1; frame <= 5; ++frame) {
    fixture.frames(1);
    ASSERT_TRUE(shot) << frame;
    EXPECT_NEAR(b.transform().position().x, frame / 6.0f, 1e-5f) << frame;
    EXPECT_EQ(b.transform().rotation(), tilted) << "the flight never turns it";
    EXPECT_EQ(e.hitPoints(), 100) << frame;
  }
  fixture.frames(1);
  EXPECT_FALSE(shot);
  EXPECT_EQ(e.hitPoints(), 92.5f);
}

TEST_F(TowersTest, AProjectileFollowsAMovingTarget) {
  load();
  EnemyController& e = enemy({3, 0, 0}, 100);
  Bullet& b = fire({0, 0, 0}, e.gameObject().ref(), 10);
  const ObjectRef shot = b.gameObject().ref();
  int frames = 0;
  while (shot && frames < 100) {
    // The target moves before the frame runs, so the projectile has to head for the new position,
    // and the expected direction is taken from there too. A target standing still 3 units away
    // would be hit in about eighteen frames.
    e.transform().translate({0, 0.05f, 0});
    const Vec3 before = b.transform().position();
    const Vec3 toward = normalized(e.transform().position() - before);
    fixture.frames(1);
    ++frames;
    if (shot) {
      const Vec3 moved = normalized(b.transform().position() - before);
      EXPECT_NEAR(moved.x, toward.x, 1e-4f) << frames;
      EXPECT_NEAR(moved.y, toward.y, 1e-4f) << frames;
    }
  }
  EXPECT_FALSE(shot);
  EXPECT_EQ(e.hitPoints(), 90);
  EXPECT_GT(frames, 18) << "it had to chase";
}

TEST_F(TowersTest, ProjectilesWhoseTargetIsGoneVanishWithoutDamage) {
  load();
  EnemyController& e = enemy({0, 0, 0}, 5);
  const ObjectRef target = e.gameObject().ref();
  // This projectile and the next start 0.1 from the target, less than one frame's flight of 1/6,
  // so both arrive in the same frame. Either one's 10 damage is enough for 5 hit points, yet the
  // kill may be counted just once.
  const ObjectRef killer = fire({0.1f, 0, 0}, target, 10).gameObject().ref();
  const ObjectRef sameFrame = fire({-0.1f, 0, 0}, target, 10).gameObject().ref();
  Bullet& late = fire({3, 0, 0}, target, 10);
  const ObjectRef lateRef = late.gameObject().ref();
  const std::int32_t killed = controller().totalMobsKilled;
  fixture.frames(1);
  EXPECT_FALSE(target);
  EXPECT_FALSE(killer);
  EXPECT_FALSE(sameFrame) << "it reached the dying enemy in the same frame and hit";
  EXPECT_EQ(controller().totalMobsKilled, killed + 1) << "the enemy pays out once";
  ASSERT_TRUE(lateRef);
  EXPECT_LT(late.transform().position().x, 3) << "its target still existed in that frame";
  fixture.frames(1);
  EXPECT_FALSE(lateRef);

  // A target without an EnemyController: the projectile still flies to it and disappears, and the
  // target is left alone.
  const ObjectRef post = world().create("not an enemy");
  const ObjectRef plain = fire({0.05f, 0, 0}, post, 10).gameObject().ref();
  fixture.frames(1);
  EXPECT_FALSE(plain);
  EXPECT_TRUE(post);
}

TEST_F(TowersTest, ProjectilesStandStillWhileTheGameIsPaused) {
  load();
  controller().SpeedGame = 0;
  // One frame has to pass before the projectile is made, or it would still move at the old speed.
  fixture.frames(1);
  EnemyController& e = enemy({2, 0, 0}, 100);
  Bullet& b = fire({0, 0, 0}, e.gameObject().ref(), 10);
  fixture.frames(300);
  EXPECT_EQ(b.transform().position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(e.hitPoints(), 100);
  controller().SpeedGame = 1;
  // Two units take about twelve frames. Twenty leave room for the frame in which the time scale
  // changes back.
  fixture.frames(20);
  EXPECT_EQ(e.hitPoints(), 90);
}

TEST_F(TowersTest, TappingATowerDestroysItWithoutPayment) {
  load();
  TowerDisplay& tower = place();
  fixture.frames(1);
  const ObjectRef body = tower.gameObject().ref();
  // The sell price copied into the tower is 340, so a sale would show in this figure.
  const std::int32_t gold = controller().goldCoins();
  world().tap(*body);
  fixture.frames(1);
  EXPECT_FALSE(body);
  EXPECT_EQ(controller().goldCoins(), gold);
}

TEST_F(TowersTest, AMissingPartStopsTheShotInsteadOfFiringWithout) {
  load();
  struct Case {
    const char* part;
    Missing missing;
  };
  for (const Case& c :
       {Case{"turret", {.turret = true}}, Case{"fire point", {.firePoint = true}},
        Case{"projectile", {.bullet = true}}, Case{"muzzle effect", {.effect = true}}}) {
    TowerDisplay& tower = place(towerTemplate(define({}), c.missing));
    enemy({1, 0, 0});
    // A projectile fired in the first frame would still be in flight after five, as the enemy is
    // about six moves from the fire point. An empty result therefore means that none was fired,
    // not that it has already hit.
    fixture.frames(5);
    EXPECT_TRUE(bullets().empty()) << c.part;
    EXPECT_LE(countdownOf(tower), 0) << c.part << ": no shot, so the countdown never started";
    // The tower is removed and the list emptied, so the next case cannot be disturbed by this
    // one's tower or enemy.
    world().destroy(tower.gameObject().ref());
    spawnerOf(match).enemyList->clear();
    fixture.frames(1);
  }
}

// The catalogue as the match uses it: definitions registered, templates built by scene content.
class TowerCatalogTest : public ::testing::Test {
protected:
  // The order matters: a kind's index here is also its column in the template rows and part of its
  // tag number.
  static constexpr std::array<const char*, kTowerVariants> kKinds = {"Tank", "Turrel", "BigGun",
                                                                     "Laser", "MG"};
  static constexpr std::array<std::int32_t, kTowerTiers> kSellPrices = {68,  204,  340,
                                                                        620, 1240, 2480};

  // Every call makes a new world, so a test may load once per kind. The definitions are registered
  // before the scene is built, because the templates refer to them.
  void load(const std::vector<Vec2>& path = {}) {
    fixture = std::make_unique<test::HeadlessFixture>();
    registerSounds(world().resources());
    registerTowerDefinitions(world().resources());
    fixture->load([this, path](World& w) {
      match = test::buildMiniMatch(w, path);
      SceneWriter scene(w);
      templates = buildTowerTemplates(scene);
    });
    fixture->frames(1);
    fieldOf<bool>(controllerOf(match), "training") = false;
  }
  World& world() { return fixture->world(); }
  static TowerDisplay& displayOf(const ObjectRef o) { return *o->getComponent<TowerDisplay>(); }

  std::unique_ptr<test::HeadlessFixture> fixture;
  test::MiniMatch match;
  TowerTemplates templates;
};

TEST_F(TowerCatalogTest, DefinitionsNameTheirKindTierAndSellPrice) {
  load();
  for (int tier = 1; tier <= kTowerTiers; ++tier) {
    for (int v = 0; v < kTowerVariants; ++v) {
      const std::string name = "Towers/" + std::string(kKinds[v]) + std::to_string(tier);
      const Tower* t = world().resources().load<Tower>(name);
      ASSERT_NE(t, nullptr) << name;
      EXPECT_EQ(t->towerName, kKinds[v]) << name;
      EXPECT_EQ(t->towerLevel, tier) << name;
      EXPECT_EQ(t->TowerSellCost, kSellPrices[static_cast<std::size_t>(tier - 1)]) << name;
      EXPECT_TRUE(t->towerPreview && t->towerSprite_1 && t->towerSprite_2) << name;
      EXPECT_GT(t->attackRange, 0) << name;
      EXPECT_GT(t->attackDelay, 0) << name;
      EXPECT_LE(t->MIN_towerDmg, t->MAX_towerDmg) << name;
      // Tier 1 has nothing below it to compare with. The tolerances leave room for rounded
      // figures, but the delay must match exactly.
      if (tier > 1) {
        const Tower& lower = *world().resources().load<Tower>("Towers/" + std::string(kKinds[v]) +
                                                              std::to_string(tier - 1));
        // About 2.6 times the damage per shot and 8% more reach per tier, at the same rate.
        EXPECT_NEAR(t->MIN_towerDmg / lower.MIN_towerDmg, 2.6f, 0.05f) << name;
        EXPECT_NEAR(t->MAX_towerDmg / lower.MAX_towerDmg, 2.6f, 0.05f) << name;
        EXPECT_NEAR(t->attackRange / lower.attackRange, 1.08f, 0.01f) << name;
        EXPECT_EQ(t->attackDelay, lower.attackDelay) << name;
      }
    }
  }
}

TEST_F(TowerCatalogTest, TemplatesCarryTheirTierTagAndEveryReference) {
  load();
  for (const std::string& line : world().log().drain()) {
    // rfind() from position 0 matches at the very start only, so this fails for lines that begin
    // with the prefix and passes for those that merely contain it.
    EXPECT_EQ(line.rfind("scene content:", 0), std::string::npos) << line;
  }
  std::set<std::string> tags;
  ASSERT_TRUE(templates.projectile);
  EXPECT_NE(templates.projectile->getComponent<Bullet>(), nullptr);
  for (int tier = 1; tier <= kTowerTiers; ++tier) {
    const std::vector<ObjectRef>& row = templates.tiers[static_cast<std::size_t>(tier - 1)];
    ASSERT_EQ(row.size(), static_cast<std::size_t>(kTowerVariants));
    for (int v = 0; v < kTowerVariants; ++v) {
      const ObjectRef t = row[static_cast<std::size_t>(v)];
      ASSERT_TRUE(t);
      EXPECT_TRUE(t->isTemplate());
      const std::string tag = t->tag();
      // Tags count through the kinds within a tier: the first kind of tier 2 is 5 x 1 + 0 + 1 = 6,
      // and the last of tier 6 is 5 x 5 + 4 + 1 = 30.
      EXPECT_EQ(tag, "Tower" + std::to_string(5 * (tier - 1) + v + 1));
      tags.insert(tag);
      TowerDisplay& d = displayOf(t);
      ASSERT_TRUE(d.tower) << tag;
      EXPECT_EQ(d.tower->towerName, kKinds[v]) << tag;
      EXPECT_EQ(d.tower->towerLevel, tier) << tag;
      ASSERT_TRUE(d.RotatedPart) << tag;
      ASSERT_TRUE(d.NoRotatedPart) << tag;
      // If both were one object, the base would turn along with the barrel.
      EXPECT_NE(d.RotatedPart.object, d.NoRotatedPart.object) << tag;
      ASSERT_TRUE(d.firePoint) << tag;
      EXPECT_EQ(d.firePoint->parent(), d.RotatedPart.object) << tag << ": turns with the barrel";
      EXPECT_GT(d.firePoint->transform().localPosition().y, 0) << tag;
      EXPECT_EQ(d.bulletTemplate, templates.projectile) << tag;
      ASSERT_TRUE(d.ShootEffect) << tag;
      EXPECT_FALSE(d.ShootEffect->activeSelf()) << tag;
      EXPECT_EQ(t->getComponent<LineRenderer>() != nullptr, std::string(kKinds[v]) == "Laser")
          << tag;
      EXPECT_EQ(t->getComponent<TapArea>(), nullptr) << tag << ": taps go to the board cell";
      for (const ObjectRef& child : t->children()) {
        EXPECT_EQ(child->getComponent<TapArea>(), nullptr) << tag;
      }
    }
  }
  EXPECT_EQ(tags.size(), 30u);
}

TEST_F(TowerCatalogTest, ATierOneTowerKillsAWaveOneEnemyCrossingItsRange) {
  for (int v = 0; v < kTowerVariants; ++v) {
    load({{20, 0}});
    const ObjectRef tower =
        world().instantiate(templates.tiers[0][static_cast<std::size_t>(v)], {0, 0, 0});
    const ObjectRef walker = world().instantiate(match.enemyTemplates.at("Enemy"), {-10, 0, 0});
    walker->getComponent<EnemyController>()->enemyHp = 180;
    spawnerOf(match).enemyList->push_back(walker);
    const float range = displayOf(tower).tower->attackRange;
    float lastX = -10;
    for (int frame = 0; frame < 60 * 20 && walker; ++frame) {
      // Read before the frame, because the walker may be gone after it. The two checks below use
      // this last position to tie the death to the stretch between -range and range, so a walker
      // that merely disappeared elsewhere would not pass.
      lastX = walker->transform().position().x;
      fixture->frames(1);
    }
    EXPECT_FALSE(walker) << kKinds[v];
    EXPECT_LT(lastX, range) << kKinds[v] << ": killed before it walked out of range";
    EXPECT_GT(lastX, -range) << kKinds[v];
  }
}

} // namespace
} // namespace mw
