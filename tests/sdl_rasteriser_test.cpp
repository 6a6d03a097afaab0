/*
 * Draws small lists of shapes and text off screen and checks the pixels that come back. Each test
 * fills a DrawList, renders it through the fixture or a canvas of its own, and then probes single
 * pixels, sums coverage along a row or column, or gathers figures on the inked pixels. Probes near
 * an edge keep some distance from it, because rounding may decide the pixels right there. The
 * order in which a list is filled matters, as later entries cover earlier ones.
 */
#include "drivers/sdl/lru_cache.h"
#include "drivers/sdl/sdl_screenshot.h"
#include "render/draw_list.h"
#include "sdl_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

TEST_F(OffscreenFixture, ConcavePolygonCoversItsInsideButNotItsNotchInEitherWinding) {
  struct Probe {
    int x;
    int y;
    bool inside;
  };
  const std::vector<Probe> probes = {
      {50, 20, true},  {12, 12, true},  {87, 87, true},  {80, 50, true},
      {12, 80, true},  {40, 50, false}, {12, 50, false}, {68, 32, false},
      {95, 50, false}, {50, 5, false},  {50, 95, false}, {5, 50, false},
  };
  // Turning the outline around flips the sign of its area, which a fill by triangles can easily
  // depend on; the picture has to stay the same.
  for (const bool reversed : {false, true}) {
    std::vector<Vec2> outline = notchedOutline();
    if (reversed) {
      std::reverse(outline.begin(), outline.end());
    }
    DrawList list;
    list.add(FilledPolygon{outline, kRed});
    const RgbaImage image = render(list);
    for (const Probe& p : probes) {
      // The point 12,50 lies between 12,12 and 12,80, which are both inside: a fill that bridged
      // the notch would colour it.
      EXPECT_EQ(hasColor(image, p.x, p.y, kRed), p.inside)
          << "reversed " << reversed << " at " << p.x << "," << p.y;
      if (!p.inside) {
        EXPECT_TRUE(isBackground(image, p.x, p.y));
      }
    }
  }
}

TEST_F(OffscreenFixture, CircleFillsItsDiscAndItsEdgeIsRound) {
  const Vec2 centre{60, 50};
  const float radius = 40;
  DrawList list;
  list.add(FilledCircle{centre, radius, kBlue});
  const RgbaImage image = render(list);
  // A coarse polygon would leave the edge between its corners well inside the circle (three
  // pixels at this radius for eight sides). SDL's software renderer places vertices on whole
  // pixels and so loses up to a pixel along some edges; the margins allow for that.
  for (int step = 0; step < 64; ++step) {
    const double angle = 2 * 3.14159265358979 * step / 64;
    const auto probe = [&](const double r) {
      const int x = static_cast<int>(std::floor(centre.x + r * std::cos(angle)));
      const int y = static_cast<int>(std::floor(centre.y + r * std::sin(angle)));
      return hasColor(image, x, y, kBlue);
    };
    // The probes sit at radii 37.5 and 41.5. The sides of an octagon come within 40 * cos(22.5
    // degrees) = 36.96 of the centre, so it would fail the inner one.
    EXPECT_TRUE(probe(radius - 2.5)) << "angle step " << step;
    EXPECT_FALSE(probe(radius + 1.5)) << "angle step " << step;
  }
  EXPECT_TRUE(hasColor(image, 60, 50, kBlue));
}

TEST_F(OffscreenFixture, LinesAreQuadsOfTheirWidthWithSquareEnds) {
  struct Case {
    const char* name;
    LineSegment line;
    // Coverage summed along a column (x given) or a row (y given) through the middle of the
    // line: edge pixels count for the part of them the line covers.
    bool countColumn;
    int at;
    // Width 8 around y 50 fills rows 46 to 53 whole. Width 5 around x 60 runs from 57.5 to 62.5,
    // four whole pixels and two halves, so 5 in sum. For the diagonal, 6 * 1.414 = 8.49.
    double fewest;
    double most;
  };
  const std::vector<Case> cases = {
      {"horizontal", {{10, 50}, {100, 50}, 8, kRed}, true, 55, 7.99, 8.01},
      // Its sides fall half way across pixels.
      {"vertical", {{60, 10}, {60, 90}, 5, kRed}, false, 50, 4.99, 5.01},
      // Across a 45 degree line a column sees the width times the square root of two.
      {"diagonal", {{10, 10}, {90, 90}, 6, kRed}, true, 50, 8.3, 8.7},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.add(c.line);
    const RgbaImage image = render(list);
    double run = 0;
    for (int i = 0; i < (c.countColumn ? image.height : image.width); ++i) {
      run += image.at(c.countColumn ? c.at : i, c.countColumn ? i : c.at)[0] / 255.0;
    }
    EXPECT_GE(run, c.fewest) << c.name;
    EXPECT_LE(run, c.most) << c.name;
  }
  // The ends are cut square at the end points: nothing past them.
  DrawList list;
  list.add(LineSegment{{20, 50}, {80, 50}, 10, kRed});
  const RgbaImage image = render(list);
  EXPECT_TRUE(hasColor(image, 21, 50, kRed));
  EXPECT_TRUE(hasColor(image, 78, 50, kRed));
  // Ends lengthened by half the width of 10 would reach from 15 to 85 and colour both of these
  // pixels.
  EXPECT_TRUE(isBackground(image, 18, 50));
  EXPECT_TRUE(isBackground(image, 82, 50));
}

// `count` is the ink inside the box only, while the extremes take in ink outside it too. Their
// start values lie beyond the pictures drawn here, so the first inked pixel replaces them; without
// ink, maxX and maxY stay at -1.
struct Ink {
  int count = 0;
  int outside = 0;
  int minX = 1 << 20;
  int maxX = -1;
  int minY = 1 << 20;
  int maxY = -1;
  int brightestRed = 0;
  int greenAtBrightest = 0;
};

// Black counts as no ink, so the picture needs a black background. The box holds its left and top
// edge but not the right and bottom one: 200 wide from 30 covers 30 to 229.
Ink inkOf(const RgbaImage& image, const TextRun& box) {
  Ink ink;
  int brightest = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      const int level = p[0] + p[1] + p[2];
      if (level == 0) {
        continue;
      }
      const bool inBox = x >= box.topLeft.x && x < box.topLeft.x + box.size.x &&
                         y >= box.topLeft.y && y < box.topLeft.y + box.size.y;
      ++(inBox ? ink.count : ink.outside);
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
      // The brightest pixel stands for the text's own colour, since those at the edges of letters
      // are blended with the background.
      if (level > brightest) {
        brightest = level;
        ink.brightestRed = p[0];
        ink.greenAtBrightest = p[1];
      }
    }
  }
  return ink;
}

TEST_F(OffscreenFixture, TextInksOnlyInsideItsBoxAlignedAsAsked) {
  struct Case {
    TextAlign align;
    const char* text;
  };
  const std::vector<Case> cases = {
      {TextAlign::Left, "Wave 12"},
      {TextAlign::Center, "Wave 12"},
      {TextAlign::Right, "Wave 12"},
      // Wider than its box: shrunk to fit rather than spilling out.
      {TextAlign::Center, "A label far too long for its narrow box"},
  };
  for (const Case& c : cases) {
    TextRun run;
    run.text = c.text;
    run.topLeft = {30, 30};
    run.size = {200, 50};
    run.pixelSize = 24;
    run.align = c.align;
    run.color = kRed;
    DrawList list;
    list.add(run);
    // The box spans 30 to 230 across and 30 to 80 down, which leaves 30 pixels on each side where
    // spilled text would show.
    const RgbaImage image = render(list, 260, 110);
    const Ink ink = inkOf(image, run);
    ASSERT_GT(ink.count, 50) << c.text << ": " << warnings.str();
    EXPECT_EQ(ink.outside, 0) << c.text;
    EXPECT_EQ(ink.brightestRed, 255) << c.text;
    EXPECT_EQ(ink.greenAtBrightest, 0) << c.text;
    const int boxLeft = 30;
    const int boxRight = 230;
    // Centred down the box, whatever the alignment across it.
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 55, 5) << c.text;
    if (c.align == TextAlign::Left) {
      EXPECT_LE(ink.minX, boxLeft + 4);
      EXPECT_LT(ink.maxX, 150);
    } else if (c.align == TextAlign::Right) {
      EXPECT_GE(ink.maxX, boxRight - 5);
      EXPECT_GT(ink.minX, 110);
    } else {
      EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 130, 3) << c.text;
    }
  }
}

TEST_F(OffscreenFixture, WithoutItsFontTextIsSkippedAfterOneWarningAndShapesStillDraw) {
  std::string error;
  // A font that cannot be read does not keep the canvas from being made.
  const auto canvas = OffscreenCanvas::create(120, 100, "/nonexistent/font.ttf", warnings, error);
  ASSERT_NE(canvas, nullptr) << error;
  TextRun run;
  run.text = "Wave 1";
  run.topLeft = {0, 0};
  run.size = {120, 50};
  DrawList list;
  list.add(run);
  run.pixelSize = 30;
  list.add(run);
  list.add(FilledCircle{{60, 75}, 10, kBlue});
  const RgbaImage image = canvas->render(list, kBackground);
  // Two text entries in two renderings all go without the font, yet only one line of warning is
  // allowed below.
  canvas->render(list, kBackground);
  // The box ends at y 50 and the circle starts at y 65, so `count` sees text alone.
  EXPECT_EQ(inkOf(image, run).count, 0);
  EXPECT_TRUE(hasColor(image, 60, 75, kBlue));
  const std::string said = warnings.str();
  EXPECT_NE(said.find("/nonexistent/font.ttf"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(OffscreenFixture, LaterEntriesDrawOverEarlierOnesWhateverTheirKind) {
  const FilledPolygon square{{{20, 20}, {80, 20}, {80, 80}, {20, 80}}, kRed};
  const FilledCircle disc{{50, 50}, 15, kBlue};
  TextRun label;
  label.text = "MMMM";
  label.topLeft = {20, 30};
  label.size = {60, 40};
  label.pixelSize = 30;
  label.color = {0, 255, 0, 255};

  DrawList discOnTop;
  discOnTop.add(square);
  discOnTop.add(disc);
  EXPECT_TRUE(hasColor(render(discOnTop), 50, 50, kBlue));

  DrawList squareOnTop;
  squareOnTop.add(disc);
  squareOnTop.add(square);
  EXPECT_TRUE(hasColor(render(squareOnTop), 50, 50, kRed));

  // Text is drawn by a separate call: shapes after it must still land on top of it.
  DrawList textUnderSquare;
  textUnderSquare.add(label);
  textUnderSquare.add(square);
  const RgbaImage covered = render(textUnderSquare);
  for (int y = 20; y < 80; ++y) {
    for (int x = 20; x < 80; ++x) {
      // Stops at the first wrong pixel instead of reporting up to 3600 of them.
      ASSERT_TRUE(hasColor(covered, x, y, kRed)) << x << "," << y;
    }
  }
  DrawList textOverSquare;
  textOverSquare.add(square);
  textOverSquare.add(label);
  const RgbaImage labelled = render(textOverSquare);
  int green = 0;
  for (int y = 20; y < 80; ++y) {
    for (int x = 20; x < 80; ++x) {
      // The square has no green, so a level above 200 can only come from the label; fainter pixels
      // at the edges of letters are left out.
      green += labelled.at(x, y)[1] > 200 ? 1 : 0;
    }
  }
  EXPECT_GT(green, 100);
}

TEST_F(OffscreenFixture, TranslucentShapesBlendWithWhatIsUnderThem) {
  DrawList list;
  list.add(FilledPolygon{{{0, 0}, {120, 0}, {120, 100}, {0, 100}}, {255, 255, 255, 255}});
  list.add(FilledCircle{{60, 50}, 30, {0, 0, 0, 128}});
  list.add(LineSegment{{0, 10}, {120, 10}, 6, {255, 0, 0, 64}});
  const RgbaImage image = render(list);
  for (int channel = 0; channel < 3; ++channel) {
    // Black of alpha 128 over white: 255 * (1 - 128 / 255) = 127.
    EXPECT_NEAR(image.at(60, 50)[channel], 127, 2) << channel;
  }
  // The line covers y 7 to 13, clear of the circle, which starts at y 20. Alpha 64 leaves 255 - 64
  // = 191 of the white's green, and red stays full because both colours have it.
  EXPECT_NEAR(image.at(60, 10)[0], 255, 3);
  EXPECT_NEAR(image.at(60, 10)[1], 191, 3);
}

} // namespace
} // namespace mw
