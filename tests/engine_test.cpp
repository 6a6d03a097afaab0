/*
 * Checks the frame loop, object references, copying, timers, scene loads and tap handling of a
 * World by comparing logs of what happened, in order. Small probe components write a line to the
 * world's log at each life-cycle step, and a test runs frames through the shared headless fixture,
 * then compares the drained log with the exact lines it expects. Draining empties the log, so a
 * bare call to journal() throws away what the set-up wrote, and the next comparison covers just
 * the steps after it. Hooks passed to a probe let a test create, destroy or switch objects in the
 * middle of a pass. Tests of reused slots first assert that the slot really was reused, since
 * otherwise they would prove nothing.
 */
#include "engine/camera.h"
#include "engine/reflection.h"
#include "engine/render_components.h"
#include "engine/resources.h"
#include "engine/scene_refs.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "fixture.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {
namespace {

using Lines = std::vector<std::string>;

// Writes every life-cycle step it sees to the world's log as "<step> <object name>" and runs
// the test's own code at the steps that need it. Copies lose the hooks, as private state.
class Probe final : public ComponentOf<Probe> {
public:
  static constexpr std::string_view kTypeName = "Probe";
  using Hook = std::function<void(Probe&)>;

  // Leaves both hooks as empty std::function objects, which test false, so start() and update()
  // then just write their line.
  Probe() = default;
  explicit Probe(Hook onUpdate, Hook onStart = {})
      : onStart_(std::move(onStart)), onUpdate_(std::move(onUpdate)) {}

  // Registers operations but no field, so the hooks are unknown to anything that works from
  // reflection. "Tick" takes no argument and can drive a repeating call; "Add" takes an integer,
  // so that a test can see it refused for that use. ReflectionTest counts exactly these two
  // operations, so adding one here means changing that count.
  void reflect(Reflection& r) override {
    r.operation(
        "Tick", [this] { note("tick"); }, kPublic);
    r.operationInt(
        "Add", [this](std::int32_t) { note("add"); }, kPublic);
  }
  void awake() override { note("awake"); }
  // The line is written before the hook runs, so whatever the hook causes appears after it. The
  // same holds in update(): a hook that creates X gives "update A", then "awake X".
  void start() override {
    note("start");
    if (onStart_) {
      onStart_(*this);
    }
  }
  void update() override {
    note("update");
    if (onUpdate_) {
      onUpdate_(*this);
    }
  }
  void onTap() override { note("tap"); }

  // The object's name is appended to the given step, so the step "made X," noted by A is logged as
  // "made X, A".
  void note(const std::string_view step) const {
    world().log().write(std::string(step) + " " + gameObject().name());
  }

private:
  Hook onStart_;
  Hook onUpdate_;
};

// Logs, when it awakes, what of its copy already exists: its first child's value and its own.
class Inspector final : public ComponentOf<Inspector> {
public:
  static constexpr std::string_view kTypeName = "Inspector";
  void reflect(Reflection& r) override { r.field("value", value, kPublic); }
  // Reads the child at the moment of awaking. If a copy were awoken piece by piece, the parent
  // would log "none" or the child's default 0 here in place of the template's value.
  void awake() override {
    const ObjectRef child = transform().child(0);
    const Inspector* inChild = child ? child->getComponent<Inspector>() : nullptr;
    world().log().write(gameObject().name() + " sees child " +
                        (inChild ? std::to_string(inChild->value) : "none") + ", own " +
                        std::to_string(value));
  }

  std::int32_t value = 0;
};

// Every kind of field a copy must carry over or remap.
class Wiring final : public ComponentOf<Wiring> {
public:
  static constexpr std::string_view kTypeName = "Wiring";
  // Registers "secret" as private and the rest as public, so one copy shows both treatments. A
  // field left out here would escape the copy test altogether.
  void reflect(Reflection& r) override {
    r.field("count", count, kPublic);
    r.field("secret", secret, kPrivate);
    r.field("target", target, kPublic);
    r.field("outside", outside, kPublic);
    r.field("probe", probe, kPublic);
    r.field("list", list, kPublic);
    r.field("rows", rows, kPublic);
  }

  std::int32_t count = 1;
  // The default has to differ from the value the copy test sets (99): finding 7 in the copy proves
  // that the private field was left at its initializer and not carried over.
  std::int32_t secret = 7;
  ObjectRef target;
  ObjectRef outside;
  ComponentRef<Probe> probe;
  ObjectList list;
  // A list of shared lists: both the outer list and each row are held by shared pointer, and a row
  // may be null. Copying just the pointers would leave the copy and its original editing the same
  // rows.
  ObjectListList rows;
};

// Notes its late updates, which show what the frame did.
class LateProbe final : public ComponentOf<LateProbe> {
public:
  static constexpr std::string_view kTypeName = "LateProbe";
  void lateUpdate() override { world().log().write("late " + gameObject().name()); }
};

class EngineTest : public ::testing::Test {
protected:
  World& world() { return fx.world(); }
  // Returns the lines written since the last call and empties the log.
  Lines journal() { return world().log().drain(); }

  // Makes the object first and then adds a Probe with the given hooks. On an active object in the
  // live world the probe awakes inside this call, so "awake <name>" is already in the log on
  // return; under a template nothing is written.
  ObjectRef spawn(std::string name, const ObjectRef parent = {}, Probe::Hook onUpdate = {},
                  Probe::Hook onStart = {}) {
    const ObjectRef object = world().create(std::move(name), parent);
    object->addComponent(std::make_unique<Probe>(std::move(onUpdate), std::move(onStart)));
    return object;
  }

  // The fixture keeps the scenes in fx.scenes because the world goes on using the catalog after
  // this call, when a later request names another scene. Scenes are numbered by their place in the
  // list, from 0.
  void loadScenes(std::vector<test::FunctionScenes::Builder> builders, const int first) {
    fx.scenes = std::make_unique<test::FunctionScenes>(std::move(builders));
    world().setSceneCatalog(*fx.scenes);
    ASSERT_TRUE(world().loadSceneNow(first));
  }

  test::HeadlessFixture fx;
};

// --- Life cycle -----------------------------------------------------------------------------

TEST_F(EngineTest, SceneLoadAwakesEveryObjectBeforeAnyStartAndStartsBeforeFirstUpdate) {
  // B is a child of A and C a root, yet the order is simply that of creation. Loading alone brings
  // the awakes; the starts wait for the first frame, where all three come before the first update.
  fx.load([](World& w) {
    const ObjectRef a = w.create("A");
    a->addComponent<Probe>();
    w.create("B", a)->addComponent<Probe>();
    w.create("C")->addComponent<Probe>();
  });
  EXPECT_EQ(journal(), (Lines{"awake A", "awake B", "awake C"}));
  fx.frames(1);
  EXPECT_EQ(journal(),
            (Lines{"start A", "start B", "start C", "update A", "update B", "update C"}));
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"update A", "update B", "update C"}));
}

TEST_F(EngineTest, InactiveObjectAwakesWhenFirstActivatedAndStartsOnceEver) {
  ObjectRef parent;
  // The parent is switched off before C gets its probe, so the probe has no active moment during
  // the load in which it could awake.
  fx.load([&](World& w) {
    parent = w.create("P");
    parent->setActive(false);
    w.create("C", parent)->addComponent<Probe>();
  });
  fx.frames(2);
  EXPECT_TRUE(journal().empty());

  parent->setActive(true);
  EXPECT_EQ(journal(), (Lines{"awake C"}));
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start C", "update C"}));

  // One frame off writes nothing, and the frame after switching on again writes just "update C":
  // neither awake nor start is repeated.
  parent->setActive(false);
  fx.frames(1);
  parent->setActive(true);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"update C"}));
}

// Here the probe is added after the parent was switched off, whereas the test above switches off a
// parent that has no child yet. In both cases the awake comes inside setActive(true), before
// another frame runs.
TEST_F(EngineTest, ComponentAddedToAnInactiveObjectAwakesWhenTheObjectIsActivated) {
  const ObjectRef parent = world().create("P");
  const ObjectRef child = world().create("C", parent);
  parent->setActive(false);
  child->addComponent<Probe>();
  fx.frames(2);
  EXPECT_TRUE(journal().empty());
  parent->setActive(true);
  EXPECT_EQ(journal(), (Lines{"awake C"}));
}

TEST_F(EngineTest, InactiveObjectGetsNoUpdateStartTapOrTimer) {
  const ObjectRef a = spawn("A");
  // The timer is due from time 0 with a period of 0.25, so the four frames spent inactive would
  // have brought several ticks.
  ASSERT_TRUE(world().invokeRepeating(*a->getComponent<Probe>(), "Tick", 0, 0.25f));
  a->setActive(false);
  journal();
  fx.frames(4, 0.25f);
  world().tap(*a);
  EXPECT_TRUE(journal().empty());

  // A was switched off before its first frame, so its start is still owed and comes now. There is
  // a single tick: the calls missed while inactive are not made up.
  a->setActive(true);
  fx.frames(1, 0.25f);
  EXPECT_EQ(journal(), (Lines{"start A", "update A", "tick A"}));
}

// "awake X" stands before "made X," because adding the component awakes it at once, inside A's
// update. Start and update wait: in the next frame "start X" comes first, as starts precede
// updates, and "update X" last, as X is the newest object.
TEST_F(EngineTest, ObjectMadeDuringUpdateStartsAfterItsMakerAndSkipsTheFrameThatMadeIt) {
  bool made = false;
  spawn("A", {}, [&](Probe& p) {
    if (!made) {
      made = true;
      p.world().create("X")->addComponent<Probe>();
      p.note("made X,");
    }
  });
  spawn("B");
  journal();

  fx.frames(1);
  EXPECT_EQ(journal(),
            (Lines{"start A", "start B", "update A", "awake X", "made X, A", "update B"}));
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start X", "update A", "update B", "update X"}));
}

// The same rule for objects that come from instantiate(): the copy awakes inside the call, while
// its start and first update belong to the next frame.
TEST_F(EngineTest, CopyMadeDuringUpdateIsNotUpdatedInThatFrame) {
  const ObjectRef original = world().createTemplate("T");
  original->addComponent<Probe>();
  bool made = false;
  spawn("A", {}, [&](Probe& p) {
    if (!made) {
      made = true;
      p.world().instantiate(original, {});
    }
  });
  journal();
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start A", "update A", "awake T"}));
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start T", "update A", "update T"}));
}

TEST_F(EngineTest, TemplateIsNeverAwokenUpdatedOrFoundButItsCopyIs) {
  const ObjectRef original = world().createTemplate("T");
  original->setTag("Enemy");
  original->addComponent<Probe>();
  // A child made under a template counts as part of it, so it stays asleep too and is not listed
  // among the live objects.
  world().create("Kid", original)->addComponent<Probe>();
  fx.frames(2);
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(world().findWithTag("Enemy"));
  EXPECT_TRUE(world().liveObjects().empty());

  // The copy awakes parent first, then child, and takes the tag along. The search by tag finds the
  // copy and not the template, which carries the same tag.
  const ObjectRef copy = world().instantiate(original, {1, 2, 0});
  EXPECT_EQ(journal(), (Lines{"awake T", "awake Kid"}));
  EXPECT_EQ(world().findWithTag("Enemy"), copy);
  EXPECT_FALSE(copy->isTemplate());
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start T", "start Kid", "update T", "update Kid"}));
}

// R awakes before K, yet it already reads 2 from K and not the default 0. So a copy is made in two
// steps: first every object, component and field, then the awakes. An awake that looks at its
// children depends on that order.
TEST_F(EngineTest, CopyAwakesOnlyOnceEveryPartAndFieldOfItExists) {
  const ObjectRef original = world().createTemplate("R");
  original->addComponent<Inspector>().value = 1;
  world().create("K", original)->addComponent<Inspector>().value = 2;
  world().instantiate(original, {});
  EXPECT_EQ(journal(), (Lines{"R sees child 2, own 1", "K sees child none, own 2"}));
}

// --- Switching on and off while a pass runs ------------------------------------------------
// The frame visits only listed components; these pin down that the lists change exactly as a
// walk over every object in creation order would see it.

TEST_F(EngineTest, ObjectSwitchedOnDuringUpdatesRunsInThatFrameOnlyWhenItComesLater) {
  ObjectRef earlier;
  ObjectRef later;
  bool switched = false;
  earlier = spawn("A");
  // The hook takes both references by address, because C is made only after B. They are filled in
  // before the first frame runs, which is when the hook first uses them.
  spawn("B", {}, [&](Probe&) {
    if (!switched) {
      switched = true;
      earlier->setActive(true);
      later->setActive(true);
    }
  });
  later = spawn("C");
  // This frame uses up the three starts, and the hook's switching changes nothing because A and C
  // are still on. Setting the flag back below arms the hook for the frame under test.
  fx.frames(1);
  earlier->setActive(false);
  later->setActive(false);
  switched = false;
  journal();

  // B switches on A and C in the middle of the update pass. C is still ahead and runs at once; the
  // pass has gone by A, which waits for the next frame.
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"update B", "update C"}));
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"update A", "update B", "update C"}));
}

TEST_F(EngineTest, ObjectSwitchedOffDuringUpdatesMissesTheRestOfThatFrame) {
  ObjectRef later;
  bool switched = false;
  // The hook switches off its own object while that object is being updated, so the pass must cope
  // with its list changing under it.
  const ObjectRef self = spawn("A", {}, [&](Probe& p) {
    if (!switched) {
      switched = true;
      p.gameObject().setActive(false);
      later->setActive(false);
    }
  });
  // A second component on the object that switches itself off is not run either.
  self->addComponent<Probe>();
  spawn("B");
  later = spawn("C");
  const ObjectRef underLater = spawn("D", later);
  journal();
  // All five starts are logged because the start pass is over before the first update. Then A's
  // first probe switches off A and C, which takes out A's second probe, C, and D below C. Only B
  // is left to update.
  fx.frames(1);
  EXPECT_EQ(journal(),
            (Lines{"start A", "start A", "start B", "start C", "start D", "update A", "update B"}));
  self->setActive(true);
  later->setActive(true);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"update A", "update A", "update B", "update C", "update D"}));
  // D's own flag was not touched; it went off and came on again with its parent C.
  EXPECT_TRUE(underLater->activeInHierarchy());
}

TEST_F(EngineTest, ComponentAddedDuringStartUpStartsInThatPassOnlyWhenItComesLater) {
  ObjectRef earlier;
  bool added = false;
  earlier = world().create("A");
  // The start hook of B adds a probe to A, which the start pass has gone by, and a second one to
  // B, which lies ahead. Both awake at once, but just the one on B starts in this pass.
  spawn("B", {}, {}, [&](Probe& p) {
    if (!added) {
      added = true;
      earlier->addComponent<Probe>();
      p.gameObject().addComponent<Probe>();
    }
  });
  journal();
  fx.frames(1);
  // A has awoken but not started, so it gets no update in this frame: an update before the start
  // would break the life cycle. Its start opens the next frame.
  EXPECT_EQ(journal(), (Lines{"start B", "awake A", "awake B", "start B", "update B", "update B"}));
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start A", "update A", "update B", "update B"}));
}

TEST_F(EngineTest, ActiveInHierarchyFollowsEveryAncestor) {
  const ObjectRef top = world().create("top");
  const ObjectRef middle = world().create("middle", top);
  const ObjectRef leaf = world().create("leaf", middle);
  middle->setActive(false);
  // Created under an inactive parent, this object has to be off in the hierarchy from birth,
  // although its own flag is on. It must come on with its ancestors later.
  const ObjectRef bornOff = world().create("bornOff", middle);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(bornOff->activeInHierarchy());

  // Switching the middle on while the top is off must not light up the leaf: one inactive ancestor
  // is enough to keep it off. Only when the top is on again are all links of the chain active.
  top->setActive(false);
  middle->setActive(true);
  EXPECT_FALSE(leaf->activeInHierarchy());
  top->setActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_TRUE(bornOff->activeInHierarchy());

  leaf->setActive(false);
  const ObjectRef original = world().createTemplate("T");
  // The child is switched off by its own flag inside the template. The copy carries that flag
  // over, so its root is active and its child is not.
  world().create("kid", original)->setActive(false);
  const ObjectRef copy = world().instantiate(original, {});
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_FALSE(copy->transform().child(0)->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());
}

TEST_F(EngineTest, ComponentReferenceFollowsItsObjectAndForgetsAReusedSlot) {
  const ObjectRef first = spawn("first");
  const ObjectRef second = spawn("second");
  // A component reference is led by its object: changing the object alone makes the next get()
  // look on the new one, so nothing resolved earlier may be returned for it.
  ComponentRef<Probe> probe = first->getComponent<Probe>();
  EXPECT_EQ(probe.get(), first->getComponent<Probe>());
  // Scenes and copies assign the object alone.
  probe.object = second;
  EXPECT_EQ(probe.get(), second->getComponent<Probe>());

  ComponentRef<Probe> later;
  const ObjectRef bare = world().create("bare");
  // The object is known before the component exists. The reference tests false until the probe is
  // added and then resolves without being assigned again, so a failed lookup must not be
  // remembered.
  later.object = bare;
  EXPECT_FALSE(later);
  bare->addComponent<Probe>();
  EXPECT_EQ(later.get(), bare->getComponent<Probe>());

  world().destroy(second);
  fx.frames(1);
  // The new object has a Probe as well, so a reference that compared just the slot number would
  // find one here. It has to give null instead.
  const ObjectRef reuser = spawn("reuser");
  ASSERT_EQ(reuser.id().index, second.id().index);
  EXPECT_EQ(probe.get(), nullptr);
}

// --- Finding --------------------------------------------------------------------------------

TEST_F(EngineTest, FindByTagReturnsActiveLiveObjectsInCreationOrder) {
  const ObjectRef first = world().create("first");
  const ObjectRef hidden = world().create("hidden");
  const ObjectRef off = world().create("off");
  const ObjectRef underOff = world().create("underOff", off);
  const ObjectRef last = world().create("last");
  const ObjectRef stored = world().createTemplate("stored");
  for (const ObjectRef& o : {first, hidden, underOff, last, stored}) {
    o->setTag("Enemy");
  }
  hidden->setActive(false);
  off->setActive(false);
  world().create("other")->setTag("Player");

  EXPECT_EQ(world().findWithTag("Enemy"), first);
  EXPECT_EQ(world().findAllWithTag("Enemy"), (std::vector<ObjectRef>{first, last}));
  EXPECT_FALSE(world().findWithTag("Boss"));
  EXPECT_EQ(first->getComponent<Camera>(), nullptr);

  // The newcomer takes the freed slot but is still the newest object.
  world().destroy(first);
  fx.frames(1);
  // Results follow the order of creation and not the slot number. The newcomer sits in the lowest
  // slot of the tagged objects, yet "last" is still found before it.
  const ObjectRef newcomer = world().create("newcomer");
  newcomer->setTag("Enemy");
  ASSERT_EQ(newcomer.id().index, first.id().index);
  EXPECT_EQ(world().findWithTag("Enemy"), last);
  EXPECT_EQ(world().findAllWithTag("Enemy"), (std::vector<ObjectRef>{last, newcomer}));
}

// --- Destruction ----------------------------------------------------------------------------

TEST_F(EngineTest, DestroyedObjectLivesOutTheFrameThenItAndItsChildrenTestAbsent) {
  ObjectRef victim;
  ObjectRef victimChild;
  bool stillThereAfterDestroy = false;
  bool done = false;
  // The victim is destroyed before its own turn in the update pass. It and its child must still
  // resolve right after the call, and both still get their start and update in this frame.
  spawn("A", {}, [&](Probe& p) {
    if (!done) {
      done = true;
      p.world().destroy(victim);
      stillThereAfterDestroy = static_cast<bool>(victim) && static_cast<bool>(victimChild);
    }
  });
  victim = spawn("V");
  victimChild = spawn("VK", victim);
  const ComponentRef<Probe> victimProbe = victim->getComponent<Probe>();
  journal();

  fx.frames(1);
  EXPECT_TRUE(stillThereAfterDestroy);
  // Later objects are still updated in the frame that destroyed them.
  EXPECT_EQ(journal(),
            (Lines{"start A", "start V", "start VK", "update A", "update V", "update VK"}));
  // Once the frame has ended, the child is gone with its parent, and the component reference to
  // the parent's probe resolves to null.
  EXPECT_FALSE(victim);
  EXPECT_FALSE(victimChild);
  EXPECT_FALSE(victimProbe);
  EXPECT_EQ(victimProbe.get(), nullptr);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"update A"}));
}

// What a cache of resolved references relies on: while the count stands still, a reference
// that resolved resolves to the same object.
TEST_F(EngineTest, ObjectsReleasedMovesOnOnlyWhenAnObjectIsGoneForGood) {
  const ObjectRef keeper = spawn("K");
  const std::uint64_t start = world().objectsReleased();
  const ObjectRef made = spawn("M");
  fx.frames(1);
  EXPECT_EQ(world().objectsReleased(), start) << "making objects and running frames";
  world().destroy(made);
  EXPECT_EQ(world().objectsReleased(), start) << "until the frame ends, it is still there";
  EXPECT_TRUE(made);
  fx.frames(1);
  EXPECT_GT(world().objectsReleased(), start);
  EXPECT_FALSE(made);
  EXPECT_TRUE(keeper);
  // A reference past every slot the world ever had resolves to nothing.
  EXPECT_EQ(world().resolve(ObjectId{keeper.id().index + 1000, 1}), nullptr);
}

// Of O0 to O11 the indices 0, 4, 5, 7 and 11 go, with 4 named twice, and the child of 7 goes
// along. What remains must be 1, 2, 3, 6, 8, 9, 10 in that order, so gaps may not be filled by
// moving the last object into them.
TEST_F(EngineTest, WhatIsLeftAfterDestructionsKeepsItsOrderOfCreation) {
  std::vector<ObjectRef> made;
  for (int i = 0; i < 12; ++i) {
    made.push_back(world().create("O" + std::to_string(i)));
  }
  const ObjectRef child = world().create("child of 7", made[7]);
  // The first, some in the middle (one with a child, one twice) and the last, out of order.
  for (const int i : {11, 4, 0, 7, 5, 4}) {
    world().destroy(made[static_cast<std::size_t>(i)]);
  }
  fx.frames(1);
  std::vector<std::string> left;
  for (const GameObject* o : world().objects()) {
    left.push_back(o->name());
  }
  EXPECT_EQ(left, (std::vector<std::string>{"O1", "O2", "O3", "O6", "O8", "O9", "O10"}));
  EXPECT_FALSE(child);
  // Nothing left to go: the next frame changes nothing.
  world().destroy(made[0]);
  fx.frames(1);
  EXPECT_EQ(world().objects().size(), left.size());
}

// The parent keeps both children until the frame ends, since removal is put off. Destroying the
// child twice must take out one entry and not two, so "second" remains as child 0.
TEST_F(EngineTest, DestroyedChildLeavesItsParentAtEndOfFrame) {
  const ObjectRef parent = world().create("P");
  const ObjectRef first = world().create("first", parent);
  const ObjectRef second = world().create("second", parent);
  world().destroy(first);
  world().destroy(first);
  EXPECT_EQ(parent->transform().childCount(), 2);
  fx.frames(1);
  EXPECT_TRUE(parent);
  EXPECT_EQ(parent->transform().childCount(), 1);
  EXPECT_EQ(parent->transform().child(0), second);
}

TEST_F(EngineTest, ReferenceToDestroyedObjectStaysAbsentWhenItsSlotIsReused) {
  const ObjectRef old = spawn("Old");
  const ComponentRef<Probe> oldProbe = old->getComponent<Probe>();
  world().destroy(old);
  fx.frames(1);

  // The new object has a probe of its own, so both the old object reference and the old component
  // reference would find something if the slot number alone decided.
  const ObjectRef fresh = spawn("Fresh");
  ASSERT_EQ(fresh.id().index, old.id().index);
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldProbe);
  EXPECT_FALSE(old == fresh);

  // Destroying the stale reference again must not hit the object now in the slot.
  world().destroy(old);
  world().destroyAfter(old, 0);
  // Two frames give an immediate and a delayed removal time to take effect, if either had wrongly
  // been accepted for the new object.
  fx.frames(2);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(fresh->name(), "Fresh");
}

// The delayed request outlives its object, which is destroyed at once. Eight frames of 0.25 are 2
// seconds, well past the delay of 1, so a request that remembered just the slot would have removed
// the new object by then.
TEST_F(EngineTest, DelayedDestroyOfAGoneObjectSparesTheObjectReusingItsSlot) {
  const ObjectRef old = world().create("Old");
  world().destroyAfter(old, 1.0f);
  world().destroy(old);
  fx.frames(1, 0.25f);
  const ObjectRef fresh = world().create("Fresh");
  ASSERT_EQ(fresh.id().index, old.id().index);
  fx.frames(8, 0.25f);
  EXPECT_TRUE(fresh);
}

struct DelayCase {
  float delay;
  float frameSeconds;
  // The number of whole frames after which the object still exists; it goes at the end of the next
  // one. With a delay of 1 and frames of 0.25 that is 3, as the fourth frame reaches 1.0. With 0.3
  // it is 1: 0.25 is too early and 0.5 is past it.
  int framesAlive;
};

class DelayedDestroyTest : public EngineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, ObjectGoesAtTheEndOfTheFrameWhereItsDelayRunsOut) {
  const DelayCase c = GetParam();
  fx.frames(3, c.frameSeconds); // the delay counts from now, not from the start of the game
  const ObjectRef object = world().create("O");
  const ObjectRef child = world().create("K", object);
  world().destroyAfter(object, c.delay);
  fx.frames(c.framesAlive, c.frameSeconds);
  EXPECT_TRUE(object);
  fx.frames(1, c.frameSeconds);
  EXPECT_FALSE(object);
  EXPECT_FALSE(child);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0, 0.25f, 0}, DelayCase{1, 0.25f, 3},
                                           DelayCase{0.3f, 0.25f, 1}, DelayCase{2, 0.5f, 3}));

// Half a second passes, then 100 frames at scale 0 that would be 25 seconds of real time. With the
// scale back at 1, the next frame reaches 0.75 and the object stays; the one after reaches 1.0 and
// it goes.
TEST_F(EngineTest, DelayedDestroyWaitsWhileTimeStandsStill) {
  const ObjectRef object = world().create("O");
  world().destroyAfter(object, 1.0f);
  fx.frames(2, 0.25f);
  world().time().setTimeScale(0);
  fx.frames(100, 0.25f);
  EXPECT_TRUE(object);
  world().time().setTimeScale(1);
  fx.frames(1, 0.25f);
  EXPECT_TRUE(object);
  fx.frames(1, 0.25f);
  EXPECT_FALSE(object);
}

// --- Copies ---------------------------------------------------------------------------------

TEST(ReflectionTest, FieldsOnlyListsEveryFieldAndNoOperation) {
  Wiring wiring;
  Reflection whole;
  wiring.reflect(whole);
  Reflection fields = Reflection::fieldsOnly();
  wiring.reflect(fields);
  ASSERT_EQ(fields.fields().size(), whole.fields().size());
  for (std::size_t i = 0; i < whole.fields().size(); ++i) {
    EXPECT_EQ(fields.fields()[i].name, whole.fields()[i].name);
    EXPECT_EQ(fields.fields()[i].access, whole.fields()[i].access);
  }
  Probe probe;
  Reflection all;
  probe.reflect(all);
  Reflection none = Reflection::fieldsOnly();
  probe.reflect(none);
  EXPECT_EQ(all.operations().size(), 2u);
  EXPECT_TRUE(none.operations().empty());
}

TEST_F(EngineTest, CopyCarriesPublicFieldsRemapsInnerReferencesAndKeepsOuterOnes) {
  const ObjectRef outsider = world().create("Outsider");
  const ObjectRef original = world().createTemplate("Root");
  const ObjectRef kid = spawn("Kid", original);
  // The local offset shows that children keep their place relative to the copied root: (0, 1, 0)
  // on a root placed at (10, 20, 0) gives the world position (10, 21, 0).
  kid->transform().setLocalPosition({0, 1, 0});
  Wiring& wiring = original->addComponent<Wiring>();
  wiring.count = 5;
  wiring.secret = 99;
  wiring.target = kid;
  wiring.outside = outsider;
  wiring.probe = kid->getComponent<Probe>();
  // The list mixes the root, an inner child and an object outside the template. Each entry must be
  // treated by itself: the first two are replaced by their copies, the third is kept.
  wiring.list = makeObjectList({original, kid, outsider});
  // The second row is null on purpose. It must come out as null, neither skipped nor turned into
  // an empty list.
  wiring.rows = std::make_shared<std::vector<ObjectList>>(
      std::vector<ObjectList>{makeObjectList({kid}), nullptr});

  const ObjectRef copy = world().instantiate(original, {10, 20, 0});
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->transform().childCount(), 1);
  const ObjectRef copyKid = copy->transform().child(0);
  EXPECT_FALSE(copyKid == kid);
  EXPECT_EQ(copyKid->transform().position(), (Vec3{10, 21, 0}));

  const Wiring* copied = copy->getComponent<Wiring>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->count, 5);
  EXPECT_EQ(copied->secret, 7);
  EXPECT_EQ(copied->target, copyKid);
  EXPECT_EQ(copied->outside, outsider);
  EXPECT_EQ(copied->probe.get(), copyKid->getComponent<Probe>());
  ASSERT_TRUE(copied->list);
  EXPECT_EQ(*copied->list, (std::vector<ObjectRef>{copy, copyKid, outsider}));
  ASSERT_TRUE(copied->rows);
  ASSERT_EQ(copied->rows->size(), 2u);
  ASSERT_TRUE((*copied->rows)[0]);
  EXPECT_EQ(*(*copied->rows)[0], (std::vector<ObjectRef>{copyKid}));
  EXPECT_FALSE((*copied->rows)[1]);

  // The copy's list is its own.
  copied->list->clear();
  (*copied->rows)[0]->clear();
  // Clearing the copy's lists must leave 3 entries and 1 entry in the original; a shared pointer
  // carried over as it is would show 0 in both.
  EXPECT_EQ(wiring.list->size(), 3u);
  EXPECT_EQ((*wiring.rows)[0]->size(), 1u);
  EXPECT_EQ(wiring.target, kid);
}

TEST_F(EngineTest, CopyOfALiveObjectKeepsTheOriginalsStateAndPlacesTheCopy) {
  const ObjectRef original = world().create("Live");
  original->setTag("Tower");
  original->transform().setPosition({1, 1, 0});
  original->transform().setLocalScale({2, 2, 1});
  original->addComponent<Wiring>().count = 3;
  const Quat quarter = quatFromEuler({0, 0, 90});

  // The position and rotation given replace those of the original, while tag, scale and public
  // fields come along. The original must not move, and a search by tag lists it before its copy.
  const ObjectRef copy = world().instantiate(original, {4, 5, 6}, quarter);
  EXPECT_EQ(copy->tag(), "Tower");
  EXPECT_EQ(copy->transform().position(), (Vec3{4, 5, 6}));
  EXPECT_EQ(copy->transform().rotation(), quarter);
  EXPECT_EQ(copy->transform().localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(copy->getComponent<Wiring>()->count, 3);
  EXPECT_EQ(original->transform().position(), (Vec3{1, 1, 0}));
  EXPECT_EQ(world().findAllWithTag("Tower"), (std::vector<ObjectRef>{original, copy}));
}

// The template's own inactive flag goes into the copy, which therefore does not awake inside
// instantiate(). Switching it on brings the awake, and the next frame the start and the first
// update.
TEST_F(EngineTest, CopyOfAnInactiveTemplateStaysAsleepUntilActivated) {
  const ObjectRef original = world().createTemplate("T");
  original->addComponent<Probe>();
  original->setActive(false);
  const ObjectRef copy = world().instantiate(original, {});
  fx.frames(1);
  EXPECT_TRUE(journal().empty());
  copy->setActive(true);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"awake T", "start T", "update T"}));
}

// setActive through a reference answers from the reference's slot whether the flag is set
// already; every way the object's own flag changes must show there.
TEST_F(EngineTest, ReferencesSwitchObjectsHoweverTheirFlagLastChanged) {
  // This first case changes the flag on the object itself and then switches through the reference.
  // If the slot still said "on", the call would take the request as already met and leave the
  // object off.
  const ObjectRef direct = spawn("Direct");
  direct->setActive(false);
  EXPECT_TRUE(setActive(direct, true));
  EXPECT_TRUE(direct->activeSelf()) << "switched off on the object itself";

  const ObjectRef original = world().createTemplate("T");
  original->addComponent<Probe>();
  original->setActive(false);
  const ObjectRef copy = world().instantiate(original, {});
  EXPECT_TRUE(setActive(copy, true));
  EXPECT_TRUE(copy->activeSelf()) << "a copy of an inactive template";

  const ObjectRef old = spawn("Old");
  old->setActive(false);
  world().destroy(old);
  fx.frames(1);
  // The slot's last object was inactive when it went. The new one starts active, so a flag left
  // over in the slot would make the request to switch it off look already met.
  const ObjectRef fresh = spawn("Fresh");
  ASSERT_EQ(fresh.id().index, old.id().index);
  EXPECT_TRUE(setActive(fresh, false));
  EXPECT_FALSE(fresh->activeSelf()) << "a slot whose last object was inactive";
  EXPECT_FALSE(setActive(old, true)) << "a reference to the gone object";

  journal(); // what the set-up wrote
  // Direct and the copy were started by the frame that removed the old object, so just their
  // updates are expected here.
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"update Direct", "update T"})) << "the fresh one stays off";
}

// --- Time -----------------------------------------------------------------------------------

TEST_F(EngineTest, TimeScaleSetDuringAFrameTakesEffectInTheNextFrame) {
  std::vector<float> scaled;
  std::vector<float> unscaled;
  spawn("A", {}, [](Probe& p) { p.world().time().setTimeScale(0.5f); });
  // B reads the frame times after A has changed the scale.
  spawn("B", {}, [&](Probe& p) {
    scaled.push_back(p.world().time().deltaTime());
    unscaled.push_back(p.world().time().unscaledDeltaTime());
  });
  fx.frames(2, 0.25f);
  // The scale set by A in the first frame does not reach B in that frame, so all components of a
  // frame see the same step: 0.25, then 0.25 * 0.5 = 0.125. The sum 0.375 is exact in binary,
  // which allows comparing for equality.
  EXPECT_EQ(scaled, (std::vector<float>{0.25f, 0.125f}));
  EXPECT_EQ(unscaled, (std::vector<float>{0.25f, 0.25f}));
  EXPECT_EQ(world().time().time(), 0.375);
}

TEST_F(EngineTest, RepeatingCallFromStartRunsInTheSameFrameAfterUpdates) {
  // The call is set up during the start pass with delay 0. It is due at once, yet it waits until
  // all updates of the frame are done, B's included.
  spawn("A", {}, {}, [](Probe& p) { p.world().invokeRepeating(p, "Tick", 0, 1); });
  spawn("B");
  journal();
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start A", "start B", "update A", "update B", "tick A"}));
}

TEST_F(EngineTest, LateUpdatesComeAfterEveryUpdateAndTimerEvenForWhatTheFrameDestroyed) {
  ObjectRef late;
  ObjectRef hidden;
  bool destroyed = false;
  spawn("A", {}, [&](Probe& p) {
    if (!destroyed) {
      destroyed = true;
      // L is destroyed before its own update, but it lives to the end of the frame, so it still
      // gets both its update and its late update. H is inactive and gets neither until it is
      // switched on.
      p.world().destroy(late);
    }
  });
  spawn("T", {}, {}, [](Probe& p) { p.world().invokeRepeating(p, "Tick", 0, 1); });
  late = spawn("L");
  late->addComponent<LateProbe>();
  hidden = spawn("H");
  hidden->addComponent<LateProbe>();
  hidden->setActive(false);
  journal();

  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start A", "start T", "start L", "update A", "update T", "update L",
                              "tick T", "late L"}));
  EXPECT_FALSE(late);
  hidden->setActive(true);
  fx.frames(1);
  // No tick here: the period of 1 second has not passed since the first frame.
  EXPECT_EQ(journal(), (Lines{"start H", "update A", "update T", "update H", "late H"}));
}

TEST_F(EngineTest, RepeatingCallNeedsAnOperationWithoutArgument) {
  const ObjectRef a = spawn("A");
  Probe& probe = *a->getComponent<Probe>();
  EXPECT_FALSE(world().invokeRepeating(probe, "Missing", 0, 1));
  // "Add" exists, but it needs an integer that a timer could not supply, so it is refused just
  // like an unknown name.
  EXPECT_FALSE(world().invokeRepeating(probe, "Add", 0, 1));
  journal();
  fx.frames(3);
  for (const std::string& line : journal()) {
    // rfind with position 0 looks for the text at the very beginning, so npos means that the line
    // does not start with "tick".
    EXPECT_EQ(line.rfind("tick", 0), std::string::npos) << line;
  }
}

struct RepeatCase {
  float delay;
  float period;
  float frameSeconds;
  int frames;
  // The calls expected after T = frames * frameSeconds: none while T is below the delay, otherwise
  // one plus the number of whole periods since the delay. Delay 0, period 0.25 and three frames of
  // 0.5 give T = 1.5 and 1 + 6 = 7 calls, more than one per frame. Delay 1 with three frames of
  // 0.25 gives 0.75 and no call.
  int calls;
};

class RepeatingCallTest : public EngineTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatingCallTest, RunsOnceThenOncePerPeriodOfGameTime) {
  const RepeatCase c = GetParam();
  const ObjectRef a = world().create("A");
  Probe& probe = a->addComponent<Probe>();
  ASSERT_TRUE(world().invokeRepeating(probe, "Tick", c.delay, c.period));
  fx.frames(c.frames, c.frameSeconds);
  int calls = 0;
  for (const std::string& line : journal()) {
    calls += line == "tick A" ? 1 : 0;
  }
  EXPECT_EQ(calls, c.calls);
}

// Made before the first frame, at game time 0.
INSTANTIATE_TEST_SUITE_P(
    Periods, RepeatingCallTest,
    ::testing::Values(RepeatCase{0, 0.5f, 0.25f, 1, 1}, RepeatCase{0, 0.5f, 0.25f, 8, 5},
                      RepeatCase{0, 1, 0.25f, 8, 3}, RepeatCase{0, 0.25f, 0.5f, 3, 7},
                      RepeatCase{1, 0.5f, 0.25f, 3, 0}, RepeatCase{1, 0.5f, 0.25f, 8, 3}));

// The first frame covers 100 seconds, with calls due at 0, 0.5 and so on up to 100, which makes
// 201. The bound must therefore be at least 201. The next frame covers two million periods and is
// cut off at the bound.
TEST_F(EngineTest, RepeatingCallCatchesUpABoundedNumberOfPeriodsAndCarriesOnAfterALongFrame) {
  const ObjectRef a = spawn("A");
  ASSERT_TRUE(world().invokeRepeating(*a->getComponent<Probe>(), "Tick", 0, 0.5f));
  const auto ticks = [this] {
    const Lines lines = journal();
    return std::count(lines.begin(), lines.end(), "tick A");
  };
  // Up to the bound a long frame calls once per period, as many short frames would.
  fx.frames(1, 100.0f);
  EXPECT_EQ(ticks(), 201);
  fx.frames(1, 1e6f);
  EXPECT_EQ(ticks(), World::kMostCatchUpCalls);
  // The periods past the bound are skipped: the next one comes a period or less later.
  fx.frames(1, 0.5f);
  EXPECT_EQ(ticks(), 1);
  // Where adding a period no longer changes the time, the frame still ends.
  fx.frames(1, 1e20f);
  // Near 1e20 even neighbouring doubles are 16384 apart, so adding 0.5 gives the same number
  // again. A loop that ran until the due time had passed the present would not end; the bound on
  // calls ends it.
  EXPECT_EQ(ticks(), World::kMostCatchUpCalls);
  fx.frames(1, 0.5f);
  EXPECT_LE(ticks(), 1);
}

TEST_F(EngineTest, RepeatingCallStandsStillWhileTimeScaleIsZero) {
  const ObjectRef a = spawn("A");
  ASSERT_TRUE(world().invokeRepeating(*a->getComponent<Probe>(), "Tick", 0, 0.5f));
  fx.frames(2, 0.25f); // ticks at 0.25 and 0.5, next due at 1.0
  world().time().setTimeScale(0);
  journal();
  fx.frames(50, 0.25f);
  for (const std::string& line : journal()) {
    EXPECT_NE(line, "tick A");
  }
  world().time().setTimeScale(1);
  // Game time goes on from 0.5 to 0.75, short of the tick due at 1.0, which comes with the frame
  // after. The 50 frames at scale 0 must have moved neither the time nor the due time.
  fx.frames(1, 0.25f);
  EXPECT_EQ(journal(), (Lines{"update A"}));
  fx.frames(1, 0.25f);
  EXPECT_EQ(journal(), (Lines{"update A", "tick A"}));
}

TEST_F(EngineTest, RepeatingCallEndsWithItsObjectEvenWhenTheSlotIsReused) {
  const ObjectRef a = spawn("A");
  ASSERT_TRUE(world().invokeRepeating(*a->getComponent<Probe>(), "Tick", 0, 0.25f));
  fx.frames(1, 0.25f);
  world().destroy(a);
  fx.frames(1, 0.25f);
  // B has a Probe with the same operation, so a timer tied to the slot would now write "tick B".
  // That is why the check below looks for any line beginning with "tick" and not just for A's.
  const ObjectRef b = spawn("B");
  ASSERT_EQ(b.id().index, a.id().index);
  journal();
  fx.frames(4, 0.25f);
  for (const std::string& line : journal()) {
    EXPECT_EQ(line.rfind("tick", 0), std::string::npos) << line;
  }
}

// --- Scenes ---------------------------------------------------------------------------------

TEST_F(EngineTest, RequestedSceneLoadHappensAtTheEndOfTheFrame) {
  ObjectRef a;
  ObjectRef b;
  bool requested = false;
  loadScenes({[&](World& w) {
                a = w.create("A");
                // The request comes from A's update, and B is still updated afterwards. The old
                // scene is taken down only at the end of the frame, so the code that asked for the
                // change does not lose its own object while it runs.
                a->addComponent(std::make_unique<Probe>([&](Probe& p) {
                  if (!requested) {
                    requested = true;
                    p.world().requestSceneLoad(1);
                  }
                }));
                b = w.create("B");
                b->addComponent<Probe>();
              },
              [](World& w) { w.create("N")->addComponent<Probe>(); }},
             0);
  journal();
  fx.frames(1);
  // The new scene's object awakes within the same frame, after the old scene's last update, and
  // starts in the next one.
  EXPECT_EQ(journal(), (Lines{"start A", "start B", "update A", "update B", "awake N"}));
  EXPECT_EQ(world().currentScene(), 1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  ASSERT_EQ(world().liveObjects().size(), 1u);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"start N", "update N"}));
}

// There is just scene 0, so both 5 and -1 are out of range. The deferred request is dropped and
// the direct load returns false; in either case the running scene must not have been cleared
// first.
TEST_F(EngineTest, RequestForAMissingSceneChangesNothing) {
  ObjectRef a;
  loadScenes({[&](World& w) { a = w.create("A"); }}, 0);
  world().requestSceneLoad(5);
  fx.frames(1);
  EXPECT_TRUE(a);
  EXPECT_EQ(world().currentScene(), 0);
  EXPECT_FALSE(world().loadSceneNow(-1));
  EXPECT_TRUE(a);
}

// --- Taps -----------------------------------------------------------------------------------

// A 1000 × 500 screen through a camera of half height 5 at (1, 1): a screen pixel (x, y), origin
// bottom-left, is the world point (1 + (x / 500 - 1) * 10, 1 + (y / 250 - 1) * 5).
class TapTest : public EngineTest {
protected:
  void SetUp() override {
    // The camera's half width follows from the screen: 5 * 1000 / 500 = 10. Pixel (750, 375) is
    // then the world point (1 + 0.5 * 10, 1 + 0.5 * 5) = (6, 3.5), where Near and Far lie one
    // behind the other.
    world().screen() = Screen{1000, 500};
    // A stray camera made first must not be the one taps go through.
    const ObjectRef stray = world().create("Stray");
    stray->transform().setPosition({100, 100, -10});
    stray->addComponent<Camera>();
    const ObjectRef eye = world().create("Eye");
    eye->setTag("MainCamera");
    eye->transform().setPosition({1, 1, -10});
    eye->addComponent<Camera>().orthographicSize = 5;
    near = tappable("Near", {6, 3.5f, 0});
    // The camera stands at z = -10, so Near at z = 0 is closer to it than Far at z = 5.
    far = tappable("Far", {6, 3.5f, 5});
    tappable("Away", {-4, -1.5f, 0});
  }

  // The area is 2 by 2 around the object, so it reaches 1 unit to each side. The probe from
  // spawn() logs the tap.
  ObjectRef tappable(std::string name, const Vec3 position) {
    const ObjectRef o = spawn(std::move(name));
    o->transform().setPosition(position);
    o->addComponent<TapArea>().size = {2, 2};
    return o;
  }

  // The input takes window pixels, origin top-left.
  void pressAt(const Vec2 screenPixel) {
    // Only the press is queued, to be handled by the next frame. The release is left to the
    // caller, which lets a test hold the pointer down.
    world().input().queuePointer(Input::EventKind::Down, world().screen().toWindow(screenPixel));
  }
  // Press and release are both queued before a single frame, so a click shorter than a frame must
  // still count as a tap. Lines of other steps are dropped from the result.
  Lines tapsAt(const Vec2 pixel) {
    pressAt(pixel);
    world().input().queuePointerUp();
    journal();
    fx.frames(1);
    Lines taps;
    for (const std::string& line : journal()) {
      if (line.rfind("tap", 0) == 0) {
        taps.push_back(line);
      }
    }
    return taps;
  }

  ObjectRef near;
  ObjectRef far;
};

struct TapCase {
  Vec2 pixel;
  Lines taps;
};

class TapPlacementTest : public TapTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapPlacementTest, PressGoesToTheNearestAreaUnderThePointer) {
  EXPECT_EQ(tapsAt(GetParam().pixel), GetParam().taps);
}

// Near covers x from 5 to 7. Pixel 725 is x = 1 + 0.45 * 10 = 5.5, inside; pixel 690 is 1 + 0.38 *
// 10 = 4.8, just outside. (250, 125) is (-4, -1.5), the centre of Away, and (500, 250) is (1, 1),
// where there is no area.
INSTANTIATE_TEST_SUITE_P(Pixels, TapPlacementTest,
                         ::testing::Values(TapCase{{750, 375}, {"tap Near"}},
                                           TapCase{{725, 375}, {"tap Near"}},
                                           TapCase{{690, 375}, {}},
                                           TapCase{{250, 125}, {"tap Away"}},
                                           TapCase{{500, 250}, {}}));

TEST_F(TapTest, InactiveAreaIsPassedOverForTheOneBehindIt) {
  near->setActive(false);
  EXPECT_EQ(tapsAt({750, 375}), (Lines{"tap Far"}));
  far->setActive(false);
  EXPECT_EQ(tapsAt({750, 375}), Lines{});
}

// Twin covers x from 5.5 to 7.5 and Near from 5 to 7, so the point at x = 6 lies in both, at equal
// depth. The tie goes to the newer object.
TEST_F(TapTest, AreasAtTheSameDepthGoToTheOneMadeLast) {
  tappable("Twin", {6.5f, 3.5f, 0});
  EXPECT_EQ(tapsAt({750, 375}), (Lines{"tap Twin"}));
}

// No release is queued, so the pointer stays down for four frames. The single tap over all of them
// shows that the press counts and not the held state.
TEST_F(TapTest, HeldPointerTapsOnlyInTheFrameOfThePress) {
  pressAt({750, 375});
  journal();
  fx.frames(1);
  fx.frames(3);
  int taps = 0;
  for (const std::string& line : journal()) {
    taps += line == "tap Near" ? 1 : 0;
  }
  EXPECT_EQ(taps, 1);
}

TEST_F(TapTest, TapOnAnObjectNotYetStartedComesAfterItsStart) {
  // This frame uses up the starts of the objects made in SetUp, so that the log of the next one
  // can begin with "start Late".
  fx.frames(1);
  // At z = -1 the new area is closer to the camera than Near, so the press is meant for it
  // although it has not started yet.
  tappable("Late", {6, 3.5f, -1});
  pressAt({750, 375});
  journal();
  fx.frames(1);
  const Lines lines = journal();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "start Late");
  // The tap is the second line, ahead of the updates of the other objects: taps are handed out
  // between the starts and the updates of a frame.
  EXPECT_EQ(lines[1], "tap Late");
}

} // namespace
} // namespace mw

namespace mw {
namespace {

// The second sprite takes over the name without ending the life of the first, so references handed
// out earlier go on working. Replacing the stored object in place would leave "first" dangling.
TEST(ResourcesTest, AReplacedAssetStaysValidForWhoeverStillHoldsIt) {
  Resources resources;
  const Sprite& first = resources.add(std::make_unique<Sprite>("UI/Panel", 10, 20));
  const Sprite& second = resources.add(std::make_unique<Sprite>("UI/Panel", 30, 40));
  EXPECT_EQ(resources.load<Sprite>("UI/Panel"), &second) << "new lookups find the newer one";
  EXPECT_EQ(first.width(), 10) << "the older one is still alive";
  EXPECT_EQ(first.name(), "UI/Panel");
}

} // namespace
} // namespace mw
