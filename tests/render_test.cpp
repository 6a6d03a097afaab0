/*
 * Builds small worlds without a window, turns them into a DrawList and compares shapes, text,
 * drawing order and pixel positions with numbers worked out by hand. RenderTest supplies the
 * world, the renderer, one list that is refilled on each draw() and helpers that make objects;
 * CanvasLayoutTest and PointerTest build on it. World objects reach the window through the camera,
 * canvas elements through anchors and the canvas scale. Pointer tests queue events, run a frame
 * and then read the log, since nothing is routed until a frame runs. Shape helpers and colour
 * parsing are tested without a world.
 */
#include "engine/camera.h"
#include "engine/field_assignment.h"
#include "engine/render_components.h"
#include "engine/sprite.h"
#include "engine/ui_components.h"
#include "engine/vector_drawing.h"
#include "engine/world.h"
#include "fixture.h"
#include "render/canvas_layout.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "render/ui_pointer_router.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mw {
namespace {

using Lines = std::vector<std::string>;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
// Equal to the design resolution, so with the fixture's 3 pixels a point the canvas scale is 1 and
// layout pixels can be read directly as window pixels.
constexpr Vec2 kFullHd{1920, 1080};

// Colours compare by their notation, so a failure shows which shape came where.
std::string hex(const Color color) {
  return hexFromColor(color);
}

void expectNear(const Vec2 actual, const Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

void expectRect(const WindowRect& actual, const WindowRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.left, expected.left, 1e-2f) << what << " left";
  EXPECT_NEAR(actual.top, expected.top, 1e-2f) << what << " top";
  EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what << " width";
  EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what << " height";
}

// The colour of every entry, in drawing order.
Lines colorsInOrder(const DrawList& list) {
  // Tests give their shapes distinct colours and use them as names, so one comparison checks what
  // was drawn, how often and in which order.
  Lines out;
  for (const DrawList::Entry& entry : list.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon:
      out.push_back(hex(list.polygon(entry).color));
      break;
    case DrawList::Kind::Line:
      out.push_back(hex(list.line(entry).color));
      break;
    case DrawList::Kind::Circle:
      out.push_back(hex(list.circle(entry).color));
      break;
    case DrawList::Kind::Text:
      out.push_back(hex(list.text(entry).color));
      break;
    case DrawList::Kind::Sprite:
      out.push_back(hex(list.sprite(entry).tint));
      break;
    }
  }
  return out;
}

// The pointers lead into the list itself. Read them before the next draw(), which refills the same
// list.
std::vector<const FilledPolygon*> polygons(const DrawList& list) {
  std::vector<const FilledPolygon*> out;
  for (const DrawList::Entry& entry : list.entries()) {
    if (entry.kind == DrawList::Kind::Polygon) {
      out.push_back(&list.polygon(entry));
    }
  }
  return out;
}

// Top is the smallest y. In window pixels that is the upper edge, but in a drawing's own space,
// where y grows upwards, it is the lower one.
struct Extent {
  float left;
  float right;
  float top;
  float bottom;
};

// Starts from the first point, so the outline must have at least one. Tests check the number of
// shapes or points first where it could be zero.
Extent extentOf(const std::vector<Vec2>& points) {
  Extent e{points[0].x, points[0].x, points[0].y, points[0].y};
  for (const Vec2 p : points) {
    e = {std::min(e.left, p.x), std::max(e.right, p.x), std::min(e.top, p.y),
         std::max(e.bottom, p.y)};
  }
  return e;
}

// A drawing's own space runs from -0.5 to 0.5 on both axes, so this square fills the whole rect or
// size it is shown at. Being white, it takes on the exact colour it is tinted with.
VectorDrawing whiteSquare() {
  return VectorDrawing().rect({-0.5f, -0.5f}, {0.5f, 0.5f}, kWhite);
}

class RenderTest : public ::testing::Test {
protected:
  // At a phone's density the canvas scale is exactly the design fit on every window here, so
  // the expected rects read as design pixels times that fit.
  void SetUp() override { world().screen().pixelsPerPoint = 3; }

  World& world() { return fx.world(); }

  const Sprite* sprite(const std::string& name, VectorDrawing drawing) {
    return &world().resources().add(std::make_unique<Sprite>(name, 64, 64, std::move(drawing)));
  }
  // Adding an asset again would replace the one renderers already point at.
  const Sprite* square() {
    const Sprite* added = world().resources().load<Sprite>("Test/Square");
    return added != nullptr ? added : sprite("Test/Square", whiteSquare());
  }

  // The orthographic size is half the height of the view in world units: 5 on a window 1080 high
  // gives 1080 / 10 = 108 pixels a unit. Expected positions in the tests below rest on that.
  ObjectRef camera(const float orthographicSize, const Vec3 position = {0, 0, -10}) {
    const ObjectRef made = world().create("Main Camera");
    made->setTag("MainCamera");
    made->transform().setPosition(position);
    made->addComponent<Camera>().orthographicSize = orthographicSize;
    return made;
  }

  // Both the name and the RectTransform count: ElementsOutsideACanvasHaveNoWindowRect shows that a
  // root with just one of them lays out nothing.
  ObjectRef canvas() {
    const ObjectRef root = world().create("Canvas");
    root->addComponent<RectTransform>().size = kDesignResolution;
    return root;
  }

  // The anchor is a point of the parent's rect and the pivot a point of the element's own, both
  // from 0 to 1 with y upwards. The position leads from anchor to pivot in layout pixels, so {0,
  // 1}, {0, 1}, {100, -50} puts the top-left corner 100 right of and 50 below the parent's.
  ObjectRef element(std::string name, const ObjectRef parent, const Vec2 anchor, const Vec2 pivot,
                    const Vec2 position, const Vec2 size) {
    const ObjectRef made = world().create(std::move(name), parent);
    auto& rect = made->addComponent<RectTransform>();
    rect.anchor = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.size = size;
    return made;
  }

  // A centred element of `size` layout pixels.
  ObjectRef centred(std::string name, const ObjectRef parent, const Vec2 size) {
    return element(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  }

  // Without a picture the image is a plain rectangle of its colour, which adds a single polygon to
  // the list.
  Image& image(const ObjectRef object, const Color color, const Sprite* picture = nullptr) {
    auto& made = object->addComponent<Image>();
    made.color = color;
    made.sprite = picture;
    return made;
  }

  // Since the square is white, the tint comes back unchanged from colorsInOrder and identifies the
  // object.
  SpriteRenderer& spriteObject(std::string name, const Color tint, const int order,
                               const ObjectRef parent = {}) {
    auto& renderer = world().create(std::move(name), parent)->addComponent<SpriteRenderer>();
    renderer.sprite = square();
    renderer.color = tint;
    renderer.sortingOrder = order;
    return renderer;
  }

  // Returns the fixture's own list, not a copy. A reference from an earlier call shows the new
  // frame after the next one, so finish reading a frame before drawing again.
  const DrawList& draw(const Vec2 window = kFullHd) {
    sceneRenderer.build(world(), window, list);
    return list;
  }

  test::HeadlessFixture fx;
  // The renderer and the list live as long as the test, so a second draw() reuses both and shows
  // whether anything is left over from the frame before.
  SceneRenderer sceneRenderer;
  DrawList list;
};

// --- Canvas layout -------------------------------------------------------------------------

struct ScaleCase {
  Vec2 window;
  float pixelsPerPoint;
  float scale;
};

TEST(CanvasScaleTest, TheLayoutFitsShowsMoreOfLargeScreensAndKeepsFingertipsOnPhones) {
  // The rows agree with one rule: the larger of three quarters of the design fit and a third of
  // the pixels per point, but no more than the fit. For 2048 x 1536 at 2 the fit is 1.0667, three
  // quarters of it 0.8 and a third of the density 0.667, so 0.8 wins. For 1704 x 960 at 3 the
  // density asks for 1 and the fit of 0.8875 limits it.
  const ScaleCase cases[] = {
      // Desktops: a quarter more canvas than the design.
      {{1920, 1080}, 1, 0.75f},
      {{1280, 720}, 1, 0.5f},
      {{2560, 1080}, 1, 0.75f},
      {{1080, 1920}, 1, 0.5625f * 0.75f},
      // Phones and tablets: a layout pixel stays a third of a point.
      {{2220, 1080}, 3, 1},
      {{2532, 1170}, 3, 1},
      {{2048, 1536}, 2, 0.8f},
      // Too small for fingertips: the layout still fits.
      {{1704, 960}, 3, 1704.0f / 1920},
      {{0, 0}, 1, 0},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_NEAR(canvasScale(c.window, c.pixelsPerPoint), c.scale, 1e-6f)
        << c.window.x << " x " << c.window.y << " at " << c.pixelsPerPoint;
  }
}

struct AnchorCase {
  const char* aspect;
  Vec2 window;
  WindowRect topRight;
  WindowRect bottomLeft;
  WindowRect centre;
};

class CanvasLayoutTest : public RenderTest {
protected:
  // A missing element fails the test without stopping it, and the empty rect returned lets the
  // remaining comparisons run. An ASSERT would not compile here, because it needs a function that
  // returns nothing.
  static WindowRect rectIn(const CanvasLayout& layout, const ObjectRef object) {
    for (const LaidOutElement& e : layout.screenElements()) {
      if (e.object == object.get()) {
        return e.rect;
      }
    }
    ADD_FAILURE() << object->name() << " was not laid out";
    return {};
  }
};

TEST_F(CanvasLayoutTest, AnchoredElementsStickToTheWindowEdgesOnEveryAspect) {
  const ObjectRef root = canvas();
  const ObjectRef topRight = element("Top Right", root, {1, 1}, {1, 1}, {-20, -10}, {200, 100});
  const ObjectRef bottomLeft = element("Bottom Left", root, {0, 0}, {0, 0}, {30, 40}, {200, 100});
  const ObjectRef centre = element("Centre", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});

  // Offsets and sizes shrink with the scale while the edges stay those of the window. At 1440 x
  // 1080 the scale is 0.75, so the top right element is 150 wide, ends 15 short of the edge and
  // starts at 1440 - 15 - 150 = 1275.
  const AnchorCase cases[] = {
      {"16:9", {1920, 1080}, {1700, 10, 200, 100}, {30, 940, 200, 100}, {860, 490, 200, 100}},
      {"4:3", {1440, 1080}, {1275, 7.5f, 150, 75}, {22.5f, 975, 150, 75}, {645, 502.5f, 150, 75}},
      {"tall",
       {1080, 1920},
       {956.25f, 5.625f, 112.5f, 56.25f},
       {16.875f, 1841.25f, 112.5f, 56.25f},
       {483.75f, 931.875f, 112.5f, 56.25f}},
      {"wide", {2560, 1080}, {2340, 10, 200, 100}, {30, 940, 200, 100}, {1180, 490, 200, 100}},
  };
  for (const AnchorCase& c : cases) {
    CanvasLayout layout;
    // A new layout is built for each window, while the objects stay the same: positions depend on
    // the window passed in, not on anything stored in the elements.
    layout.build(world(), c.window);
    const std::string name = c.aspect;
    expectRect(rectIn(layout, topRight), c.topRight, name + " top right");
    expectRect(rectIn(layout, bottomLeft), c.bottomLeft, name + " bottom left");
    expectRect(rectIn(layout, centre), c.centre, name + " centre");
    // The one-element query walks the same chain.
    expectRect(*elementWindowRect(*topRight, c.window), c.topRight, name + " queried");
    expectRect(rectIn(layout, root), {0, 0, c.window.x, c.window.y}, name + " canvas");
  }
}

// On a phone the interface keeps out of the cut-outs, at the scale the whole window gives; bars
// and backdrops stretched across the canvas still reach the window's edges, and so does what
// stretches inside them.
TEST_F(CanvasLayoutTest, AnchorsKeepInsideThePhonesCutOutsWhileStretchedElementsRunUnderThem) {
  const ObjectRef root = canvas();
  const ObjectRef topRight = element("Top Right", root, {1, 1}, {1, 1}, {-20, -10}, {200, 100});
  const ObjectRef bottomLeft = element("Bottom Left", root, {0, 0}, {0, 0}, {30, 40}, {200, 100});
  // Width 0 would leave nothing to see, so a bar as wide as the window proves that the stretch
  // sets the width and the given size does not. The height of 100 still counts and becomes 75
  // pixels.
  const ObjectRef bar = element("Bar", root, {0.5f, 1}, {0.5f, 1}, {}, {0, 100});
  bar->getComponent<RectTransform>()->stretchWidth = true;
  // Sits in the stretched bar rather than directly in the canvas, to show that a stretch inside it
  // takes the bar's full rect and not the narrower one between the cut-outs.
  const ObjectRef inBar = element("In Bar", bar, {0, 0}, {0, 0}, {}, {0, 0});
  inBar->getComponent<RectTransform>()->stretchWidth = true;
  inBar->getComponent<RectTransform>()->stretchHeight = true;
  const ObjectRef backdrop = element("Backdrop", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
  backdrop->getComponent<RectTransform>()->stretchWidth = true;
  backdrop->getComponent<RectTransform>()->stretchHeight = true;

  // The insets are left 100, top 0, right 50 and bottom 40, which leaves a canvas of 1770 x 1040.
  // One pixel a point replaces the fixture's 3, hence the scale of 0.75. The top right element
  // ends at 1920 - 50 - 15 = 1855 and starts 150 before that, at 1705.
  world().screen() = Screen{1920, 1080, 1, SafeInsets{100, 0, 50, 40}};
  CanvasLayout layout;
  layout.build(world(), kFullHd);
  // Three quarters of a window pixel to a layout pixel, as on any 1920 x 1080 window.
  expectRect(rectIn(layout, topRight), {1705, 7.5f, 150, 75}, "top right");
  expectRect(rectIn(layout, bottomLeft), {122.5f, 935, 150, 75}, "bottom left");
  expectRect(rectIn(layout, bar), {0, 0, 1920, 75}, "bar");
  expectRect(rectIn(layout, inBar), {0, 0, 1920, 75}, "inside the bar");
  expectRect(rectIn(layout, backdrop), {0, 0, 1920, 1080}, "backdrop");
  expectRect(rectIn(layout, root), {100, 0, 1770, 1040}, "canvas");
  expectRect(*elementWindowRect(*bottomLeft, kFullHd), {122.5f, 935, 150, 75}, "queried");
  // A picture of the screen at half its size has its cut-outs at half theirs.
  CanvasLayout half;
  // The insets belong to a screen 1920 wide and this window is 960, so they are halved to 50, 0,
  // 25 and 20: the canvas is 960 - 75 = 885 wide and 540 - 20 = 520 high.
  half.build(world(), {960, 540});
  expectRect(rectIn(half, root), {50, 0, 885, 520}, "canvas at half the size");
}

TEST_F(CanvasLayoutTest, ChildrenPlaceInTheirParentsRectAndStretchWithItsScale) {
  const ObjectRef root = canvas();
  const ObjectRef panel = element("Panel", root, {0, 1}, {0, 1}, {100, -50}, {400, 300});
  // A plain object in between spans the panel's rect.
  const ObjectRef holder = world().create("Holder", panel);
  // Hangs from the bottom-right corner of the panel, which lies at (500, 350): 10 in from the
  // right and 50 wide gives a left edge of 440, 10 up and 20 high gives a top of 320.
  const ObjectRef badge = element("Badge", holder, {1, 0}, {1, 0}, {-10, 10}, {50, 20});

  expectRect(*elementWindowRect(*panel, kFullHd), {100, 50, 400, 300}, "panel");
  expectRect(*elementWindowRect(*badge, kFullHd), {440, 320, 50, 20}, "badge");

  // Scaled around its pivot, the panel's top-left corner stays put and the badge moves out.
  panel->transform().setLocalScale({2, 2, 1});
  expectRect(*elementWindowRect(*panel, kFullHd), {100, 50, 800, 600}, "scaled panel");
  expectRect(*elementWindowRect(*badge, kFullHd), {780, 590, 100, 40}, "badge of scaled panel");
}

TEST_F(CanvasLayoutTest, ElementsOutsideACanvasHaveNoWindowRect) {
  // Each root lacks one half of what makes a canvas: this one has a RectTransform under another
  // name, the next has the name but no RectTransform.
  const ObjectRef loose = element("Loose", {}, {0, 0}, {0, 0}, {}, {10, 10});
  const ObjectRef fakeRoot = world().create("Canvas");
  const ObjectRef underFake = element("Under", fakeRoot, {0, 0}, {0, 0}, {}, {10, 10});
  EXPECT_FALSE(elementWindowRect(*loose, kFullHd));
  EXPECT_FALSE(elementWindowRect(*underFake, kFullHd));
  CanvasLayout layout;
  layout.build(world(), kFullHd);
  EXPECT_TRUE(layout.screenElements().empty());
}

// --- World through the camera --------------------------------------------------------------

struct PlacementCase {
  const char* name;
  Vec2 window;
  float zDegrees;
  // Window positions of the arrow's tail corners and its tip.
  Vec2 lowerTail;
  Vec2 tip;
  Vec2 upperTail;
};

TEST_F(RenderTest, SpriteIsPlacedByPositionRotationAndScaleThroughTheCamera) {
  camera(5, {1, 0, -10});
  // An arrow pointing along the sprite's x axis, so a turn shows.
  const Sprite* arrow = sprite(
      "Test/Arrow", VectorDrawing().polygon({{-0.5f, -0.5f}, {0.5f, 0}, {-0.5f, 0.5f}}, kRed));
  const ObjectRef holder = world().create("Holder");
  // The same factor on both axes keeps the ship from being skewed when it turns below its parent,
  // so the expected corners remain a plain rotation.
  holder->transform().setLocalScale({2, 2, 1});
  const ObjectRef ship = world().create("Ship", holder);
  ship->transform().setLocalPosition({1.5f, 1, 0}); // (3, 2) in the world
  ship->transform().setLocalScale({0.5f, 1, 1});    // lossy (1, 2)
  auto& body = ship->addComponent<SpriteRenderer>();
  body.sprite = arrow;
  body.size = {2, 0.5f}; // 2 by 1 world units

  // 108 pixels a unit at 1080 high, 192 at 1920 high; the camera looks at x = 1.
  const PlacementCase cases[] = {
      {"unturned", kFullHd, 0, {1068, 378}, {1284, 324}, {1068, 270}},
      {"quarter turn", kFullHd, 90, {1230, 432}, {1176, 216}, {1122, 432}},
      {"tall window", {1080, 1920}, 0, {732, 672}, {1116, 576}, {732, 480}},
  };
  for (const PlacementCase& c : cases) {
    // At 0 degrees the tip is one unit right of the ship, at (4, 2): 960 + (4 - 1) * 108 = 1284
    // and 540 - 2 * 108 = 324. A quarter turn counter-clockwise lifts it to (3, 3), which is
    // (1176, 216). The minus in y is the flip from world up to window down.
    ship->transform().setEulerAngles({0, 0, c.zDegrees});
    const auto drawn = polygons(draw(c.window));
    ASSERT_EQ(drawn.size(), 1u) << c.name;
    ASSERT_EQ(drawn[0]->points.size(), 3u) << c.name;
    expectNear(drawn[0]->points[0], c.lowerTail, std::string(c.name) + " lower tail");
    expectNear(drawn[0]->points[1], c.tip, std::string(c.name) + " tip");
    expectNear(drawn[0]->points[2], c.upperTail, std::string(c.name) + " upper tail");
  }
}

TEST_F(RenderTest, CirclesStayCirclesOnlyUnderEvenScale) {
  camera(5);
  // Set off from the sprite's middle so that the size has to move the centre too: 0.25 of 2 units
  // is half a unit, or 54 pixels, and the radius grows by the same factor.
  const Sprite* dot = sprite("Test/Dot", VectorDrawing().circle({0.25f, 0}, 0.25f, kGreen));
  auto& renderer = world().create("Dot")->addComponent<SpriteRenderer>();
  renderer.sprite = dot;
  renderer.size = {2, 2};

  const DrawList& even = draw();
  ASSERT_EQ(even.size(), 1u);
  ASSERT_EQ(even.entries()[0].kind, DrawList::Kind::Circle);
  const FilledCircle& circle = even.circle(even.entries()[0]);
  expectNear(circle.center, {960 + 54, 540}, "centre");
  EXPECT_NEAR(circle.radius, 54, 1e-3f);

  // Stretched, it is drawn as an ellipse's outline: twice as wide as it is high.
  renderer.size = {2, 1};
  const auto stretched = polygons(draw());
  ASSERT_EQ(stretched.size(), 1u);
  const Extent e = extentOf(stretched[0]->points);
  // Half a pixel is allowed because the ellipse is an outline of straight pieces, whose outermost
  // corners need not fall exactly on its extremes.
  EXPECT_NEAR(e.right - e.left, 108, 0.5f);
  EXPECT_NEAR(e.bottom - e.top, 54, 0.5f);
  EXPECT_NEAR((e.left + e.right) / 2, 960 + 54, 0.5f);
}

TEST_F(RenderTest, WorldIsDrawnBySortingOrderThenCreationOrderAndRebuiltEachFrame) {
  camera(5);
  // The red channel numbers the objects from 1 to 6 in the order they are made, so the expected
  // list reads as 2, 6, 3, 4, 5, 1: first those at -1, then those at 0, then the one at 2.
  spriteObject("A", {1, 0, 0, 255}, 2);
  spriteObject("B", {2, 0, 0, 255}, -1);
  spriteObject("C", {3, 0, 0, 255}, 0);
  spriteObject("D", {4, 0, 0, 255}, 0);
  // No sorting order is set, and the line still falls among the sprites at 0 by its age. Lines and
  // sprites are therefore sorted together and not in separate passes.
  auto& beam = world().create("E")->addComponent<LineRenderer>();
  beam.end = {1, 1, 0};
  beam.color = {5, 0, 0, 255};
  spriteObject("F", {6, 0, 0, 255}, -1);

  const Lines expected{"#020000FF", "#060000FF", "#030000FF",
                       "#040000FF", "#050000FF", "#010000FF"};
  EXPECT_EQ(colorsInOrder(draw()), expected);
  EXPECT_EQ(colorsInOrder(draw()), expected) << "a second frame must not pile onto the first";
}

TEST_F(RenderTest, InterfaceIsDrawnOverTheWorldInHierarchyOrder) {
  camera(5);
  // An order of 1000 sorts it among world objects and does not lift it above the canvas.
  spriteObject("High Sprite", kWhite, 1000);
  const ObjectRef root = canvas();
  const ObjectRef panel = centred("Panel", root, {300, 300});
  image(panel, kRed);
  image(centred("Sibling", root, {100, 100}), kBlue);
  // Made last, but drawn right after its parent.
  image(centred("Child", panel, {100, 100}), kGreen);

  EXPECT_EQ(colorsInOrder(draw()), (Lines{hex(kWhite), hex(kRed), hex(kGreen), hex(kBlue)}));
}

TEST_F(RenderTest, InactiveObjectsTemplatesAndEmptySpritesAreNotDrawn) {
  // What must stay hidden is red, apart from three that have nothing to show. A single red entry
  // in the result therefore means that something was drawn that should not be.
  camera(5);
  spriteObject("Shown", kWhite, 0);
  spriteObject("Off", kRed, 0).gameObject().setActive(false);
  const ObjectRef offParent = world().create("Off Parent");
  offParent->setActive(false);
  // Switched on itself, but below a parent that is off. The renderer has to go by the state of the
  // whole chain, not by the object's own flag.
  spriteObject("Under Off", kRed, 0, offParent);
  auto& stored = world().createTemplate("Stored")->addComponent<SpriteRenderer>();
  stored.sprite = square();
  stored.color = kRed;
  world().create("No Drawing")->addComponent<SpriteRenderer>().sprite =
      &world().resources().add(std::make_unique<Sprite>("Test/Blank", 8, 8));
  world().create("No Sprite")->addComponent<SpriteRenderer>();
  auto& offLine = world().create("Off Line")->addComponent<LineRenderer>();
  offLine.color = kRed;
  offLine.gameObject().setActive(false);

  const ObjectRef root = canvas();
  image(centred("Shown Image", root, {10, 10}), kGreen);
  image(centred("Off Image", root, {10, 10}), kRed).gameObject().setActive(false);
  const ObjectRef offPanel = centred("Off Panel", root, {10, 10});
  offPanel->setActive(false);
  image(centred("Under Off Panel", offPanel, {10, 10}), kRed);
  // A template placed under a live canvas: it has a rect and an image like its neighbours, so
  // being a template is the one reason left for skipping it.
  const ObjectRef storedElement = world().createTemplate("Stored Element", root);
  storedElement->addComponent<RectTransform>();
  image(storedElement, kRed);
  auto& offLabel = centred("Off Label", root, {10, 10})->addComponent<Label>();
  offLabel.text = "hidden";
  offLabel.color = kRed;
  offLabel.gameObject().setActive(false);
  const ObjectRef offCanvas = canvas();
  offCanvas->setActive(false);
  image(centred("Under Off Canvas", offCanvas, {10, 10}), kRed);

  EXPECT_EQ(colorsInOrder(draw()), (Lines{hex(kWhite), hex(kGreen)}));
}

// --- Fill amount ---------------------------------------------------------------------------

struct FillCase {
  float fill;
  int polygons;
  float right;
};

TEST_F(RenderTest, FillAmountShowsTheImageFromTheLeftEdge) {
  // No camera is made here. Canvas elements take their place from the window alone, so they are
  // drawn without one.
  const ObjectRef root = canvas();
  // 400 x 100 in the middle of the window: from x 760 to 1160.
  Image& withSprite = image(centred("Bar", root, {400, 100}), kWhite, square());
  // Same place and size as the bar above, so both must give the same outline at each fill, with a
  // sprite and without one. That is why two polygons are expected.
  Image& plain = image(centred("Plain Bar", root, {400, 100}), kWhite);
  // The right edge is 760 + fill * 400, so a quarter gives 860 and a half gives 960. A fill of 0
  // yields no polygon at all rather than one without width.
  const FillCase cases[] = {{0, 0, 0}, {0.25f, 2, 860}, {0.5f, 2, 960}, {1, 2, 1160}};
  for (const FillCase& c : cases) {
    withSprite.setFillAmount(c.fill);
    plain.setFillAmount(c.fill);
    const auto drawn = polygons(draw());
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.polygons)) << "fill " << c.fill;
    for (const FilledPolygon* polygon : drawn) {
      const Extent e = extentOf(polygon->points);
      EXPECT_NEAR(e.left, 760, 1e-3f) << "fill " << c.fill;
      EXPECT_NEAR(e.right, c.right, 1e-3f) << "fill " << c.fill;
      EXPECT_NEAR(e.top, 490, 1e-3f) << "fill " << c.fill;
      EXPECT_NEAR(e.bottom, 590, 1e-3f) << "fill " << c.fill;
    }
  }
}

TEST_F(RenderTest, FillCutsCirclesAndLinesAtTheSameEdgeAndDropsWhatLiesBeyond) {
  const ObjectRef root = canvas();
  // One shape of each fate: the red circle straddles the cut, the green line crosses it, and the
  // blue dot, from window x 1100 to 1140, lies wholly past it.
  const Sprite* mixed = sprite("Test/Mixed", VectorDrawing()
                                                 .circle({0, 0}, 0.25f, kRed)
                                                 .line({0.5f, 0}, {-0.5f, 0}, 0.1f, kGreen)
                                                 .circle({0.4f, 0}, 0.05f, kBlue));
  // 400 x 400 centred: the drawing's x = 0 is window x 960, and half fill cuts there.
  Image& picture = image(centred("Picture", root, {400, 400}), kWhite, mixed);
  picture.setFillAmount(0.5f);
  const DrawList& drawn = draw();

  ASSERT_EQ(colorsInOrder(drawn), (Lines{hex(kRed), hex(kGreen)})) << "the blue dot lies beyond";
  // Half a disc can't be stored as a centre and a radius, so a circle that is cut turns into a
  // polygon.
  ASSERT_EQ(drawn.entries()[0].kind, DrawList::Kind::Polygon);
  const Extent half = extentOf(drawn.polygon(drawn.entries()[0]).points);
  EXPECT_NEAR(half.left, 860, 0.5f);
  EXPECT_NEAR(half.right, 960, 1e-3f);
  EXPECT_NEAR(half.bottom - half.top, 200, 0.5f);
  ASSERT_EQ(drawn.entries()[1].kind, DrawList::Kind::Line);
  // Drawn from right to left, the line keeps its left end.
  const LineSegment& line = drawn.line(drawn.entries()[1]);
  EXPECT_NEAR(std::min(line.from.x, line.to.x), 760, 1e-3f);
  EXPECT_NEAR(std::max(line.from.x, line.to.x), 960, 1e-3f);
  EXPECT_NEAR(line.from.y, 540, 1e-3f);
  EXPECT_NEAR(line.to.y, 540, 1e-3f);
  EXPECT_NEAR(line.width, 40, 1e-3f);
}

// --- Shape helpers -------------------------------------------------------------------------

// Shoelace area: positive when the outline runs counter-clockwise.
float signedArea(const std::vector<Vec2>& points) {
  // Sums the cross product over the edges, with the last point joined to the first, so outlines
  // are given without repeating the start. Counter-clockwise holds for y upwards, as in drawings;
  // in window pixels the sign would be reversed.
  float twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

float distanceFrom(const Vec2 centre, const Vec2 p) {
  return distance2d({centre.x, centre.y, 0}, {p.x, p.y, 0});
}

TEST(VectorDrawingTest, ShapeHelpersOutlineWhatTheyNameCounterClockwise) {
  constexpr float kPi = 3.14159265f;
  const Vec2 centre{0.1f, -0.1f};
  // The shapes are stored in the order of these calls, and the ring takes places 1 and 2. The
  // rounded rect gets its upper corner first, to show that the two corners may come in either
  // order.
  const VectorDrawing drawing = VectorDrawing()
                                    .regularPolygon(centre, 0.4f, 6, 90, kRed)
                                    .ring(centre, 0.5f, 0.3f, kGreen)
                                    .roundedRect({0.5f, 0.5f}, {-0.5f, -0.3f}, 0.1f, kBlue);
  ASSERT_EQ(drawing.shapes().size(), 4u) << "a hexagon, a ring in two halves, a rounded rect";

  const auto& hexagon = std::get<PolygonShape>(drawing.shapes()[0]).points;
  ASSERT_EQ(hexagon.size(), 6u);
  expectNear(hexagon[0], {0.1f, 0.3f}, "first corner straight up");
  for (const Vec2 p : hexagon) {
    EXPECT_NEAR(distanceFrom(centre, p), 0.4f, 1e-5f);
  }
  // The area of a regular hexagon is 1.5 * sqrt(3) * r * r, about 0.416 for a radius of 0.4.
  // Corners at the right distance but in the wrong order would pass the loop above and fail here.
  EXPECT_NEAR(signedArea(hexagon), 1.5f * std::sqrt(3.0f) * 0.16f, 1e-4f);

  float ringArea = 0;
  for (const std::size_t half : {std::size_t{1}, std::size_t{2}}) {
    const auto& points = std::get<PolygonShape>(drawing.shapes()[half]).points;
    for (const Vec2 p : points) {
      const float r = distanceFrom(centre, p);
      // A corner belongs to the outer circle or to the inner one. A point between the two would
      // mean that a half cuts across the ring's band.
      EXPECT_TRUE(std::fabs(r - 0.5f) < 1e-5f || std::fabs(r - 0.3f) < 1e-5f) << r;
    }
    EXPECT_GT(signedArea(points), 0);
    // The halves are added because neither alone proves the ring: together they have to cover pi *
    // (0.25 - 0.09), about 0.503, so a gap or an overlap between them would show.
    ringArea += signedArea(points);
  }
  EXPECT_NEAR(ringArea, kPi * (0.25f - 0.09f), 0.01f);

  const auto& rounded = std::get<PolygonShape>(drawing.shapes()[3]).points;
  const Extent e = extentOf(rounded);
  EXPECT_NEAR(e.left, -0.5f, 1e-5f);
  EXPECT_NEAR(e.right, 0.5f, 1e-5f);
  // The smallest y, which in a drawing is the lower edge.
  EXPECT_NEAR(e.top, -0.3f, 1e-5f);
  EXPECT_NEAR(e.bottom, 0.5f, 1e-5f);
  // The four corners cut off a square less a quarter circle each.
  EXPECT_NEAR(signedArea(rounded), 0.8f - (4 - kPi) * 0.01f, 2e-3f);
}

TEST(VectorDrawingTest, HelpersGivenNothingToDrawAddNothing) {
  // Each call lacks something different: a rect without width, a polygon of two corners, radii of
  // zero, a ring whose hole is as large as itself, a line without thickness. They are dropped on
  // being added, so empty() can be relied on to mean nothing to draw.
  const VectorDrawing drawing = VectorDrawing()
                                    .rect({0, 0}, {0, 1}, kRed)
                                    .regularPolygon({}, 0.5f, 2, 0, kRed)
                                    .regularPolygon({}, 0, 5, 0, kRed)
                                    .ring({}, 0.3f, 0.3f, kRed)
                                    .circle({}, 0, kRed)
                                    .polygon({{0, 0}, {1, 1}}, kRed)
                                    .line({}, {1, 0}, 0, kRed);
  EXPECT_TRUE(drawing.empty());
  // A ring without a hole is a disc.
  const VectorDrawing disc = VectorDrawing().ring({}, 0.5f, 0, kRed);
  ASSERT_EQ(disc.shapes().size(), 1u);
  EXPECT_NEAR(std::get<CircleShape>(disc.shapes()[0]).radius, 0.5f, 0);
}

// --- Colours and text ----------------------------------------------------------------------

TEST(ColorTest, TintMultipliesEachChannel) {
  struct Case {
    Color color;
    Color tint;
    Color expected;
  };
  // A channel is a * b / 255, so 200 under a tint of 128 gives 100.4 and ends as 100. Alpha is
  // multiplied in the same way, which is how a tint with alpha 0 hides a shape.
  const Case cases[] = {
      {{200, 100, 50, 255}, kWhite, {200, 100, 50, 255}},
      {{200, 100, 50, 255}, {128, 128, 128, 255}, {100, 50, 25, 255}},
      {{255, 255, 255, 255}, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {{255, 255, 255, 200}, {255, 255, 255, 0}, {255, 255, 255, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(tinted(c.color, c.tint)), hex(c.expected))
        << hex(c.color) << " x " << hex(c.tint);
  }
}

TEST(ColorTest, HexNotationReadsSixOrEightDigitsAndNothingElse) {
  struct Case {
    std::string_view text;
    std::optional<Color> expected;
  };
  // Six digits mean full opacity, eight carry the alpha last, and upper and lower case may mix.
  // The leading # is required, and five or nine digits are refused rather than padded or cut.
  const Case cases[] = {
      {"#FF000080", Color{255, 0, 0, 128}},
      {"#00ff7f", Color{0, 255, 127, 255}},
      {"#0a0B0c0D", Color{10, 11, 12, 13}},
      {"red", std::nullopt},
      {"#12345", std::nullopt},
      {"FF0000FF", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#FF0000FF0", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Color> parsed = colorFromHex(c.text);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(hex(*parsed), hex(*c.expected)) << c.text;
    }
  }
}

TEST_F(RenderTest, ColorFieldsAreAssignedByNotationAndCarriedToCopies) {
  const ObjectRef original = world().createTemplate("Coin");
  using ColorOf = std::function<Color(const GameObject&)>;
  // Keeps the component to assign to apart from the way its colour is read. Given another object,
  // the same reader finds the matching component on the copy further down.
  struct Case {
    Component& component;
    ColorOf colorOf;
  };
  const Case cases[] = {
      {original->addComponent<SpriteRenderer>(),
       [](const GameObject& o) { return o.getComponent<SpriteRenderer>()->color; }},
      {original->addComponent<LineRenderer>(),
       [](const GameObject& o) { return o.getComponent<LineRenderer>()->color; }},
      {original->addComponent<Image>(),
       [](const GameObject& o) { return o.getComponent<Image>()->color; }},
      {original->addComponent<Label>(),
       [](const GameObject& o) { return o.getComponent<Label>()->color; }},
  };
  for (const Case& c : cases) {
    const std::string_view type = c.component.typeName();
    EXPECT_EQ(assignPublicField(c.component, "color", std::string("#FFD70080")), AssignResult::Ok)
        << type;
    // Comes after a good value on purpose: if the refused text were to reset or half write the
    // colour, the comparison that follows would see it.
    EXPECT_EQ(assignPublicField(c.component, "color", std::string("gold")), AssignResult::WrongType)
        << type;
    EXPECT_EQ(hex(c.colorOf(*original)), "#FFD70080") << type << ": a bad value changes nothing";
  }
  Label& caption = *original->getComponent<Label>();
  EXPECT_EQ(assignPublicField(caption, "alignment", std::string("right")), AssignResult::Ok);
  EXPECT_EQ(assignPublicField(caption, "alignment", std::string("justified")),
            AssignResult::WrongType);

  // The copy is made after the assignments, so it must carry the assigned colours and not the
  // defaults of new components.
  const ObjectRef copy = world().instantiate(original, {});
  for (const Case& c : cases) {
    EXPECT_EQ(hex(c.colorOf(*copy)), "#FFD70080") << c.component.typeName() << " copy";
  }
  EXPECT_EQ(copy->getComponent<Label>()->alignment, TextAlign::Right);
}

TEST_F(RenderTest, SpriteTintAndImageColorReachTheirShapes) {
  camera(5);
  // Two shapes of different colours show that the tint is multiplied into each one: white becomes
  // the tint itself, and 200 blue under 128 becomes 100, written 64 in hex.
  const Sprite* twoTone =
      sprite("Test/TwoTone", VectorDrawing()
                                 .rect({-0.5f, -0.5f}, {0, 0.5f}, kWhite)
                                 .rect({0, -0.5f}, {0.5f, 0.5f}, {0, 0, 200, 255}));
  auto& renderer = world().create("Tinted")->addComponent<SpriteRenderer>();
  renderer.sprite = twoTone;
  renderer.color = {255, 0, 128, 255};
  image(centred("Faded", canvas(), {10, 10}), {255, 255, 255, 0}, twoTone);
  // The faded image is fully transparent, so it adds nothing.
  EXPECT_EQ(colorsInOrder(draw()), (Lines{"#FF0080FF", "#000064FF"}));
}

TEST_F(RenderTest, LabelTextFollowsItsRectAlignmentColorAndTheCanvasScale) {
  const ObjectRef root = canvas();
  auto& score = centred("Score", root, {400, 100})->addComponent<Label>();
  score.text = "Score: 40";
  score.fontSize = 40;
  score.alignment = TextAlign::Right;
  score.color = kGreen;
  // Has a rect and a colour but no text, so the single entry expected below also rules out empty
  // runs.
  centred("Empty", root, {400, 100})->addComponent<Label>().color = kRed;

  // Half the design size: everything at half scale.
  const DrawList& drawn = draw({960, 540});
  ASSERT_EQ(drawn.size(), 1u) << "an empty label draws nothing";
  ASSERT_EQ(drawn.entries()[0].kind, DrawList::Kind::Text);
  const TextRun& run = drawn.text(drawn.entries()[0]);
  EXPECT_EQ(run.text, "Score: 40");
  // The rect is 200 x 50 at half scale and centred in 960 x 540, which gives (380, 245). The run
  // carries the whole rect and the alignment, so right alignment does not shift the top left.
  expectNear(run.topLeft, {380, 245}, "top left");
  expectNear(run.size, {200, 50}, "size");
  EXPECT_NEAR(run.pixelSize, 20, 1e-4f);
  EXPECT_EQ(run.align, TextAlign::Right);
  EXPECT_EQ(hex(run.color), hex(kGreen));
}

TEST_F(RenderTest, RectsInTheWorldAreMeasuredInWorldUnitsAndDrawnBetweenWorldAndCanvas) {
  camera(5);
  const ObjectRef enemy = world().create("Enemy");
  enemy->transform().setPosition({2, 1, 0});
  auto& body = enemy->addComponent<SpriteRenderer>();
  body.sprite = square();
  // Well above the default order, yet the health bar still has to come after it: rects in the
  // world are drawn on top of sprites whatever their order.
  body.sortingOrder = 50;
  const ObjectRef bar = world().create("Health Bar", enemy);
  bar->transform().setLocalPosition({0, 1, 0});
  // Without a canvas above it the size is in world units: 1 by 0.2 becomes 108 by 21.6 pixels, and
  // half the fill ends at 1122 + 54 = 1176.
  bar->addComponent<RectTransform>().size = {1, 0.2f};
  image(bar, kRed, square()).setFillAmount(0.5f);
  // Has no RectTransform of its own, so its text takes the rect of the bar, and the whole of it
  // rather than the filled half.
  const ObjectRef hp = world().create("Hit Points", bar);
  auto& hpText = hp->addComponent<Label>();
  hpText.text = "180";
  // World units as well: 0.28 * 108 gives letters of about 30 pixels, where a canvas label would
  // state layout pixels.
  hpText.fontSize = 0.28f;
  image(centred("Hud", canvas(), {10, 10}), kBlue);

  const DrawList& drawn = draw();
  ASSERT_EQ(colorsInOrder(drawn), (Lines{hex(kWhite), hex(kRed), hex(kWhite), hex(kBlue)}));
  // The bar's centre is (2, 2): window (1176, 324); 108 pixels a unit.
  const Extent e = extentOf(drawn.polygon(drawn.entries()[1]).points);
  EXPECT_NEAR(e.left, 1122, 1e-2f);
  EXPECT_NEAR(e.right, 1176, 1e-2f) << "half filled";
  EXPECT_NEAR(e.top, 313.2f, 1e-2f);
  EXPECT_NEAR(e.bottom, 334.8f, 1e-2f);
  const TextRun& run = drawn.text(drawn.entries()[2]);
  EXPECT_NEAR(run.pixelSize, 0.28f * 108, 1e-3f);
  expectNear(run.topLeft, {1122, 313.2f}, "label spans its parent bar");
}

TEST_F(RenderTest, AFullMatchFrameDrawsEveryPiece) {
  camera(6.8f);
  const Sprite* body =
      sprite("Test/Body", VectorDrawing()
                              .circle({0, 0}, 0.45f, kRed)
                              .roundedRect({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.1f, kBlue)
                              .ring({0, 0}, 0.5f, 0.4f, kGreen));
  // Towers stand on top of one another in groups of five, and shots further down all share one
  // place. What is covered still counts, since the list holds what is to be drawn and not what can
  // be seen.
  for (int i = 0; i < 30; ++i) {
    auto& tower = world().create("Tower")->addComponent<SpriteRenderer>();
    tower.sprite = body;
    tower.gameObject().transform().setPosition({static_cast<float>(i % 6) - 3, 0, 0});
  }
  for (int i = 0; i < 200; ++i) {
    const ObjectRef enemy = world().create("Enemy");
    // The whole division gives ten rows, y from 0 to 9. Those at 7, 8 and 9 are centred above the
    // view's upper edge at 6.8 and are still expected in the total.
    enemy->transform().setPosition(
        {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20), 0});
    enemy->addComponent<SpriteRenderer>().sprite = body;
    const ObjectRef bar = world().create("Bar", enemy);
    bar->addComponent<RectTransform>().size = {1, 0.1f};
    image(bar, kRed, square()).setFillAmount(0.7f);
  }
  for (int i = 0; i < 300; ++i) {
    world().create("Shot")->addComponent<SpriteRenderer>().sprite = square();
  }
  const ObjectRef root = canvas();
  for (int i = 0; i < 40; ++i) {
    const ObjectRef slot = element("Slot", root, {0, 1}, {0, 1}, {i * 40.0f, -20}, {36, 36});
    image(slot, kWhite, body);
    auto& label = slot->addComponent<Label>();
    label.text = std::to_string(i);
  }
  // Towers and enemies: a circle, a rounded rect and a ring in two halves each.
  const std::size_t expected = 230 * 4 + 200 + 300 + 40 * 5;
  // That is 920 + 200 + 300 + 200 = 1620 entries: a bar is one polygon at 0.7 fill, a shot one
  // square, and a slot the four shapes of the body and its text. Drawing a second time must give
  // the same number.
  EXPECT_EQ(draw().size(), expected);
  EXPECT_EQ(draw().size(), expected);
}

// --- Pointer routing -----------------------------------------------------------------------

class PointerTest : public RenderTest {
protected:
  // The base sets the pixel density that makes layout pixels equal window pixels, which the
  // pointer positions below depend on, so it has to run as well.
  void SetUp() override {
    RenderTest::SetUp();
    router.install(world());
  }

  // Window pixels, origin top-left, as drivers report them.
  void press(const Vec2 at) { world().input().queuePointer(Input::EventKind::Down, at); }
  // An up event carries no position, so the move before it says where the pointer is let go.
  void release(const Vec2 at) {
    world().input().queuePointer(Input::EventKind::Move, at);
    world().input().queuePointerUp();
  }
  void hover(const Vec2 at) { world().input().queuePointer(Input::EventKind::Move, at); }
  // Reading empties the log, so a comparison sees what was written since the one before it.
  Lines journal() { return world().log().drain(); }

  Button& button(const ObjectRef object) {
    auto& made = object->addComponent<Button>();
    // The name is copied into the listener when the button is made, and a click leaves one line
    // with it. The journal thus tells which button was clicked and how often.
    made.addListener([this, name = object->name()] { world().log().write("click " + name); });
    return made;
  }

  UiPointerRouter router;
};

// Everything here hangs from the top-left corner, so a pointer read with y the wrong way up
// lands in empty space.
TEST_F(PointerTest, ImagesAndButtonsTakeThePointerButLabelsAndInactiveElementsDoNot) {
  const ObjectRef root = canvas();
  image(element("Panel", root, {0, 1}, {0, 1}, {0, 0}, {200, 100}), kWhite);
  button(element("Bare Button", root, {0, 1}, {0, 1}, {300, 0}, {200, 100}));
  element("Caption", root, {0, 1}, {0, 1}, {600, 0}, {200, 100})->addComponent<Label>().text =
      "caption";
  image(element("Hidden", root, {0, 1}, {0, 1}, {900, 0}, {200, 100}), kWhite)
      .gameObject()
      .setActive(false);

  struct Case {
    const char* name;
    Vec2 pointer;
    bool over;
  };
  const Case cases[] = {
      {"image", {100, 50}, true},          {"button", {400, 50}, true},
      {"label", {700, 50}, false},         {"inactive image", {1000, 50}, false},
      {"empty space", {100, 1030}, false}, {"image's right edge", {200, 50}, false},
  };
  for (const Case& c : cases) {
    hover(c.pointer);
    fx.frames(1);
    EXPECT_EQ(world().input().pointerOverUi(), c.over) << c.name;
  }
}

TEST_F(PointerTest, APressAndReleaseOnTheSameActiveButtonClicksIt) {
  const ObjectRef root = canvas();
  // Window rect (100, 100) to (300, 200).
  const ObjectRef play = element("Play", root, {0, 1}, {0, 1}, {100, -100}, {200, 100});
  image(play, kWhite);
  button(play);
  const ObjectRef quit = element("Quit", root, {0, 1}, {0, 1}, {400, -100}, {200, 100});
  button(quit);
  // A hidden dialog button over Play neither blocks nor takes its clicks.
  const ObjectRef confirm = element("Confirm", root, {0, 1}, {0, 1}, {50, -50}, {400, 300});
  // Covers (50, 50) to (450, 350) and is newer than Play, so if it were active it would take the
  // presses aimed there.
  image(confirm, kWhite);
  button(confirm);
  confirm->setActive(false);
  const Vec2 onPlay{200, 150};
  const Vec2 onQuit{500, 150};
  const Vec2 nowhere{1000, 980};

  struct Case {
    const char* name;
    Vec2 down;
    Vec2 up;
    bool playActive;
    Lines expected;
  };
  // The press and the release must find the same button. Sliding from Play to Quit clicks neither,
  // and starting on empty ground does not count when the pointer arrives on Play later.
  const Case cases[] = {
      {"down and up on it", onPlay, onPlay, true, {"click Play"}},
      {"up elsewhere", onPlay, nowhere, true, {}},
      {"up on another button", onPlay, onQuit, true, {}},
      {"down elsewhere, up on it", nowhere, onPlay, true, {}},
      {"inactive", onPlay, onPlay, false, {}},
  };
  for (const Case& c : cases) {
    // Set anew for each row, so the row that hides Play does not affect the others. The frame
    // between press and release proves that the click waits for the release.
    play->setActive(c.playActive);
    press(c.down);
    fx.frames(1);
    EXPECT_TRUE(journal().empty()) << c.name << ": a press alone never clicks";
    release(c.up);
    fx.frames(1);
    EXPECT_EQ(journal(), c.expected) << c.name;
  }

  // A tap quicker than a frame still clicks.
  play->setActive(true);
  press(onPlay);
  // Both events are queued before a single frame, so they must be handled one by one in order.
  // Looking at the pointer's final state alone would miss the press.
  release(onPlay);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"click Play"}));
}

TEST_F(PointerTest, PressOnAButtonsIconClicksTheButtonButAnImageOverItBlocksIt) {
  const ObjectRef root = canvas();
  const ObjectRef shop = element("Shop", root, {0, 1}, {0, 1}, {100, -100}, {200, 100});
  button(shop);
  // The icon is an image without a button, and it is what the pointer meets first. The press has
  // to pass up to the button above it in the hierarchy.
  image(centred("Icon", shop, {50, 50}), kWhite);
  const Vec2 onIcon{200, 150};
  press(onIcon);
  fx.frames(1);
  release(onIcon);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"click Shop"}));

  // A pop-up made later covers the button.
  image(element("Popup", root, {0, 1}, {0, 1}, {0, 0}, {1000, 500}), kWhite);
  press(onIcon);
  fx.frames(1);
  release(onIcon);
  fx.frames(1);
  // The pop-up is a sibling with no button above it, so the press ends there and does not fall
  // through to the shop.
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(world().input().pointerOverUi());
}

TEST_F(PointerTest, APressThroughButtonClicksOnThePressAndLeavesThePointerToWhatIsBeneath) {
  const ObjectRef root = canvas();
  const ObjectRef tip = element("Tip", root, {0, 1}, {0, 1}, {100, -100}, {200, 100});
  // The two flags do separate work: this one lets the pointer count as free for the board, the
  // next makes the button answer at the press instead of the release.
  image(tip, kWhite).blocksPointer = false;
  button(tip).clicksOnPressThrough = true;
  const Vec2 onTip{200, 150};
  press(onTip);
  fx.frames(1);
  EXPECT_EQ(journal(), (Lines{"click Tip"}));
  EXPECT_FALSE(world().input().pointerOverUi()) << "the board gets the press";
  release(onTip);
  fx.frames(1);
  EXPECT_TRUE(journal().empty()) << "the release clicks nothing more";

  // A panel over it takes the press.
  image(element("Panel", root, {0, 1}, {0, 1}, {0, 0}, {1000, 500}), kWhite);
  press(onTip);
  fx.frames(1);
  // Letting presses through works downwards only. Something that blocks above the button still
  // keeps the press from it, as it would for an ordinary one.
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(world().input().pointerOverUi());
}

// Taps the board: says whether the interface had the pointer when the tap arrived.
class BoardTap final : public ComponentOf<BoardTap> {
public:
  static constexpr std::string_view kTypeName = "BoardTap";
  // Writes down the flag as it stands at the moment of the tap. The tap arrives in both cases, so
  // leaving the board alone under the interface is up to the component that asks.
  void onTap() override {
    world().log().write(world().input().pointerOverUi() ? "tap under interface" : "tap on board");
  }
};

TEST(PointerRouterFrameTest, TapsOnTheBoardSeeWhetherTheInterfaceHasThePointer) {
  // A tappable board object at the window's centre, under a centred interface panel.
  const auto build = [](World& world) {
    const ObjectRef cam = world.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>().orthographicSize = 5;
    const ObjectRef cell = world.create("Cell");
    cell->addComponent<TapArea>();
    cell->addComponent<BoardTap>();
    const ObjectRef root = world.create("Canvas");
    root->addComponent<RectTransform>().size = kDesignResolution;
    const ObjectRef panel = world.create("Panel", root);
    // Centred around the pointer's position, so the pointer is inside it whatever the canvas
    // scale, which this test does not set.
    panel->addComponent<RectTransform>().size = {200, 200};
    panel->addComponent<Image>();
  };
  const auto tapCentre = [&build](const bool withRouter) {
    // A fresh world for each call, which is why this is a plain TEST and not one on PointerTest,
    // where the router is already installed. The router is declared after the fixture, so it is
    // destroyed first.
    test::HeadlessFixture fx;
    UiPointerRouter router;
    if (withRouter) {
      router.install(fx.world());
    }
    // Loaded after the router is installed: the routing has to keep working across a scene load.
    fx.load(build);
    // The press alone makes the tap, with no release queued. Press and tap fall into the same
    // frame, so the router must have set the flag before the tap is handed out.
    fx.world().input().queuePointer(Input::EventKind::Down, {960, 540});
    fx.frames(1);
    return fx.world().log().drain();
  };
  EXPECT_EQ(tapCentre(true), (Lines{"tap under interface"}));
  // Headless runs have no router: the flag is left alone and taps go through as before.
  EXPECT_EQ(tapCentre(false), (Lines{"tap on board"}));
}

} // namespace
} // namespace mw
