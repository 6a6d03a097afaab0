#include "engine/animation.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "fixture.h"
#include "game/ui/empty_behaviours.h"
#include "game/ui/event_anim.h"
#include "game/ui/set_false_vision.h"
#include "game/ui/show_fps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw {
namespace {

constexpr float kSixtyFps = 1.0f / 60.0f;

class ShowFpsTest : public ::testing::Test {
protected:
  // A label with the counter beside it, the smoothed frame time as the scene sets it.
  void load(const float sceneDeltaTime, const bool withLabel = true) {
    fixture.load([this, sceneDeltaTime, withLabel](World& w) {
      const ObjectRef owner = w.create("fps");
      auto& counter = owner->addComponent<showFPS>();
      counter.deltaTime = sceneDeltaTime;
      if (withLabel) {
        counter.fpsText = &owner->addComponent<Label>();
      }
      counterObject = owner;
    });
  }
  World& world() { return fixture.world(); }
  showFPS& counter() { return *counterObject->getComponent<showFPS>(); }
  std::string shown() { return counterObject->getComponent<Label>()->text; }

  test::HeadlessFixture fixture;
  ObjectRef counterObject;
};

// In single precision a tenth of the last tiny gap rounds away, so the smoothed time stalls a
// few units in the last place short of 1/60 s: the rate stays just above 60 and reads 61.
TEST_F(ShowFpsTest, FromZeroAtSixtyFramesASecondItShows600Then316Then222AndFallsToward60) {
  load(0);
  for (const char* expected : {"fps: 600", "fps: 316", "fps: 222"}) {
    fixture.frames(1, kSixtyFps);
    EXPECT_EQ(shown(), expected);
  }
  int previous = 222;
  for (int frame = 0; frame < 300; ++frame) {
    fixture.frames(1, kSixtyFps);
    const int rate = std::stoi(shown().substr(5));
    ASSERT_LE(rate, previous) << "frame " << frame;
    ASSERT_GE(rate, 60) << "frame " << frame;
    previous = rate;
  }
  EXPECT_EQ(shown(), "fps: 61");
  EXPECT_LT(counter().deltaTime, kSixtyFps);
  EXPECT_NEAR(counter().deltaTime, kSixtyFps, 1e-8f);
}

struct RateCase {
  float frameTime;
  const char* shown;
};

// A steady frame time equal to the smoothed one leaves it as it is, so the label shows its
// rate rounded up.
TEST_F(ShowFpsTest, TheRateIsRoundedUpToAWholeNumber) {
  const RateCase cases[] = {
      {1.0f / 59.5f, "fps: 60"}, {kSixtyFps, "fps: 60"}, {0.25f, "fps: 4"},     {0.3f, "fps: 4"},
      {2.0f, "fps: 1"},          {3.0f, "fps: 1"},       {0.001f, "fps: 1000"},
  };
  for (const RateCase& c : cases) {
    load(c.frameTime);
    fixture.frames(1, c.frameTime);
    EXPECT_EQ(counter().deltaTime, c.frameTime);
    EXPECT_EQ(shown(), c.shown) << "frame time " << c.frameTime;
  }
}

TEST_F(ShowFpsTest, AtTimeScaleZeroTheSmoothedTimeShrinksAndTheRateClimbs) {
  load(kSixtyFps);
  world().time().setTimeScale(0);
  for (const char* expected : {"fps: 67", "fps: 75", "fps: 83"}) {
    fixture.frames(1, kSixtyFps);
    EXPECT_EQ(shown(), expected);
  }
  EXPECT_FLOAT_EQ(counter().deltaTime, kSixtyFps * 0.9f * 0.9f * 0.9f);
}

// Past the seven digits a label shows, the rate takes the exponent form, and a smoothed time
// that has shrunk to nothing reads as infinite: never a wrapped or negative integer.
TEST_F(ShowFpsTest, AHugeOrInfiniteRateStillReadsAsANumber) {
  const RateCase cases[] = {
      {0, "fps: Infinity"},
      {1e-9f, "fps: 1.111111E+09"},
      {1e-30f, "fps: 1.111111E+30"},
      {1e-45f, "fps: Infinity"}, // the smallest float; its reciprocal overflows
  };
  world().time().setTimeScale(0);
  for (const RateCase& c : cases) {
    load(c.frameTime);
    fixture.frames(1, kSixtyFps);
    EXPECT_EQ(shown(), c.shown) << "smoothed time " << c.frameTime;
  }
}

TEST_F(ShowFpsTest, ALongPauseShowsInfinityAndTheFirstFrameBackShows600) {
  load(kSixtyFps);
  world().time().setTimeScale(0);
  fixture.frames(2000, kSixtyFps);
  EXPECT_EQ(shown(), "fps: Infinity");
  world().time().setTimeScale(1);
  fixture.frames(1, kSixtyFps);
  EXPECT_EQ(shown(), "fps: 600");
}

TEST_F(ShowFpsTest, WithoutALabelTheSmoothingGoesOn) {
  load(0, false);
  fixture.frames(1, kSixtyFps);
  EXPECT_FLOAT_EQ(counter().deltaTime, kSixtyFps * 0.1f);
  counter().fpsText = &counterObject->addComponent<Label>();
  fixture.frames(1, kSixtyFps);
  EXPECT_EQ(shown(), "fps: 316");
}

// Frames of a quarter second add up exactly, so three seconds are twelve frames.
constexpr float kQuarter = 0.25f;

class SetFalseVisionTest : public ::testing::Test {
protected:
  void load(const float sceneTime = 3, const bool startActive = true) {
    fixture.load([this, sceneTime, startActive](World& w) {
      popUp = w.create("pop-up");
      popUp->addComponent<SetFalseVision>().time = sceneTime;
      popUp->setActive(startActive);
    });
  }
  SetFalseVision& vision() { return *popUp->getComponent<SetFalseVision>(); }
  // Runs frames until the pop-up hides itself; the count of frames it took, or -1.
  int framesUntilHidden(const int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      fixture.frames(1, kQuarter);
      if (!popUp->activeSelf()) {
        return frame;
      }
    }
    return -1;
  }

  test::HeadlessFixture fixture;
  ObjectRef popUp;
};

TEST_F(SetFalseVisionTest, HidesAfterThreeSecondsOfGameTimeWhateverTheSceneSet) {
  load(10);
  EXPECT_EQ(framesUntilHidden(), 12);
  EXPECT_EQ(vision().time, 3) << "ready for the next showing";
}

TEST_F(SetFalseVisionTest, HiddenEarlyItResumesTheRestOfItsCountdown) {
  load();
  fixture.frames(4, kQuarter); // 1 s shown
  popUp->setActive(false);     // a button hides it
  fixture.frames(40, kQuarter);
  EXPECT_EQ(vision().time, 2) << "no counting while hidden";
  popUp->setActive(true);
  EXPECT_EQ(framesUntilHidden(), 8) << "the 2 s left";
}

TEST_F(SetFalseVisionTest, ShownAgainAfterHidingItselfItStaysTheFullThreeSeconds) {
  load();
  ASSERT_EQ(framesUntilHidden(), 12);
  fixture.frames(5, kQuarter);
  popUp->setActive(true);
  EXPECT_EQ(framesUntilHidden(), 12);
}

TEST_F(SetFalseVisionTest, AtTimeScaleZeroItStaysVisibleUntilTimeRunsAgain) {
  load();
  fixture.frames(2, kQuarter);
  fixture.world().time().setTimeScale(0);
  fixture.frames(1000, kQuarter);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_EQ(vision().time, 2.5f);
  fixture.world().time().setTimeScale(1);
  EXPECT_EQ(framesUntilHidden(), 10);
}

TEST_F(SetFalseVisionTest, StartsCountingTheFirstTimeItIsShown) {
  load(10, false);
  fixture.frames(20, kQuarter);
  EXPECT_EQ(vision().time, 10) << "an inactive object has not started";
  popUp->setActive(true);
  EXPECT_EQ(framesUntilHidden(), 12);
}

TEST(EventAnimTest, AnAnimationEventHidesTheObjectEachTimeItPlays) {
  test::HeadlessFixture fixture;
  ObjectRef popUp;
  fixture.load([&popUp](World& w) {
    popUp = w.create("pop-up");
    popUp->addComponent<EventAnim>();
    auto& timeline = popUp->addComponent<Animation>();
    timeline.length = 1;
    timeline.addEvent(0.5f, "EventAnim", "FFalse");
  });
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    popUp->setActive(true);
    fixture.frames(1, kQuarter);
    EXPECT_TRUE(popUp->activeSelf());
    fixture.frames(1, kQuarter);
    EXPECT_FALSE(popUp->activeSelf()) << "the event at 0.5 s";
  }
}

// Scene content names behaviours by type; these have to answer to the names it uses.
TEST(WidgetNamesTest, EveryWidgetAnswersToItsSceneName) {
  test::HeadlessFixture fixture;
  const ObjectRef holder = fixture.world().create("holder");
  holder->addComponent<showFPS>();
  holder->addComponent<SetFalseVision>();
  holder->addComponent<EventAnim>();
  holder->addComponent<AudioManager>();
  holder->addComponent<TowerPlace>();
  for (const char* name :
       {"showFPS", "SetFalseVision", "EventAnim", "AudioManager", "TowerPlace"}) {
    EXPECT_NE(holder->findComponent(name), nullptr) << name;
  }
  struct Named {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> operations;
  };
  const Named expected[] = {{"showFPS", {"fpsText", "deltaTime"}, {}},
                            {"SetFalseVision", {"time"}, {}},
                            {"EventAnim", {}, {"FFalse"}},
                            {"AudioManager", {}, {}},
                            {"TowerPlace", {}, {}}};
  for (const Named& n : expected) {
    Reflection r;
    holder->findComponent(n.type)->reflect(r);
    std::vector<std::string> fields;
    for (const FieldInfo& f : r.fields()) {
      EXPECT_EQ(f.access, kPublic) << n.type << "." << f.name;
      fields.emplace_back(f.name);
    }
    std::vector<std::string> operations;
    for (const OperationInfo& o : r.operations()) {
      EXPECT_EQ(o.access, kPublic) << n.type << "." << o.name;
      operations.emplace_back(o.name);
    }
    EXPECT_EQ(fields, n.fields) << n.type;
    EXPECT_EQ(operations, n.operations) << n.type;
  }
}

} // namespace
} // namespace mw
