/*
 * Checks how transforms combine position, rotation and scale down a chain of parents, and how
 * world values are turned back into local ones. Small trees are built in a headless world, placed,
 * and read again through position(), up(), lossyScale() and eulerAngles(). One group reads values
 * before changing an ancestor, to catch world values that have gone stale. Results that go through
 * general turns are compared within a tolerance, while quarter turns and repeated calculations
 * must match exactly.
 */
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "fixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace mw {

// Found by GoogleTest through the argument's namespace, so failures show angles, not bytes.
static void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

// Room for float rounding in coordinates of a few units. Checks that promise exact values use
// EXPECT_EQ instead.
constexpr float kTolerance = 1e-5f;

void expectNear(const Vec3 actual, const Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// GoogleTest makes a new fixture object for each test, so each starts with its own world and
// objects may reuse names such as "P".
class TransformTest : public ::testing::Test {
protected:
  World& world() { return fx.world(); }
  test::HeadlessFixture fx;
};

// The world position is the local one scaled, then turned, then moved by the parent. In the last
// case below, (1, 0, 0) doubles to (2, 0, 0), a quarter turn about z makes it (0, 2, 0), and
// adding (1, 1, 0) gives (1, 3, 0).
struct ChildCase {
  Vec3 parentPosition;
  Vec3 parentEuler;
  Vec3 parentScale;
  Vec3 childLocal;
  Vec3 childWorld;
};

class ChildPlacementTest : public TransformTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ChildPlacementTest, ChildWorldPositionFollowsParentPlacement) {
  const ChildCase c = GetParam();
  const ObjectRef parent = world().create("P");
  const ObjectRef child = world().create("C", parent);
  parent->transform().setPosition(c.parentPosition);
  parent->transform().setEulerAngles(c.parentEuler);
  parent->transform().setLocalScale(c.parentScale);
  child->transform().setLocalPosition(c.childLocal);
  expectNear(child->transform().position(), c.childWorld);

  // Placing the child at a world point gives back that point, whatever the parent does.
  child->transform().setPosition({3, -2, 1});
  expectNear(child->transform().position(), {3, -2, 1});
}

// The single-axis turns pin down the direction of rotation: a quarter turn about y takes x to -z,
// and one about x takes y to z. The scale case has three different factors, so mixed-up axes would
// show.
INSTANTIATE_TEST_SUITE_P(
    Placements, ChildPlacementTest,
    ::testing::Values(ChildCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                      ChildCase{{5, -1, 2}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {6, 1, 5}},
                      ChildCase{{0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      ChildCase{{0, 0, 0}, {0, 0, 180}, {1, 1, 1}, {1, 2, 0}, {-1, -2, 0}},
                      ChildCase{{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
                      ChildCase{{0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
                      ChildCase{{0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
                      ChildCase{{1, 1, 0}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {1, 3, 0}}));

TEST_F(TransformTest, GrandchildComposesRotationAndScaleOfEveryAncestor) {
  const ObjectRef root = world().create("Root");
  const ObjectRef middle = world().create("Middle", root);
  const ObjectRef leaf = world().create("Leaf", middle);
  root->transform().setEulerAngles({0, 0, 90});
  root->transform().setLocalScale({2, 2, 2});
  middle->transform().setLocalPosition({1, 0, 0});
  middle->transform().setLocalRotation(quatFromEuler({0, 0, 90}));
  leaf->transform().setLocalPosition({1, 0, 0});

  // The root doubles (1, 0, 0) and turns it to (0, 2, 0). The leaf's offset is first turned by the
  // middle to (0, 1, 0), which puts it at (1, 1, 0) in the root's space; doubled and turned, that
  // is (-2, 2, 0).
  expectNear(middle->transform().position(), {0, 2, 0});
  expectNear(leaf->transform().position(), {-2, 2, 0});
  expectNear(leaf->transform().lossyScale(), {2, 2, 2});
  EXPECT_EQ(leaf->transform().eulerAngles(), (Vec3{0, 0, 180}));

  // A world rotation given to the leaf is kept against its turned ancestors.
  leaf->transform().setEulerAngles({0, 0, 270});
  EXPECT_EQ(leaf->transform().eulerAngles(), (Vec3{0, 0, 270}));
  // Turning the leaf happens about its own origin, so its position has to stay.
  expectNear(leaf->transform().position(), {-2, 2, 0});
}

TEST_F(TransformTest, TranslateMovesInWorldAxesEvenUnderATurnedParent) {
  const ObjectRef parent = world().create("P");
  parent->transform().setEulerAngles({0, 0, 90});
  parent->transform().setLocalScale({2, 2, 2});
  const ObjectRef child = world().create("C", parent);
  child->transform().setPosition({1, 1, 0});
  // Were the step taken in the parent's axes, it would be doubled and turned to (0, 2, 0), and the
  // child would end at (1, 3, 0) instead of (2, 1, 0).
  child->transform().translate({1, 0, 0});
  expectNear(child->transform().position(), {2, 1, 0});
  parent->transform().translate({0, 0, 5});
  expectNear(parent->transform().position(), {0, 0, 5});
  expectNear(child->transform().position(), {2, 1, 5});
}

// A chain of three whose world values are read, then changed at one level: every read must
// give the very bits of the same chain built afresh and read once.
struct Chain {
  ObjectRef root;
  ObjectRef middle;
  ObjectRef leaf;
};

// One change to a chain and the label shown when it fails. The change is a plain function pointer,
// so the lambdas below cannot capture anything and work only on the chain they are given.
struct ChainChange {
  const char* what;
  void (*apply)(const Chain&);
};

// Turns at the root and scales at the middle, so position, rotation and scale all have something
// to pass down. Two chains made in one world share no parent, so changing one leaves the other
// alone.
Chain makeChain(World& world) {
  Chain c{world.create("Root"), {}, {}};
  c.middle = world.create("Middle", c.root);
  c.leaf = world.create("Leaf", c.middle);
  c.root->transform().setPosition({1, 2, 0});
  c.root->transform().setEulerAngles({0, 0, 30});
  c.middle->transform().setLocalPosition({0.5f, 0, 0});
  c.middle->transform().setLocalScale({1.5f, 1.5f, 1});
  c.leaf->transform().setLocalPosition({0, 0.25f, 0});
  return c;
}

class CachedPlacementTest : public TransformTest,
                            public ::testing::WithParamInterface<ChainChange> {};

TEST_P(CachedPlacementTest, WorldValuesFollowAChangeMadeAfterTheyWereRead) {
  // The two reads below come before the change, so that any world value kept from them would be
  // out of date afterwards. The second chain is changed before anything is read from it.
  const Chain read = makeChain(world());
  (void)read.leaf->transform().position();
  (void)read.leaf->transform().rotation();
  GetParam().apply(read);

  const Chain fresh = makeChain(world());
  GetParam().apply(fresh);
  for (const auto& [cached, built] :
       {std::pair{read.middle, fresh.middle}, std::pair{read.leaf, fresh.leaf}}) {
    // The turn and the scale alone are worked out while the rest is out of date; the fresh
    // chain's come with its whole placement.
    const Vec3 upAlone = cached->transform().up();
    const Vec3 scaleAlone = cached->transform().lossyScale();
    // Equality without tolerance is possible because both chains go through the same arithmetic on
    // the same inputs.
    EXPECT_EQ(cached->transform().position(), built->transform().position()) << GetParam().what;
    EXPECT_EQ(upAlone, built->transform().up()) << GetParam().what;
    EXPECT_EQ(cached->transform().up(), built->transform().up()) << GetParam().what;
    EXPECT_EQ(scaleAlone, built->transform().lossyScale()) << GetParam().what;
    EXPECT_EQ(cached->transform().lossyScale(), built->transform().lossyScale()) << GetParam().what;
  }
  // Where a place tried out would put the leaf is where placing it there does.
  const Vec3 tried{0.3f, -0.7f, 0.1f};
  // Applying the change again puts the leaf's ancestors through another update just before the
  // question. positionAt() must be asked before the leaf is placed, or it would be compared with a
  // placement already made.
  GetParam().apply(read);
  const Vec3 foreseen = read.leaf->transform().positionAt(tried);
  read.leaf->transform().setLocalPosition(tried);
  EXPECT_EQ(foreseen, read.leaf->transform().position()) << GetParam().what;
}

// Changes at each of the three levels. Setting a world position on the middle or the leaf also
// needs the way back through the turned and scaled ancestors.
INSTANTIATE_TEST_SUITE_P(
    Changes, CachedPlacementTest,
    ::testing::Values(ChainChange{"root moved",
                                  [](const Chain& c) {
                                    c.root->transform().translate({0.5f, -1, 0});
                                  }},
                      ChainChange{"root turned",
                                  [](const Chain& c) {
                                    c.root->transform().setEulerAngles({0, 0, 75});
                                  }},
                      ChainChange{"root scaled",
                                  [](const Chain& c) {
                                    c.root->transform().setLocalScale({2, 0.5f, 1});
                                  }},
                      ChainChange{"middle moved",
                                  [](const Chain& c) {
                                    c.middle->transform().setPosition({-3, 4, 0});
                                  }},
                      ChainChange{"middle turned",
                                  [](const Chain& c) {
                                    c.middle->transform().setUp({1, 1, 0});
                                  }},
                      ChainChange{"leaf placed", [](const Chain& c) {
                                    c.leaf->transform().setPosition({7, 7, 0});
                                  }}));

TEST_F(TransformTest, ChildrenAreReachedByIndexInCreationOrder) {
  const ObjectRef parent = world().create("P");
  const ObjectRef first = world().create("first", parent);
  const ObjectRef second = world().create("second", parent);
  EXPECT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(parent->transform().child(0), first);
  EXPECT_EQ(parent->transform().child(1), second);
  // An index past the end or below zero gives an empty reference, as does parent() on an object at
  // the top.
  EXPECT_FALSE(parent->transform().child(2));
  EXPECT_FALSE(parent->transform().child(-1));
  EXPECT_EQ(second->transform().parent(), parent);
  EXPECT_FALSE(parent->transform().parent());
}

// The direction need not have unit length, but the resulting up axis does: (3, 4, 0) has length 5
// and gives (0.6, 0.8, 0).
struct UpCase {
  Vec3 direction;
  Vec3 up;
  // Where the object's x axis ends up: tells the shortest turn from the others.
  Vec3 right;
};

class SetUpTest : public TransformTest, public ::testing::WithParamInterface<UpCase> {};

TEST_P(SetUpTest, SetUpTurnsTheUpAxisOntoTheDirectionByTheShortestTurn) {
  const UpCase c = GetParam();
  const ObjectRef o = world().create("O");
  o->transform().setEulerAngles({0, 0, 45}); // an earlier turn must not matter
  o->transform().setUp(c.direction);
  expectNear(o->transform().up(), c.up);
  expectNear(rotate(o->transform().rotation(), {1, 0, 0}), c.right);
}

// For the last case, straight down, every half turn about a level axis is equally short. The
// expected x axis of (-1, 0, 0) settles on the one about z; a half turn about x would leave it at
// (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(Directions, SetUpTest,
                         ::testing::Values(UpCase{{0, 1, 0}, {0, 1, 0}, {1, 0, 0}},
                                           UpCase{{1, 0, 0}, {1, 0, 0}, {0, -1, 0}},
                                           UpCase{{-2, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
                                           UpCase{{3, 4, 0}, {0.6f, 0.8f, 0}, {0.8f, -0.6f, 0}},
                                           UpCase{{0, 0, 1}, {0, 0, 1}, {1, 0, 0}},
                                           UpCase{{0, -1, 0}, {0, -1, 0}, {-1, 0, 0}}));

TEST_F(TransformTest, SetUpOnAChildPointsItsWorldUpAxis) {
  const ObjectRef parent = world().create("P");
  parent->transform().setEulerAngles({0, 0, 90});
  const ObjectRef child = world().create("C", parent);
  // The parent's quarter turn points its up axis at -x, so the child needs a local half turn to
  // point at +x. Setting the local rotation as if it were the world one would fail here.
  child->transform().setUp({1, 0, 0});
  expectNear(child->transform().up(), {1, 0, 0});
}

// A zero vector has no direction, and dividing it by its length would give NaN, which would spread
// to every child's position.
TEST_F(TransformTest, SetUpWithAZeroDirectionGivesNoTurnRatherThanNaN) {
  const ObjectRef o = world().create("O");
  o->transform().setUp({0, 0, 0});
  EXPECT_EQ(o->transform().rotation(), Quat{});
}

class QuarterTurnTest : public TransformTest, public ::testing::WithParamInterface<Vec3> {};

TEST_P(QuarterTurnTest, EulerAnglesOfQuarterTurnsComeBackExactly) {
  const Vec3 angles = GetParam();
  const ObjectRef o = world().create("O");
  o->transform().setEulerAngles(angles);
  // Compared exactly, so 90 must come back as 90 and not as a neighbouring float, although the
  // angles pass through a quaternion in between.
  EXPECT_EQ(o->transform().eulerAngles(), angles);
}

// Gives 24 cases: for each of four y angles, four z angles with x at 0, and two tipped ones.
std::vector<Vec3> quarterTurns() {
  std::vector<Vec3> turns;
  for (const float y : {0.0f, 90.0f, 180.0f, 270.0f}) {
    for (const float z : {0.0f, 90.0f, 180.0f, 270.0f}) {
      turns.push_back({0, y, z});
    }
    // Tipped a quarter turn forward or back, z cannot be told from y and reads as 0.
    turns.push_back({90, y, 0});
    turns.push_back({270, y, 0});
  }
  return turns;
}

INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurnTest, ::testing::ValuesIn(quarterTurns()));

struct SameTurnCase {
  Vec3 given;
  Vec3 read;
};

class EquivalentTurnTest : public TransformTest,
                           public ::testing::WithParamInterface<SameTurnCase> {};

TEST_P(EquivalentTurnTest, AnglesOutsideTheUsualRangesReadBackAsTheSameTurn) {
  const SameTurnCase c = GetParam();
  const ObjectRef o = world().create("O");
  o->transform().setEulerAngles(c.given);
  EXPECT_EQ(o->transform().eulerAngles(), c.read);
  // Checks the table itself: both sets of angles must carry all three axes to the same places,
  // which makes them one and the same rotation.
  for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
    expectNear(rotate(quatFromEuler(c.read), axis), rotate(quatFromEuler(c.given), axis));
  }
}

// Angles come back between 0 and 360, so -90 reads as 270 and 450 as 90. A half turn about x reads
// as half turns about y and z. Tipped by 90, the z angle is taken off y: 0 - 90 is -90, which
// reads as 270.
INSTANTIATE_TEST_SUITE_P(Turns, EquivalentTurnTest,
                         ::testing::Values(SameTurnCase{{0, 0, -90}, {0, 0, 270}},
                                           SameTurnCase{{0, 0, 450}, {0, 0, 90}},
                                           SameTurnCase{{180, 0, 0}, {0, 180, 180}},
                                           SameTurnCase{{90, 0, 90}, {90, 270, 0}},
                                           SameTurnCase{{0, 360, 0}, {0, 0, 0}}));

} // namespace
} // namespace mw
