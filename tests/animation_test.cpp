/*
 * Tests that an Animation fires its timed events on the components of its own object, and in which
 * order a component is awoken, enabled and started. EventTarget records both: lifecycle calls go
 * to the world's log and event calls into a counter. The tests advance time by hand through the
 * fixture's frames, mostly 0.1 s each, so the frame in which an event is due can be worked out.
 */
#include "engine/animation.h"
#include "engine/reflection.h"
#include "fixture.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

// Counts the events that reach it and can switch its object off, as a pop-up's hide does.
class EventTarget final : public ComponentOf<EventTarget> {
public:
  // The animation events below address the component by this name, and its operations by the names
  // given in reflect.
  static constexpr std::string_view kTypeName = "EventTarget";

  void reflect(Reflection& r) override {
    r.operation(
        "Hide", [this] { gameObject().setActive(false); }, kPublic);
    r.operationInt(
        "Count", [this](const std::int32_t step) { counted += step; }, kPublic);
  }
  void awake() override { world().log().write("awake"); }
  void onEnable() override { world().log().write("enable"); }
  void start() override { world().log().write("start"); }

  std::int32_t counted = 0;
};

class AnimationTest : public ::testing::Test {
protected:
  // An object whose animation hides it after half a second of game time.
  ObjectRef makePopUp(const bool active) {
    ObjectRef made;
    fixture.load([&](World& world) {
      made = world.create("PopUp");
      made->addComponent<EventTarget>();
      auto& animation = made->addComponent<Animation>();
      animation.length = 0.5f;
      animation.addEvent(0.25f, "EventTarget", "Count", std::int32_t{1});
      animation.addEvent(0.5f, "EventTarget", "Hide");
      // Set last, so an object meant to be hidden already has its components and events when it is
      // switched off.
      made->setActive(active);
    });
    return made;
  }

  test::HeadlessFixture fixture;
};

TEST_F(AnimationTest, EnableFollowsAwakeAndComesAgainOnEveryActivation) {
  const ObjectRef popUp = makePopUp(true);
  fixture.frames(1);
  popUp->setActive(false);
  popUp->setActive(true);
  fixture.frames(1);
  // The second activation adds only "enable": awake and start are not repeated.
  EXPECT_EQ(fixture.world().log().drain(),
            (std::vector<std::string>{"awake", "enable", "start", "enable"}));
}

TEST_F(AnimationTest, InactiveObjectIsNeitherAwokenNorEnabledUntilShown) {
  const ObjectRef popUp = makePopUp(false);
  fixture.frames(3);
  EXPECT_TRUE(fixture.world().log().drain().empty());
  popUp->setActive(true);
  // No frame runs between showing the object and this check, so awake and enable must happen
  // within setActive itself, and "start" is not there yet.
  EXPECT_EQ(fixture.world().log().drain(), (std::vector<std::string>{"awake", "enable"}));
}

TEST_F(AnimationTest, EventsFireInTheFrameTheirTimeIsReachedAndTheLastOneHides) {
  const ObjectRef popUp = makePopUp(true);
  // Hiding only deactivates the object, so the reference can still be read after the hide.
  const auto& target = *popUp->getComponent<EventTarget>();
  // 0.1 s frames: the event at 0.25 s falls in the third frame, the hide at 0.5 s in the fifth.
  fixture.frames(2, 0.1f);
  EXPECT_EQ(target.counted, 0);
  fixture.frames(1, 0.1f);
  EXPECT_EQ(target.counted, 1);
  fixture.frames(1, 0.1f);
  EXPECT_TRUE(popUp->activeSelf());
  fixture.frames(1, 0.1f);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_EQ(target.counted, 1);
}

TEST_F(AnimationTest, ShowingTheObjectAgainReplaysFromTheStart) {
  const ObjectRef popUp = makePopUp(true);
  // The hide comes in the fifth frame; the sixth passes with the object already off.
  fixture.frames(6, 0.1f);
  ASSERT_FALSE(popUp->activeSelf());
  popUp->setActive(true);
  // Four frames reach 0.4 s of the replay: past the count at 0.25 s, which makes two in all, but
  // short of the hide at 0.5 s.
  fixture.frames(4, 0.1f);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_EQ(popUp->getComponent<EventTarget>()->counted, 2);
  fixture.frames(1, 0.1f);
  EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(AnimationTest, TimelineStandsStillWhileTimeScaleIsZero) {
  const ObjectRef popUp = makePopUp(true);
  fixture.world().time().setTimeScale(0);
  // At normal speed this would be 10 s, twenty times the animation's length.
  fixture.frames(100, 0.1f);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_EQ(popUp->getComponent<EventTarget>()->counted, 0);
  fixture.world().time().setTimeScale(1);
  // Five frames are just enough for the hide only if the timeline still moves on from 0.
  fixture.frames(5, 0.1f);
  EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(AnimationTest, LoopFiresEachEventOncePerRound) {
  ObjectRef made;
  fixture.load([&](World& world) {
    made = world.create("Blinker");
    made->addComponent<EventTarget>();
    auto& animation = made->addComponent<Animation>();
    animation.length = 1;
    animation.loop = true;
    // An event at time 0 has to fire on the first round as well as after each wrap. The steps of 1
    // and 10 keep the two events apart in the sum, which comes to 34.
    animation.addEvent(0, "EventTarget", "Count", std::int32_t{1});
    animation.addEvent(0.5f, "EventTarget", "Count", std::int32_t{10});
  });
  // 3.2 s in 0.1 s frames: rounds starting at 0, 1, 2 and 3, and three halfway marks.
  fixture.frames(32, 0.1f);
  EXPECT_EQ(made->getComponent<EventTarget>()->counted, 4 * 1 + 3 * 10);
}

TEST_F(AnimationTest, CopyOfATemplatePlaysItsEventsOnItself) {
  ObjectRef original;
  fixture.load([&](World& world) {
    original = world.createTemplate("PopUp");
    original->addComponent<EventTarget>();
    auto& animation = original->addComponent<Animation>();
    animation.length = 0.2f;
    // The event lies exactly at the animation's end and must still fire.
    animation.addEvent(0.2f, "EventTarget", "Hide");
  });
  const ObjectRef copy = fixture.world().instantiate(original, {});
  fixture.frames(3, 0.1f);
  // Only the copy may be hidden; an event still bound to the template's component would switch off
  // the original instead.
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(original->activeSelf());
}

} // namespace
} // namespace mw
