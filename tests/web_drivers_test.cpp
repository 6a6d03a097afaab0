// The page's drivers, on the desktop compiler: what the page is told to draw, the progress
// store over the browser's storage, the voices, the links and the frame clock.

#include "drivers/web/canvas_repaint.h"
#include "drivers/web/draw_commands.h"
#include "drivers/web/frame_clock.h"
#include "drivers/web/page_atlas.h"
#include "drivers/web/still_layer.h"
#include "drivers/web/stored_value.h"
#include "drivers/web/voice_pool.h"
#include "drivers/web/web_store.h"
#include "engine/link_policy.h"
#include "engine/one_shot_starts.h"
#include "engine/ui_components.h"
#include "engine/vector_drawing.h"
#include "fixture.h"
#include "render/canvas_layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace mw {
namespace {

constexpr Vec2 kCanvas{800, 400};
constexpr Color kRed{255, 0, 0, 255};

// Reads word i as the float whose bits it carries. memcpy is the defined way to do so; reading
// through a cast pointer would break the aliasing rules. The index is not checked against the
// number of words.
float floatAt(const DrawCommands& c, const std::size_t i) {
  float f = 0;
  std::memcpy(&f, &c.words()[i], sizeof f);
  return f;
}

FilledPolygon square(const float left, const float top, const float side,
                     const Color color = kRed) {
  // Four corners from the top left, round by the right, with y growing downwards. Encoded this
  // takes 11 words: command, colour, point count and four x, y pairs.
  return {{{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}}, color};
}

// The command buffer is a flat list of 32-bit words: a kind first, then fields whose number
// depends on it, with floats stored as their bits. commandStarts() gives the word where each
// command begins, and text is kept apart as bytes.
TEST(DrawCommandsTest, EachShapeIsLaidOutAsThePageReadsIt) {
  DrawList list;
  list.add(square(10, 20, 30, Color{1, 2, 3, 4}));
  list.add(LineSegment{{5, 6}, {7, 8}, 2.5f, kRed});
  list.add(FilledCircle{{50, 60}, 9, kRed});
  list.add(TextRun{"Gold: 680", {100, 110}, {120, 40}, 28, TextAlign::Right, kRed});
  list.add(TextRun{"é\n2", {1, 2}, {3, 4}, 16, TextAlign::Left, kRed});
  DrawCommands c;
  c.encode(list, kCanvas);

  ASSERT_EQ(c.commandCount(), 5u);
  const std::vector<std::uint32_t>& w = c.words();
  const std::vector<std::uint32_t>& at = c.commandStarts();
  EXPECT_EQ(w[at[0]], DrawCommands::kPolygon);
  // The colour packs red in the lowest byte and alpha in the highest, so {1, 2, 3, 4} becomes
  // 0x04030201.
  EXPECT_EQ(w[at[0] + 1], 0x04030201u);
  EXPECT_EQ(w[at[0] + 2], 4u);
  EXPECT_EQ(floatAt(c, at[0] + 3), 10.0f);
  EXPECT_EQ(floatAt(c, at[0] + 4), 20.0f);
  // Words 3 and 4 are the first corner and 5 and 6 the second, so word 7 is the x of the third: 10
  // + 30 = 40.
  EXPECT_EQ(floatAt(c, at[0] + 7), 40.0f);
  EXPECT_EQ(at[1], at[0] + 3 + 8);
  EXPECT_EQ(w[at[1]], DrawCommands::kLine);
  EXPECT_EQ(floatAt(c, at[1] + 2), 2.5f);
  EXPECT_EQ(floatAt(c, at[1] + 5), 7.0f);
  EXPECT_EQ(w[at[2]], DrawCommands::kCircle);
  EXPECT_EQ(floatAt(c, at[2] + 2), 9.0f);
  EXPECT_EQ(floatAt(c, at[2] + 4), 60.0f);
  EXPECT_EQ(w[at[3]], DrawCommands::kText);
  EXPECT_EQ(floatAt(c, at[3] + 4), 120.0f);
  EXPECT_EQ(floatAt(c, at[3] + 6), 28.0f);
  EXPECT_EQ(w[at[3] + 7], 2u); // right-aligned
  EXPECT_EQ(w[at[4] + 7], 0u); // left-aligned
  // Words 8 and 9 are an offset and a length into the shared text bytes, counted in bytes and not
  // characters: é is two in UTF-8, so the second text is 4 long.
  EXPECT_EQ(c.textBytes().substr(w[at[3] + 8], w[at[3] + 9]), "Gold: 680");
  EXPECT_EQ(c.textBytes().substr(w[at[4] + 8], w[at[4] + 9]), "é\n2");
  EXPECT_EQ(w.size(), at[4] + 10u);
}

// The encoder compares what a shape can reach with the canvas, 0 to 800 by 0 to 400, and leaves
// out what lies fully beyond an edge, has no alpha or has nothing to fill or write. The second
// list holds near misses that must still be sent.
TEST(DrawCommandsTest, NothingThatCannotBeSeenIsSent) {
  const Color clear{255, 255, 255, 0};
  struct Case {
    const char* what;
    std::function<void(DrawList&)> add;
  };
  const std::vector<Case> unseen = {
      {"a transparent polygon", [&](DrawList& l) { l.add(square(10, 10, 10, clear)); }},
      {"a polygon of two points",
       [](DrawList& l) {
         l.add(FilledPolygon{{{1, 1}, {5, 5}}, kRed});
       }},
      {"a polygon left of the canvas", [](DrawList& l) { l.add(square(-50, 10, 40)); }},
      {"a polygon below the canvas", [](DrawList& l) { l.add(square(10, 401, 40)); }},
      {"a transparent line",
       [&](DrawList& l) {
         l.add(LineSegment{{1, 1}, {9, 9}, 1, clear});
       }},
      {"a line beyond the right edge",
       [](DrawList& l) {
         // With a width of 2 the line reaches back to 804, still past the edge at 800.
         l.add(LineSegment{{805, 1}, {900, 9}, 2, kRed});
       }},
      {"a circle without a radius",
       [](DrawList& l) {
         l.add(FilledCircle{{5, 5}, 0, kRed});
       }},
      {"a circle above the canvas",
       [](DrawList& l) {
         l.add(FilledCircle{{50, -20}, 19, kRed});
       }},
      {"an empty text",
       [](DrawList& l) {
         l.add(TextRun{"", {0, 0}, {50, 20}, 16, TextAlign::Left, kRed});
       }},
      {"a transparent text",
       [&](DrawList& l) {
         l.add(TextRun{"x", {0, 0}, {50, 20}, 16, TextAlign::Left, clear});
       }},
      {"a text far right of the canvas",
       [](DrawList& l) {
         l.add(TextRun{"x", {900, 10}, {50, 20}, 16, TextAlign::Left, kRed});
       }},
  };
  for (const Case& c : unseen) {
    DrawList list;
    c.add(list);
    DrawCommands commands;
    commands.encode(list, kCanvas);
    EXPECT_EQ(commands.commandCount(), 0u) << c.what;
    // A count of zero is not enough: a shape given up half-way must not leave words behind for the
    // next command to follow.
    EXPECT_TRUE(commands.words().empty()) << c.what;
  }
  const std::vector<Case> seen = {
      {"a polygon reaching in from the left", [](DrawList& l) { l.add(square(-30, 10, 40)); }},
      {"a circle whose edge is on the canvas",
       [](DrawList& l) {
         l.add(FilledCircle{{-15, 50}, 20, kRed});
       }},
      {"a text whose box is partly on the canvas",
       [](DrawList& l) {
         l.add(TextRun{"x", {780, 10}, {50, 20}, 16, TextAlign::Left, kRed});
       }},
      {"a text without a width, centred on the left edge",
       [](DrawList& l) {
         // A box without width does not bound the text: centred on x = -1, the letters spread to
         // both sides and so onto the canvas.
         l.add(TextRun{"wide", {-1, 10}, {0, 20}, 16, TextAlign::Center, kRed});
       }},
  };
  for (const Case& c : seen) {
    DrawList list;
    c.add(list);
    DrawCommands commands;
    commands.encode(list, kCanvas);
    EXPECT_EQ(commands.commandCount(), 1u) << c.what;
  }
}

TEST(DrawCommandsTest, ATextOnABoxOfNegativeHeightReachesWhatTheBoxTurnedUpReaches) {
  // The page centres a text on its box whichever way up the box is, so its tiles are those of
  // the box the right way up; an inverted box reached no tile, and the text stayed behind.
  DrawList upside;
  // A height of -200 from y = 300 covers 100 to 300, the same span as the upright box from 100
  // with a height of 200.
  upside.add(TextRun{"Wave 3", {100, 300}, {200, -200}, 16, TextAlign::Center, kRed});
  DrawList upright;
  upright.add(TextRun{"Wave 3", {100, 100}, {200, 200}, 16, TextAlign::Center, kRed});
  DrawCommands a;
  a.encode(upside, kCanvas);
  DrawCommands b;
  b.encode(upright, kCanvas);
  ASSERT_EQ(a.commandCount(), 1u);
  const PixelClip got = a.entryBounds()[0];
  const PixelClip want = b.entryBounds()[0];
  EXPECT_FALSE(got.empty());
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

// Without an atlas a sprite is broken up into its shapes; with one it becomes a single command
// that points into an atlas page, and the pixels travel in uploads() of the encode() that first
// needs them. A second encode() starts from empty lists, so the repeated frame has one command and
// no upload.
TEST(DrawCommandsTest, SpritesComeFromAtlasPagesSentOnceOrAsShapesWithoutAnAtlas) {
  VectorDrawing drawing;
  drawing.rect({-0.4f, -0.4f}, {0.4f, 0.4f}, {200, 40, 40, 255});
  drawing.line({-0.4f, 0}, {0.4f, 0}, 0.1f, {0, 0, 0, 255});
  DrawList list;
  // The second axis points up the canvas, as the drawing's y grows upwards. One unit of the
  // drawing is 20 pixels, so the 0.8 wide rect covers 16.
  list.add(SpriteQuad{&drawing, {50, 40}, {20, 0}, {0, -20}, {255, 255, 255, 128}});
  const Vec2 canvas{100, 80};

  DrawCommands shapes;
  shapes.encode(list, canvas);
  ASSERT_EQ(shapes.commandCount(), 2U) << "the rect and the line";
  EXPECT_EQ(shapes.words()[0], DrawCommands::kPolygon);
  EXPECT_TRUE(shapes.uploads().empty());

  SpriteAtlas atlas(SpriteAtlas::Options{256, 1, true, 4, 0, 0, 8, 16, 24});
  DrawCommands pictures;
  pictures.usePictures(&atlas);
  pictures.encode(list, canvas);
  ASSERT_EQ(pictures.commandCount(), 1U);
  const std::vector<std::uint32_t>& w = pictures.words();
  EXPECT_EQ(w[0], DrawCommands::kSprite);
  EXPECT_EQ(w[1] >> 24, 128U) << "the page sets the tint's alpha";
  ASSERT_EQ(pictures.uploads().size(), DrawCommands::kUploadWords) << "one picture to send";
  const std::uint32_t width = pictures.uploads()[4];
  const std::uint32_t height = pictures.uploads()[5];
  EXPECT_EQ(pictures.uploadBytes().size(), std::size_t{width} * height * 4);
  // The transform puts the picture's middle (the square's origin) where the sprite stands.
  const auto f = [&](const std::size_t i) { return std::bit_cast<float>(w[i]); };
  const float middleU = f(3) + f(5) / 2;
  const float middleV = f(4) + f(6) / 2;
  // Words 3 to 6 are the part of the page to copy, words 7 to 12 a transform a to f as a 2D canvas
  // takes it: x = a u + c v + e and y = b u + d v + f.
  EXPECT_NEAR(f(7) * middleU + f(9) * middleV + f(11), 50, 1.0f);
  EXPECT_NEAR(f(8) * middleU + f(10) * middleV + f(12), 40, 1.0f);

  pictures.encode(list, canvas);
  EXPECT_EQ(pictures.commandCount(), 1U);
  EXPECT_TRUE(pictures.uploads().empty()) << "the page already has the picture";
}

// The page's canvases are its atlas's only copy: the module keeps each new picture only until
// it is sent, and sends what an atlas that kept every page would.
TEST(DrawCommandsTest, ThePagesAtlasKeepsNoPagesYetSendsWhatOneThatKeepsThemSends) {
  VectorDrawing drawing;
  drawing.rect({-0.4f, -0.4f}, {0.4f, 0.4f}, {200, 40, 40, 255});
  drawing.circle({0.1f, 0.1f}, 0.2f, {20, 200, 90, 200});
  drawing.line({-0.4f, 0}, {0.4f, 0}, 0.1f, {0, 0, 0, 255});
  // Starts from the page's own options and changes keepPixels alone, so a difference in what is
  // sent can come from nothing else.
  SpriteAtlas::Options kept = kPageAtlasOptions;
  kept.keepPixels = true;
  SpriteAtlas keeping(kept);
  SpriteAtlas page(kPageAtlasOptions);
  DrawCommands fromKept;
  DrawCommands fromPage;
  fromKept.usePictures(&keeping);
  fromPage.usePictures(&page);
  std::size_t sent = 0;
  for (int frame = 0; frame < 12; ++frame) {
    DrawList list;
    for (int k = 0; k < 6; ++k) {
      // Sizes grow with both k and the frame, from 14 to 38.2 pixels, so new pictures keep being
      // needed, while the positions stay within the 320 x 200 canvas and no sprite is left out.
      const float side = 14.0f + 3.3f * static_cast<float>(k) + 0.7f * static_cast<float>(frame);
      const float angle = 0.4f * static_cast<float>(k + frame);
      const Vec2 at{30.0f + 41.3f * static_cast<float>(k), 50.25f + 2.5f * frame};
      list.add(SpriteQuad{&drawing, at, {side, 0}, {0, -side}, {255, 255, 255, 255}});
      list.add(SpriteQuad{&drawing,
                          {at.x, at.y + 60},
                          {side * std::cos(angle), side * std::sin(angle)},
                          {side * std::sin(angle), -side * std::cos(angle)},
                          {90, 160, 255, 255}});
    }
    fromKept.encode(list, {320, 200});
    fromPage.encode(list, {320, 200});
    EXPECT_EQ(fromPage.uploads(), fromKept.uploads()) << "frame " << frame;
    EXPECT_TRUE(fromPage.uploadBytes() == fromKept.uploadBytes()) << "frame " << frame;
    sent += fromPage.uploads().size() / DrawCommands::kUploadWords;
    for (const SpriteAtlas::Page& held : page.pages()) {
      EXPECT_TRUE(held.pixels.empty()) << "frame " << frame;
      EXPECT_TRUE(held.dirtyPixels.empty()) << "sent, so not kept: frame " << frame;
    }
    EXPECT_EQ(page.bytes(), keeping.bytes());
  }
  EXPECT_GT(sent, 24U) << "pictures of every frame were sent";
  // Its share of the page's 24 MB for caches (the README's budgets): the text pictures have
  // the rest (web/page/text_cache.mjs).
  EXPECT_LE(page.byteCap(), 16U * 1024 * 1024);
}

// A picture is drawn for one of four sub-pixel phases per axis and then copied to whole pixels, so
// the copy needs no resampling. Rounding to the nearest quarter is off by at most 0.125 on each
// axis, the allowance below; 50.3 goes to 50.25, off by 0.05.
TEST(DrawCommandsTest, UnturnedPicturesLandOnWholePixelsNearWhereTheSpriteStands) {
  VectorDrawing drawing;
  drawing.rect({-0.4f, -0.4f}, {0.4f, 0.4f}, {200, 40, 40, 255});
  constexpr int kPhaseSteps = 4;
  SpriteAtlas atlas(SpriteAtlas::Options{256, 1, true, kPhaseSteps, 0, 0, 8, 16, 24});
  struct Case {
    const char* what;
    SpriteQuad sprite;
    // True when the transform is the identity plus a move. Mirrored and turned sprites need a real
    // matrix, so the whole-pixel rule is not asked of them.
    bool plainMove;
  };
  const Case cases[] = {
      {"straight", {&drawing, {50.3f, 40.7f}, {20, 0}, {0, -20}, kRed}, true},
      {"between phases", {&drawing, {50.55f, 40.45f}, {20, 0}, {0, -20}, kRed}, true},
      {"odd size", {&drawing, {31.9f, 12.1f}, {13.37f, 0}, {0, -9.5f}, kRed}, true},
      {"mirrored", {&drawing, {50.3f, 40.7f}, {-20, 0}, {0, -20}, kRed}, false},
      {"turned",
       {&drawing, {50.3f, 40.7f}, {14.1421f, 14.1421f}, {14.1421f, -14.1421f}, kRed},
       false},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.add(c.sprite);
    DrawCommands commands;
    commands.usePictures(&atlas);
    commands.encode(list, {100, 80});
    ASSERT_EQ(commands.commandCount(), 1U) << c.what;
    const auto f = [&](const std::size_t i) { return std::bit_cast<float>(commands.words()[i]); };
    const PictureTransform t{f(7), f(8), f(9), f(10), f(11), f(12)};
    const bool plain = t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
    EXPECT_EQ(plain, c.plainMove) << c.what;
    if (plain) {
      EXPECT_EQ(t.e, std::round(t.e)) << c.what;
      EXPECT_EQ(t.f, std::round(t.f)) << c.what;
    }
    // The drawing's middle lands where the sprite stands, give or take half a phase step.
    const AtlasPicture* const picture = atlas.picture(c.sprite);
    ASSERT_NE(picture, nullptr);
    // squareOrigin is the spot in the picture where the drawing's (0, 0) lies, so taken through
    // the transform it must come out at the sprite's origin.
    const Vec2 middle = t.apply(picture->squareOrigin);
    EXPECT_NEAR(middle.x, c.sprite.origin.x, 0.5f / kPhaseSteps + 0.01f) << c.what;
    EXPECT_NEAR(middle.y, c.sprite.origin.y, 0.5f / kPhaseSteps + 0.01f) << c.what;
  }
}

// Outlines are thinned so that the points kept lie at least kFinestStep apart. The dense circle
// has radius 3 and 64 points about 0.29 apart, of which 12 to 29 may stay; the large square keeps
// its four corners.
TEST(DrawCommandsTest, OutlinesKeepNoPointsFinerThanThePageCanShow) {
  FilledPolygon dense;
  FilledPolygon tiny;
  constexpr int kPoints = 64;
  for (int i = 0; i < kPoints; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kPoints;
    dense.points.push_back({100 + 3 * std::cos(a), 100 + 3 * std::sin(a)});
    tiny.points.push_back({200 + 0.2f * std::cos(a), 100 + 0.2f * std::sin(a)});
  }
  dense.color = tiny.color = kRed;
  DrawList list;
  list.add(dense);
  list.add(square(10, 10, 100));
  list.add(tiny);
  DrawCommands c;
  c.encode(list, kCanvas);
  const std::vector<std::uint32_t>& w = c.words();
  const std::uint32_t kept = w[c.commandStarts()[0] + 2];
  EXPECT_LT(kept, 30u);
  EXPECT_GE(kept, 12u);
  // Every point kept is one of the outline's, and neighbours are at least the finest step apart.
  for (std::uint32_t k = 0; k < kept; ++k) {
    // The dense circle is the first command and starts at word 0, so its point k lies at words 3 +
    // 2k and 4 + 2k.
    const Vec2 p{floatAt(c, 3 + 2 * k), floatAt(c, 4 + 2 * k)};
    const Vec2 q{floatAt(c, 3 + 2 * ((k + 1) % kept)), floatAt(c, 4 + 2 * ((k + 1) % kept))};
    // Compared exactly, since a kept point is a copy of one given and not an average of several.
    EXPECT_NE(std::find(dense.points.begin(), dense.points.end(), p), dense.points.end());
    // The step from the last kept point back to the first may be shorter, so the distance is not
    // asked of it.
    if (k + 1 < kept) {
      EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), DrawCommands::kFinestStep * 0.999f);
    }
  }
  EXPECT_EQ(w[c.commandStarts()[1] + 2], 4u);
  // A shape smaller than the step still shows, with its own outline.
  EXPECT_EQ(w[c.commandStarts()[2] + 2], static_cast<std::uint32_t>(kPoints));
}

DrawCommands framed(const std::vector<FilledPolygon>& shapes, const std::string& label = "") {
  DrawList list;
  for (const FilledPolygon& p : shapes) {
    list.add(p);
  }
  if (!label.empty()) {
    list.add(TextRun{label, {10, 10}, {100, 20}, 16, TextAlign::Left, kRed});
  }
  return [&] {
    DrawCommands c;
    c.encode(list, kCanvas);
    return c;
  }();
}

// Enough squares to be worth a picture: 11 words each.
std::vector<FilledPolygon> board(const int squares, const float shift = 0) {
  std::vector<FilledPolygon> shapes;
  for (int i = 0; i < squares; ++i) {
    // Every square has to lie on the 800 x 400 canvas to yield a command, hence the wrapping at
    // 700 and 300. A shift moves all of them, so two boards differ from the first square on.
    shapes.push_back(square(static_cast<float>(i % 700) + shift, static_cast<float>(i % 300), 5));
  }
  return shapes;
}

// A board under two squares, on a canvas of 10 x 5 tiles.
struct RepaintFixture {
  // 320 / 10 and 160 / 5 make the tiles 32 pixels square.
  static constexpr Vec2 kSize{320, 160};
  DrawList list;
  DrawCommands commands;
  CanvasRepaint repaint;

  // Each call is one frame: it rebuilds the list, encodes it and asks for a plan against the frame
  // before, so the order of calls in a test matters. The plan comes back by reference and is to be
  // read before the next call.
  const CanvasRepaint::Plan& paint(const float aLeft, const float aTop,
                                   const std::uint32_t firstWord = 0, const bool kept = true,
                                   const float boardLeft = 0) {
    if (!kept) {
      repaint.forget();
    }
    list.clear();
    list.add(square(boardLeft, 0, 320, Color{20, 60, 20, 255}));
    // Half transparent, so repainting it without the board beneath would blend it over its own old
    // pixels.
    list.add(FilledPolygon{
        {{aLeft, aTop}, {aLeft + 10, aTop}, {aLeft + 10, aTop + 20}, {aLeft, aTop + 20}},
        Color{200, 0, 0, 128}});
    list.add(square(200, 100, 10));
    commands.encode(list, kSize);
    return repaint.plan(list, commands, firstWord, kSize);
  }
  // Which commands (0 board, 1 the moving square, 2 the still one) the plan draws.
  std::vector<int> drawn(const CanvasRepaint::Plan& plan) const {
    std::vector<int> which;
    // Ranges come in pairs of word offsets, the first included and the second not; a command
    // counts as drawn if its first word falls inside.
    for (std::size_t r = 0; r < plan.ranges.size(); r += 2) {
      for (std::size_t i = 0; i < commands.commandStarts().size(); ++i) {
        const std::uint32_t start = commands.commandStarts()[i];
        if (start >= plan.ranges[r] && start < plan.ranges[r + 1]) {
          which.push_back(static_cast<int>(i));
        }
      }
    }
    return which;
  }
};

bool sameRegions(const std::vector<PixelClip>& a, const std::vector<PixelClip>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const PixelClip& x, const PixelClip& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
      });
}

TEST(CanvasRepaintTest, OnlyTheTilesAMovedShapeLeftOrReachedArePaintedWithWhatReachesThem) {
  RepaintFixture f;
  const CanvasRepaint::Plan& first = f.paint(10, 20);
  EXPECT_TRUE(first.whole);
  EXPECT_EQ(f.drawn(first), (std::vector<int>{0, 1, 2}));

  EXPECT_FALSE(f.paint(10, 20).whole);
  EXPECT_TRUE(f.paint(10, 20).regions.empty()) << "nothing changed";
  EXPECT_TRUE(f.paint(10, 20).ranges.empty());

  // Down the first column of tiles: spanning two rows, one rectangle.
  const CanvasRepaint::Plan& down = f.paint(12, 21);
  EXPECT_FALSE(down.whole);
  // The shape covered 10 to 20 by 20 to 40 and now covers 12 to 22 by 21 to 41. Both lie in column
  // 0, rows 0 and 1, so the region is 32 wide and 64 high.
  EXPECT_TRUE(sameRegions(down.regions, {{0, 0, 32, 64}}));
  EXPECT_EQ(f.drawn(down), (std::vector<int>{0, 1})) << "the board under it, not the far square";

  // Across into the next column: the tiles it left and the ones it reached.
  const CanvasRepaint::Plan& across = f.paint(40, 21);
  // At x 40 to 50 the shape has reached column 1; the old tiles and the new ones touch and come
  // out as a single rectangle.
  EXPECT_TRUE(sameRegions(across.regions, {{0, 0, 64, 64}}));
  // With the board in a kept picture, only what is drawn over it.
  const std::uint32_t boardWords = f.commands.commandStarts()[1];
  // Words before boardWords are already in the picture, so the board is left out although it lies
  // under the changed tiles.
  EXPECT_EQ(f.drawn(f.paint(12, 21, boardWords)), (std::vector<int>{1}));
}

TEST(CanvasRepaintTest, ALostCanvasOrAFrameChangedNearlyEverywhereIsPaintedWhole) {
  RepaintFixture f;
  f.paint(10, 20);
  EXPECT_TRUE(f.paint(10, 20, 0, false).whole) << "the canvas came back blank";
  EXPECT_TRUE(f.paint(10, 20, 0, true, 1).whole) << "the board moved";
  EXPECT_FALSE(f.paint(12, 20, 0, true, 1).whole);
  // A whole frame over a kept picture draws from the picture's end.
  const std::uint32_t boardWords = f.commands.commandStarts()[1];
  const CanvasRepaint::Plan& whole = f.paint(12, 20, boardWords, false, 1);
  EXPECT_EQ(f.drawn(whole), (std::vector<int>{1, 2}));
}

TEST(StillLayerTest, AStartThatStaysTheSameIsKeptOnceAndThenReused) {
  StillLayer layer;
  std::vector<FilledPolygon> shapes = board(400);
  // Nothing came before to compare with, so the first frame is drawn in full. The second repeats
  // it and is worth keeping, and the third can use the picture.
  EXPECT_EQ(layer.plan(framed(shapes, "Gold: 1"), kCanvas).action, StillLayer::Action::DrawAll);
  const StillLayer::Plan keep = layer.plan(framed(shapes, "Gold: 1"), kCanvas);
  EXPECT_EQ(keep.action, StillLayer::Action::Keep);
  const std::uint32_t everything =
      static_cast<std::uint32_t>(framed(shapes, "Gold: 1").words().size());
  EXPECT_EQ(keep.words, everything);
  EXPECT_EQ(layer.plan(framed(shapes, "Gold: 1"), kCanvas).action, StillLayer::Action::Reuse);

  // An enemy comes after the board: the board, the same as in the frame before, is kept at
  // once, and as the enemy moves the board's picture serves.
  shapes.push_back(square(300, 200, 20));
  // The kept picture contains the label, which this frame lacks, so it cannot serve. What agrees
  // with the frame before is the 400 squares, 400 x 11 = 4400 words, and those become the new
  // picture.
  const StillLayer::Plan arrived = layer.plan(framed(shapes), kCanvas);
  EXPECT_EQ(arrived.action, StillLayer::Action::Keep);
  EXPECT_EQ(arrived.words, 400u * 11u);
  shapes.back() = square(305, 200, 20);
  const StillLayer::Plan reused = layer.plan(framed(shapes), kCanvas);
  EXPECT_EQ(reused.action, StillLayer::Action::Reuse);
  EXPECT_EQ(reused.words, 400u * 11u);
  EXPECT_EQ(framed(shapes).commandStarts()[400], reused.words);
}

TEST(StillLayerTest, NothingIsReusedOnceTheStartChangesTheCanvasResizesOrATextChangesItsLetters) {
  StillLayer layer;
  const std::vector<FilledPolygon> shapes = board(400);
  layer.plan(framed(shapes, "Round: 1"), kCanvas);
  ASSERT_EQ(layer.plan(framed(shapes, "Round: 1"), kCanvas).action, StillLayer::Action::Keep);

  // The same words, other letters: the text is not part of what is kept.
  const StillLayer::Plan relabelled = layer.plan(framed(shapes, "Round: 2"), kCanvas);
  // Both labels are 8 bytes long, so offset and length in the words agree; the text bytes have to
  // be compared too.
  EXPECT_EQ(relabelled.action, StillLayer::Action::Keep);
  EXPECT_EQ(relabelled.words, 400u * 11u);

  // The camera moved: the whole board differs.
  EXPECT_EQ(layer.plan(framed(board(400, 1)), kCanvas).action, StillLayer::Action::DrawAll);
  ASSERT_EQ(layer.plan(framed(board(400, 1)), kCanvas).action, StillLayer::Action::Keep);
  // A picture of another size never serves: the resized canvas gets a picture of its own.
  EXPECT_EQ(layer.plan(framed(board(400, 1)), Vec2{801, 400}).action, StillLayer::Action::Keep);
  EXPECT_EQ(layer.plan(framed(board(400, 1)), Vec2{801, 400}).action, StillLayer::Action::Reuse);

  // A start too small to be worth a picture is drawn each time.
  StillLayer small;
  small.plan(framed(board(20)), kCanvas);
  EXPECT_EQ(small.plan(framed(board(20)), kCanvas).action, StillLayer::Action::DrawAll);
}

// Ints are stored as decimal text and floats as the eight hex digits of their bits, which avoids
// rounding through decimal: 0.1f is 3dcccccd and comes back as the same float.
TEST(StoredValueTest, EveryIntAndEveryFloatReadsBackExactly) {
  for (const std::int32_t i : {0, 1, -1, 680, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()}) {
    const std::optional<StoredValue> v = decodeStoredValue(encodeStoredInt(i));
    ASSERT_TRUE(v) << i;
    EXPECT_EQ(v->kind, StoredValue::Kind::Int);
    EXPECT_EQ(v->intValue, i);
  }
  for (const float f :
       {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 100.0f}) {
    const std::optional<StoredValue> v = decodeStoredValue(encodeStoredFloat(f));
    ASSERT_TRUE(v) << f;
    EXPECT_EQ(v->kind, StoredValue::Kind::Float);
    // Compares the bits, because == would take 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&v->floatValue, &f, sizeof f), 0) << f;
  }
  EXPECT_EQ(encodeStoredInt(-12), "i:-12");
  EXPECT_EQ(encodeStoredFloat(0.1f), "f:3dcccccd");
}

// Reading is strict: a lower-case kind, then a decimal number that fits 32 bits with nothing
// around it, or exactly eight lower-case hex digits of a finite float. 2147483648 is one past the
// largest int.
TEST(StoredValueTest, TextThatIsNotAStoredValueReadsAsMissing) {
  // The last four are infinities and NaNs, which would show as "NaN%" on a label.
  for (const char* text : {"", "12", "i:", "i:12x", "i:2147483648", "i: 5", "f:3dcccccd0",
                           "f:3dccccc", "f:3DCCCCCD", "f:zzzzzzzz", "x:1", "I:1", "true",
                           "f:7f800000", "f:ff800000", "f:7fc00000", "f:ffffffff"}) {
    EXPECT_FALSE(decodeStoredValue(text)) << text;
  }
}

// Stands in for the browser's storage and shows what was saved. With refuse set, write() reports
// failure and leaves the old value, while reads and removals still work.
class FakeStorage final : public KeyValueStorage {
public:
  std::optional<std::string> read(std::string_view key) override {
    const auto found = values.find(std::string(key));
    return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  bool write(std::string_view key, std::string_view value) override {
    ++writes;
    if (refuse) {
      return false;
    }
    values[std::string(key)] = std::string(value);
    return true;
  }
  void remove(std::string_view key) override { values.erase(std::string(key)); }

  std::map<std::string, std::string> values;
  bool refuse = false;
  int writes = 0;
};

TEST(WebStoreTest, KeysAndTypesAreThoseOfTheDesktopStore) {
  FakeStorage storage;
  std::ostringstream warnings;
  int notices = 0;
  WebStore store(&storage, warnings, [&](bool) { ++notices; });
  EXPECT_TRUE(store.keepsProgress());
  EXPECT_EQ(store.getInt("Gems"), 0);
  store.setInt("Gems", 1234);
  store.setFloat("BonusAttack", 12.5f);
  EXPECT_EQ(storage.values.at("mergewave.Gems"), "i:1234");
  EXPECT_EQ(storage.values.at("mergewave.BonusAttack"), encodeStoredFloat(12.5f));
  EXPECT_EQ(store.getInt("Gems"), 1234);
  EXPECT_EQ(store.getFloat("BonusAttack"), 12.5f);
  // The other type under the same key reads as missing, and writing it replaces the value.
  EXPECT_EQ(store.getFloat("Gems"), 0.0f);
  EXPECT_EQ(store.getInt("BonusAttack"), 0);
  store.setFloat("Gems", 2.0f);
  EXPECT_EQ(store.getInt("Gems"), 0);
  // What someone else left under our keys reads as missing, infinities and NaNs included.
  storage.values["mergewave.MaxScore"] = "lots";
  EXPECT_EQ(store.getInt("MaxScore"), 0);
  storage.values["mergewave.BonusSell"] = encodeStoredFloat(std::nanf(""));
  EXPECT_EQ(store.getFloat("BonusSell"), 0.0f);
  // NaN and infinities are not values: the previous one stays.
  store.setFloat("BonusAttack", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("BonusAttack", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.getFloat("BonusAttack"), 12.5f);
  EXPECT_NE(warnings.str().find("NaN"), std::string::npos);
  EXPECT_NE(warnings.str().find("infinite"), std::string::npos);
  EXPECT_EQ(notices, 0);
}

// After the first refusal the store keeps changes in memory and reads them from there. A later
// write that goes through takes the waiting ones along. The callback hears of a change of state,
// once for lost and once for saved, and not of each refused write.
TEST(WebStoreTest, RefusedWritesWaitInMemoryAndAreSavedWithTheNextChangeTheStorageTakes) {
  FakeStorage storage;
  std::ostringstream warnings;
  std::vector<bool> told;
  WebStore store(&storage, warnings, [&](const bool kept) { told.push_back(kept); });
  store.setInt("MaxScore", 300);
  storage.refuse = true;
  store.setInt("Gems", 40);
  EXPECT_FALSE(store.keepsProgress());
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_NE(warnings.str().find("'Gems'"), std::string::npos);
  store.setInt("MaxScore", 310);
  store.setFloat("BonusAttack", 5);
  EXPECT_EQ(store.getInt("Gems"), 40);
  // The storage still has 300 under this key, so memory has to come first when reading.
  EXPECT_EQ(store.getInt("MaxScore"), 310);
  EXPECT_EQ(store.getFloat("BonusAttack"), 5.0f);
  EXPECT_EQ(storage.values.count("mergewave.Gems"), 0u);
  EXPECT_EQ(told, std::vector<bool>{false});

  storage.refuse = false;
  store.setInt("privacy", 1);
  EXPECT_TRUE(store.keepsProgress());
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_EQ(storage.values.at("mergewave.Gems"), "i:40");
  EXPECT_EQ(storage.values.at("mergewave.MaxScore"), "i:310");
  EXPECT_EQ(storage.values.at("mergewave.BonusAttack"), encodeStoredFloat(5));
  EXPECT_EQ(storage.values.at("mergewave.privacy"), "i:1");
  EXPECT_EQ(storage.values.count(std::string(WebStore::kTransactionKey)), 0u);
}

TEST(WebStoreTest, WithoutStorageTheStoreStartsInMemoryAndSaysSo) {
  std::ostringstream warnings;
  std::vector<bool> told;
  WebStore store(nullptr, warnings, [&](const bool kept) { told.push_back(kept); });
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_FALSE(store.keepsProgress());
  store.setInt("privacy", 1);
  EXPECT_EQ(store.getInt("privacy"), 1);
  EXPECT_NE(warnings.str().find("lost when the page closes"), std::string::npos);
}

// A page that closes after its storage took `writesBeforeClosing` writes, then opens again.
class ClosingStorage final : public KeyValueStorage {
public:
  std::optional<std::string> read(std::string_view key) override { return inner.read(key); }
  bool write(std::string_view key, std::string_view value) override {
    // Writes and removals draw on the same budget. Once it is spent a write fails and a removal is
    // silently lost, as if the page had gone.
    if (writesLeft == 0) {
      return false;
    }
    --writesLeft;
    return inner.write(key, value);
  }
  void remove(std::string_view key) override {
    if (writesLeft > 0) {
      --writesLeft;
      inner.remove(key);
    }
  }

  FakeStorage inner;
  int writesLeft = 1000;
};

// A transaction is first written as one entry, then value by value, and the entry is removed last.
// With two writes the entry and one value are saved, and opening the store again replays the
// entry; with none nothing was saved, so the old values stand.
TEST(WebStoreTest, APurchaseClosedAtAnyWriteIsKeptWholeOrNotAtAllWhenThePageOpensAgain) {
  const std::map<std::string, std::int32_t> before{{"Gems", 150}, {"buy1", 0}, {"BonusSell", 0}};
  const std::map<std::string, std::int32_t> after{{"Gems", 50}, {"buy1", 1}, {"BonusSell", 5}};
  // The entry, three values, the entry's removal; and one more to close after all of them.
  for (int writes = 0; writes <= 5; ++writes) {
    SCOPED_TRACE("closed after " + std::to_string(writes) + " writes");
    ClosingStorage storage;
    std::ostringstream warnings;
    {
      WebStore page(&storage, warnings, {});
      page.setInt("Gems", 150);
      // The budget starts here, after the opening balance of 150 has been saved, so it is spent by
      // the purchase alone.
      storage.writesLeft = writes;
      // Declared after the store, so it is destroyed first, at the closing brace, and can still
      // write through it.
      const StoreTransaction purchase(page);
      page.setInt("Gems", 50);
      page.setInt("buy1", 1);
      page.setInt("BonusSell", 5);
      EXPECT_EQ(page.getInt("Gems"), 50) << "a transaction reads its own writes";
    }
    storage.writesLeft = 1000;
    WebStore reopened(&storage, warnings, {});
    std::map<std::string, std::int32_t> found;
    for (const auto& entry : after) {
      found[entry.first] = reopened.getInt(entry.first);
    }
    EXPECT_TRUE(found == before || found == after)
        << found.at("Gems") << " " << found.at("buy1") << " " << found.at("BonusSell");
    EXPECT_EQ(found == after, writes >= 1);
    EXPECT_EQ(storage.inner.values.count(std::string(WebStore::kTransactionKey)), 0u);
  }
}

TEST(WebStoreTest, ATransactionEntryThatDoesNotReadIsDroppedAndChangesNothing) {
  FakeStorage storage;
  storage.values["mergewave.Gems"] = "i:7";
  // The first record is complete and would set Gems to 9, but the second has no value. An entry
  // counts as a whole or not at all, so Gems stays 7.
  storage.values[std::string(WebStore::kTransactionKey)] = "4:Gems=i:9\n9:truncated";
  std::ostringstream warnings;
  WebStore store(&storage, warnings, {});
  EXPECT_EQ(store.getInt("Gems"), 7);
  EXPECT_EQ(storage.values.count(std::string(WebStore::kTransactionKey)), 0u);
}

TEST(WebStoreTest, TransactionEntriesReadBackAsWritten) {
  std::map<std::string, StoredValue, std::less<>> values;
  values["Gems"] = *decodeStoredValue("i:-5");
  // The key holds the separators themselves. It survives because its length, here 5, is written in
  // front of it, so the reader counts characters instead of looking for an equals sign.
  values["a=b:\n"] = *decodeStoredValue(encodeStoredFloat(0.1f));
  values[""] = *decodeStoredValue("i:0");
  const auto decoded = decodeTransaction(encodeTransaction(values));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), 3u);
  EXPECT_EQ(decoded->at("Gems").intValue, -5);
  EXPECT_EQ(decoded->at("a=b:\n").floatValue, 0.1f);
  // In turn: no final newline, a length one too long, a length that is no number, a colon where
  // the equals sign belongs, a negative length and a value that does not read.
  for (const char* broken : {"4:Gems=i:1", "5:Gems=i:1\n", "x:Gems=i:1\n", "4:Gems:i:1\n",
                             "-1:=i:1\n", "4:Gems=nope\n"}) {
    EXPECT_FALSE(decodeTransaction(broken)) << broken;
  }
}

// acquire() returns a voice with a ticket that names this one use of it; a lower number is more
// important. When 150 arrives with 200, 100 and 200 playing, it takes the older 200, and the 0
// that follows takes the other.
TEST(VoicePoolTest, FreeVoicesFirstThenTheLeastImportantOldestSoundMakesRoom) {
  VoicePool pool(3);
  const auto a = pool.acquire(200);
  const auto b = pool.acquire(100);
  const auto c = pool.acquire(200);
  ASSERT_TRUE(a && b && c);
  EXPECT_FALSE(a->replaces || b->replaces || c->replaces);
  EXPECT_EQ(pool.busyCount(), 3u);
  // No more important than the least important playing sound: dropped.
  EXPECT_FALSE(pool.acquire(200));
  EXPECT_FALSE(pool.acquire(250));
  // More important: takes the older of the two priority-200 sounds.
  const auto d = pool.acquire(150);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->replaces);
  EXPECT_EQ(d->voice, a->voice);
  const auto e = pool.acquire(0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->voice, c->voice);
  // The replaced sound's end is stale and frees nothing; the current one's frees its voice.
  pool.release(a->voice, a->ticket);
  EXPECT_EQ(pool.busyCount(), 3u);
  pool.release(d->voice, d->ticket);
  EXPECT_EQ(pool.busyCount(), 2u);
  // 255 would beat no playing sound, yet it gets the voice just released, since a free voice is
  // given without comparing priorities.
  const auto f = pool.acquire(255);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->voice, a->voice);
  EXPECT_FALSE(f->replaces);
}

// The scheme must be written in lower case and be followed by something, and blanks and control
// characters spoil a link wherever they stand. Bytes from 0x80 up have to be read as UTF-8: c2 85
// is a control character, c3 a9 the letter é.
TEST(LinkPolicyTest, OnlyMailAndSecureWebLinksLeaveTheGame) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"mailto:hello@mergewave.example", true},
      {"https://mergewave.example/privacy", true},
      {"https://social.example/mergewave?from=game#top", true},
      {"http://mergewave.example", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"mailto:", false},
      {"HTTPS://mergewave.example", false},
      {" https://mergewave.example", false},
      {"https://mergewave.example/a b", false},
      {"https://mergewave.example/\n", false},
      {"https://mergewave.example/\x7f", false},
      {"https://mergewave.example/\xc2\x85", false},
      {"https://mergewave.example/caf\xc3\xa9", true},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) {
    EXPECT_EQ(isOpenableLink(url), allowed) << url;
  }
}

TEST(FrameClockTest, RealTimeBetweenFramesAtMostATenthOfASecond) {
  FrameClock clock;
  EXPECT_EQ(clock.tick(5000), 0.0f);
  EXPECT_FLOAT_EQ(clock.tick(5016.5), 0.0165f);
  // The gap is 3983.5 ms, cut to 0.1 s, so a page that slept does not make the game leap ahead.
  EXPECT_EQ(clock.tick(9000), 0.1f);
  EXPECT_EQ(clock.tick(8999), 0.0f);
  // The step back to 8999 gave 0 but became the new reference: 9049 - 8999 is 50 ms.
  EXPECT_FLOAT_EQ(clock.tick(9049), 0.05f);
}

TEST(VoicePoolTest, ASourceStopsItsOwnSoundsAndWhenItGoesItsLoopsEnd) {
  VoicePool pool(4);
  const int music = 0;
  const int other = 0;
  const auto loop = pool.acquire(0, &music, true);
  const auto shot = pool.acquire(128, &music);
  const auto theirs = pool.acquire(128, &other, true);
  ASSERT_TRUE(loop && shot && theirs);
  EXPECT_TRUE(pool.stopOwnedBy(nullptr).empty());

  // The pool does not fade sounds as the mixer does: it returns the grants whose sounds the caller
  // has to stop and frees their voices at once, so busyCount() falls from 3 to 2 here.
  const std::vector<VoicePool::Grant> gone = pool.disown(&music);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].voice, loop->voice);
  EXPECT_EQ(gone[0].ticket, loop->ticket);
  EXPECT_EQ(pool.busyCount(), 2u);
  EXPECT_TRUE(pool.stopOwnedBy(&music).empty()); // the shot plays out, no longer its

  const std::vector<VoicePool::Grant> stopped = pool.stopOwnedBy(&other);
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].voice, theirs->voice);
  EXPECT_EQ(pool.busyCount(), 1u);
  // The page's late word that the stopped sound ended frees nothing more.
  pool.release(theirs->voice, theirs->ticket);
  EXPECT_EQ(pool.busyCount(), 1u);
}

VoicePool::OneShot oneShot(const std::uint32_t clip, const float volume = 0.5f,
                           const std::optional<std::size_t> group = std::nullopt) {
  VoicePool::OneShot s;
  s.clip = clip;
  s.volume = volume;
  s.group = group;
  return s;
}

// Times are in microseconds. Starts of a clip within 20 ms share a moment: the first three get
// voices 6 ms apart and later ones are merged, raising the volume of a playing voice.
TEST(VoicePoolTest, AtMostThreeStartsOfAClipAtOnceStaggeredAndTheRestMakeThemLouder) {
  struct Case {
    int starts; // of one clip in one moment
    std::size_t voices;
  };
  for (const Case& c : std::vector<Case>{{1, 1}, {3, 3}, {4, 3}, {10, 3}}) {
    VoicePool pool(16);
    std::vector<double> delays;
    int merged = 0;
    for (int i = 0; i < c.starts; ++i) {
      // A few microseconds apart, as calls in one frame are.
      const auto started = pool.start(oneShot(7), 1000000 + static_cast<std::uint64_t>(i) * 5);
      ASSERT_TRUE(started) << c.starts;
      if (started->merged) {
        ++merged;
      } else {
        delays.push_back(started->delaySeconds);
      }
    }
    EXPECT_EQ(pool.busyCount(), c.voices) << c.starts;
    EXPECT_EQ(merged, c.starts - static_cast<int>(c.voices)) << c.starts;
    // Each 6 ms after the one before, counted from when it was asked for.
    for (std::size_t i = 0; i < delays.size(); ++i) {
      // The third start is due 12 ms after the first but is asked for 10 microseconds after it, so
      // its delay is 11.99 ms.
      EXPECT_NEAR(delays[i], 0.006 * static_cast<double>(i) - 5e-6 * static_cast<double>(i), 1e-9)
          << c.starts;
    }
  }

  // The merged start is as loud as the two together: their powers add.
  VoicePool pool(16);
  std::vector<VoicePool::Started> voices;
  for (int i = 0; i < 3; ++i) {
    voices.push_back(*pool.start(oneShot(7, 0.3f), 500));
  }
  const auto louder = pool.start(oneShot(7, 0.4f), 500);
  ASSERT_TRUE(louder && louder->merged);
  // The grant is the one handed out before, so the caller can find the playing sound and set the
  // new volume on it: the root of 0.09 + 0.16 is 0.5.
  EXPECT_EQ(louder->grant.voice, voices[0].grant.voice);
  EXPECT_EQ(louder->grant.ticket, voices[0].grant.ticket);
  EXPECT_FLOAT_EQ(louder->volume, 0.5f);

  // Other clips, other groups and a later moment each count apart.
  EXPECT_FALSE(pool.start(oneShot(8, 0.3f), 500)->merged);
  EXPECT_FALSE(pool.start(oneShot(7, 0.3f, 2), 500)->merged);
  const auto later = pool.start(oneShot(7, 0.3f), 500 + 20000);
  ASSERT_TRUE(later);
  EXPECT_FALSE(later->merged);
  EXPECT_EQ(later->delaySeconds, 0);
  // A start whose voice was stopped is no longer one of the moment's.
  VoicePool stopping(16);
  const int owner = 0;
  VoicePool::OneShot owned = oneShot(7);
  owned.owner = &owner;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(stopping.start(owned, 500));
  }
  EXPECT_EQ(stopping.stopOwnedBy(&owner).size(), 3u);
  // Just 100 microseconds have passed, so the moment is still open, but its three voices are gone
  // and a merge would raise the volume of silence.
  EXPECT_FALSE(stopping.start(oneShot(7), 600)->merged);
}

TEST(VoicePoolTest, OneShotsStrayAsOnTheDesktopAndFollowTheirSourcesVolume) {
  VoicePool steady(64);
  VoicePool varied(64);
  varied.setVariation(OneShotStarts::kVariation);
  double lowest = 2;
  double highest = 0;
  float quietest = 1;
  for (int i = 0; i < 40; ++i) {
    // Each a moment of its own.
    const std::uint64_t now = static_cast<std::uint64_t>(i) * 100000;
    const auto plain = steady.start(oneShot(1), now);
    const auto strayed = varied.start(oneShot(1), now);
    ASSERT_TRUE(plain && strayed);
    EXPECT_EQ(plain->pitch, 1.0);
    EXPECT_EQ(plain->volume, 0.5f);
    lowest = std::min(lowest, strayed->pitch);
    highest = std::max(highest, strayed->pitch);
    quietest = std::min(quietest, strayed->volume);
    EXPECT_LE(strayed->volume, 0.5f);
    EXPECT_GE(strayed->volume, 0.5f * (1 - OneShotStarts::kVariation.level) - 1e-6f);
  }
  EXPECT_GE(lowest, 1 - OneShotStarts::kVariation.pitch - 1e-6);
  EXPECT_LE(highest, 1 + OneShotStarts::kVariation.pitch + 1e-6);
  EXPECT_GT(highest - lowest, 0.015);
  EXPECT_LT(quietest, 0.49f);

  // A source's volume reaches each of its voices, and tells a track's from a clip's.
  VoicePool pool(8);
  const int music = 0;
  // The last argument marks a track. The mark travels in the grant, so the caller can tell which
  // kind of sound to set the volume on.
  const auto track = pool.acquire(0, &music, true, true);
  VoicePool::OneShot shot = oneShot(3);
  shot.owner = &music;
  const auto clip = pool.start(shot, 0);
  ASSERT_TRUE(track && clip);
  EXPECT_TRUE(track->track);
  const std::vector<VoicePool::Grant> following = pool.setVolumeOf(&music, 0.25f);
  ASSERT_EQ(following.size(), 2u);
  EXPECT_EQ(following[0].voice, track->voice);
  EXPECT_TRUE(following[0].track);
  EXPECT_EQ(following[1].voice, clip->grant.voice);
  EXPECT_FALSE(following[1].track);
  EXPECT_TRUE(pool.setVolumeOf(nullptr, 1).empty());
}

} // namespace
} // namespace mw
