/*
 * Tests drawing, PNG writing, mixing, input, caching and the windowed loop against values worked
 * out by hand or by a second, simpler calculation. The drawing tests fill a DrawList and read back
 * pixels from an offscreen canvas, or call the span rasteriser on a buffer ringed with guard
 * words. The PNG decoder here checks the encoder's output and then reads the screenshot that the
 * windowed loop saves. Tests that open a window or an audio output choose SDL's dummy drivers
 * first, because SDL looks at those environment variables when it starts a driver. Several tests
 * count the lines in a log stream to show that a warning comes once.
 */
#include "drivers/sdl/leading_entries.h"
#include "drivers/sdl/lru_cache.h"
#include "drivers/sdl/png_writer.h"
#include "drivers/sdl/polygon_triangulation.h"
#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sdl/sdl_game_loop.h"
#include "drivers/sdl/sdl_input.h"
#include "drivers/sdl/sdl_screenshot.h"
#include "drivers/sdl/sdl_window.h"
#include "drivers/sdl/span_rasteriser.h"
#include "drivers/sdl/text_mask_cache.h"
#include "drivers/sdl/voice_mixer.h"
#include "drivers/sdl/wav_clip_loader.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/world.h"
#include "render/draw_list.h"
#include "script/recording_ad_service.h"
#include "script/recording_link_opener.h"
#include "script/recording_purchase_service.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace mw {
namespace {

// No test may need a display or a sound card.
void useDummySdlDrivers() {
  // The final 1 overwrites a value that is already set, so a developer's own environment cannot
  // bring in a real device. It also lets this function undo a test that has set another driver.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::filesystem::path assetsDirectory() {
  // Goes from this source file up to its folder and up once more: tests/sdl_driver_test.cpp leads
  // to assets. Moving the file to another depth changes the result, and a relative compile path
  // makes it depend on the working directory.
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

// ---------------------------------------------------------------------------------------
// Offscreen rasterisation

constexpr Color kBackground{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

class OffscreenFixture : public ::testing::Test {
protected:
  // Each call makes a canvas of its own, so no pixels carry over from an earlier drawing. The test
  // of reused pixels depends on that for its fresh frames. A canvas that cannot be made is
  // recorded as a failure and gives an empty image.
  RgbaImage render(const DrawList& list, const int width = 120, const int height = 100,
                   const Color background = kBackground) {
    std::string error;
    const auto canvas = OffscreenCanvas::create(width, height, kDefaultFontPath, warnings, error);
    EXPECT_NE(canvas, nullptr) << error;
    return canvas ? canvas->render(list, background) : RgbaImage{};
  }

  // Compares red, green and blue only; a difference in alpha goes unnoticed.
  static bool isBackground(const RgbaImage& image, const int x, const int y,
                           const Color background = kBackground) {
    const std::uint8_t* p = image.at(x, y);
    return p[0] == background.r && p[1] == background.g && p[2] == background.b;
  }

  static bool hasColor(const RgbaImage& image, const int x, const int y, const Color c) {
    const std::uint8_t* p = image.at(x, y);
    return p[0] == c.r && p[1] == c.g && p[2] == c.b;
  }

  std::ostringstream warnings;
};

// A "C" whose notch opens to the left: x 10..70, y 30..70 is outside the shape.
std::vector<Vec2> notchedOutline() {
  // The corners run round the shape once in a single direction, so callers reverse the list to get
  // the other winding.
  return {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 70}, {70, 70}, {70, 30}, {10, 30}};
}

TEST_F(OffscreenFixture, ConcavePolygonCoversItsInsideButNotItsNotchInEitherWinding) {
  struct Probe {
    int x;
    int y;
    bool inside;
  };
  // The tightest probes, such as 12,12 and 68,32, keep two units from the nearest edge, so the
  // rounding of edge pixels does not decide the result.
  const std::vector<Probe> probes = {
      {50, 20, true},  {12, 12, true},  {87, 87, true},  {80, 50, true},
      {12, 80, true},  {40, 50, false}, {12, 50, false}, {68, 32, false},
      {95, 50, false}, {50, 5, false},  {50, 95, false}, {5, 50, false},
  };
  for (const bool reversed : {false, true}) {
    std::vector<Vec2> outline = notchedOutline();
    if (reversed) {
      std::reverse(outline.begin(), outline.end());
    }
    DrawList list;
    list.add(FilledPolygon{outline, kRed});
    const RgbaImage image = render(list);
    for (const Probe& p : probes) {
      EXPECT_EQ(hasColor(image, p.x, p.y, kRed), p.inside)
          << "reversed " << reversed << " at " << p.x << "," << p.y;
      // Not being pure red is too weak on its own, since a pixel half blended with red would pass
      // as outside.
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
    // 64 steps put a probe every 5.6 degrees, close enough together to meet both the corners and
    // the flat middles of a coarse polygon.
    const double angle = 2 * 3.14159265358979 * step / 64;
    const auto probe = [&](const double r) {
      // Rounding down gives the pixel that holds the point. The widest probe, 41.5 from the
      // centre, runs from y 8 to 91 and so stays on the 100 pixel high canvas.
      const int x = static_cast<int>(std::floor(centre.x + r * std::cos(angle)));
      const int y = static_cast<int>(std::floor(centre.y + r * std::sin(angle)));
      return hasColor(image, x, y, kBlue);
    };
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
    double fewest;
    double most;
  };
  // The vertical line spans x 57.5 to 62.5: four whole pixels and two halves make 5. The diagonal
  // gives 6 times 1.414, about 8.49.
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
      // Red on black makes the red byte a direct measure of coverage: a pixel half covered adds
      // about 0.5 to the sum.
      run += image.at(c.countColumn ? c.at : i, c.countColumn ? i : c.at)[0] / 255.0;
    }
    EXPECT_GE(run, c.fewest) << c.name;
    EXPECT_LE(run, c.most) << c.name;
  }
  // The ends are cut square at the end points: nothing past them.
  DrawList list;
  // Ends lengthened by half the width would reach x 15 and 85 and so colour the pixels probed at
  // 18 and 82.
  list.add(LineSegment{{20, 50}, {80, 50}, 10, kRed});
  const RgbaImage image = render(list);
  EXPECT_TRUE(hasColor(image, 21, 50, kRed));
  EXPECT_TRUE(hasColor(image, 78, 50, kRed));
  EXPECT_TRUE(isBackground(image, 18, 50));
  EXPECT_TRUE(isBackground(image, 82, 50));
}

// The minima start above any pixel index used here and the maxima below, so the first inked pixel
// sets all four. Without ink they keep these values and mean nothing, so check the count first.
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

// Works only on a black background, because every pixel that is not black counts as ink, however
// faint. The box excludes its right and bottom edges.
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
      // The extent takes in ink outside the box too, so spilled text also shifts the measured
      // edges and centre.
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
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
    const RgbaImage image = render(list, 260, 110);
    const Ink ink = inkOf(image, run);
    // Must end the test: with no ink the extents below are still at their starting values. The
    // warnings are printed because a font that failed to load may be explained there.
    ASSERT_GT(ink.count, 50) << c.text << ": " << warnings.str();
    EXPECT_EQ(ink.outside, 0) << c.text;
    EXPECT_EQ(ink.brightestRed, 255) << c.text;
    EXPECT_EQ(ink.greenAtBrightest, 0) << c.text;
    // The box spans x 30 to 230 and y 30 to 80, which puts its middle at 130, 55.
    const int boxLeft = 30;
    const int boxRight = 230;
    // Centred down the box, whatever the alignment across it.
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 55, 5) << c.text;
    if (c.align == TextAlign::Left) {
      EXPECT_LE(ink.minX, boxLeft + 4);
      // Short text must also keep clear of the far side, or a label stretched across the whole box
      // would pass as both left and right aligned.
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
  const auto canvas = OffscreenCanvas::create(120, 100, "/nonexistent/font.ttf", warnings, error);
  ASSERT_NE(canvas, nullptr) << error;
  TextRun run;
  run.text = "Wave 1";
  run.topLeft = {0, 0};
  run.size = {120, 50};
  DrawList list;
  // The text goes in at its default size and again at 30, and the list is drawn twice. That gives
  // several occasions to complain, yet one line of warning is allowed.
  list.add(run);
  run.pixelSize = 30;
  list.add(run);
  list.add(FilledCircle{{60, 75}, 10, kBlue});
  const RgbaImage image = canvas->render(list, kBackground);
  canvas->render(list, kBackground);
  // Only ink within the text's box, y 0 to 50, is counted. The disc lies between y 65 and 85, so
  // it does not disturb the zero.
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
  // The square covers the whole of the label's box, so a single pixel that is not pure red means
  // that text came through.
  for (int y = 20; y < 80; ++y) {
    for (int x = 20; x < 80; ++x) {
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
      // The square has no green of its own, so a high green value can only come from the label.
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
    // Black at alpha 128 leaves 127/255 of the white beneath, which is 127.
    EXPECT_NEAR(image.at(60, 50)[channel], 127, 2) << channel;
  }
  EXPECT_NEAR(image.at(60, 10)[0], 255, 3);
  // Red at alpha 64 leaves white's green at 255 times 191/255, which is 191, while the red channel
  // stays at 255.
  EXPECT_NEAR(image.at(60, 10)[1], 191, 3);
}

// ---------------------------------------------------------------------------------------
// Span rasteriser, straight into memory

// A buffer with spare words past each row's end and rows above and below it, so that writes
// outside the picture show up.
class SpanRasteriserFixture : public ::testing::Test {
protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;
  static constexpr int kPad = 3;
  static constexpr std::uint32_t kGuard = 0x5A5A5A5Au;
  static constexpr int kStride = kWidth + kPad;

  // Two extra rows and three extra words per row form the guard. The whole buffer starts as guard
  // words, and only the picture itself is then painted black.
  SpanRasteriserFixture() : memory_(static_cast<std::size_t>(kStride) * (kHeight + 2), kGuard) {
    for (int y = 0; y < kHeight; ++y) {
      std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
    }
    PixelBuffer buffer;
    // Starting one stride in leaves the first guard row just before the picture, where a write
    // above the top would land.
    buffer.pixels = memory_.data() + kStride;
    buffer.width = kWidth;
    buffer.height = kHeight;
    // The pitch is in bytes and takes in the guard words: 43 words of 4 bytes make 172.
    buffer.pitchBytes = kStride * 4;
    spans.setTarget(buffer);
  }

  std::uint32_t* pixelAt(const int x, const int y) {
    // Row 0 is the second row in memory, hence the plus one.
    return memory_.data() + static_cast<std::size_t>(kStride) * (y + 1) + x;
  }
  // Channel bytes in the default layout: red lowest.
  int red(const int x, const int y) { return static_cast<int>(*pixelAt(x, y) & 0xFF); }
  int blue(const int x, const int y) { return static_cast<int>(*pixelAt(x, y) >> 16 & 0xFF); }
  bool guardsIntact() {
    for (int y = -1; y <= kHeight; ++y) {
      for (int x = 0; x < kStride; ++x) {
        const bool guard = y < 0 || y >= kHeight || x >= kWidth;
        if (guard && memory_[static_cast<std::size_t>(kStride) * (y + 1) + x] != kGuard) {
          return false;
        }
      }
    }
    return true;
  }
  // Adds up the red as an area in pixels. This holds for opaque red drawn on black, so the buffer
  // must be repainted black before a second shape is measured.
  double redCoverage() {
    double sum = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        sum += red(x, y) / 255.0;
      }
    }
    return sum;
  }

  static constexpr std::uint32_t opaqueBlack = 0xFF000000u;
  std::vector<std::uint32_t> memory_;
  SpanRasteriser spans;
};

TEST_F(SpanRasteriserFixture, PolygonEdgesCoverTheFractionOfEachPixelInside) {
  // x 5.5..10.25, y 4..8.75: left column half covered, right a quarter, bottom row three
  // quarters; the corner pixels multiply.
  spans.fillPolygon({{5.5f, 4}, {10.25f, 4}, {10.25f, 8.75f}, {5.5f, 8.75f}}, kRed);
  struct Probe {
    int x;
    int y;
    int red;
  };
  // Coverage times 255: a quarter gives 64 and three quarters 191. The corners multiply both
  // fractions, so 0.5 times 0.75 gives 96 and 0.25 times 0.75 gives 48.
  const std::vector<Probe> probes = {
      {7, 6, 255}, {5, 6, 128}, {10, 6, 64}, {7, 8, 191}, {5, 8, 96},
      {10, 8, 48}, {4, 6, 0},   {11, 6, 0},  {7, 3, 0},   {7, 9, 0},
  };
  for (const Probe& p : probes) {
    EXPECT_NEAR(red(p.x, p.y), p.red, 1) << p.x << "," << p.y;
    EXPECT_EQ(*pixelAt(p.x, p.y) >> 24, 255U) << "alpha stays opaque";
  }
  // The individual probes could be right while others are wrong; the total of 4.75 squared, about
  // 22.56, catches that.
  EXPECT_NEAR(redCoverage(), 4.75 * 4.75, 0.05);
}

TEST_F(SpanRasteriserFixture, ConcaveNotchStaysEmptyInEitherWindingAndOverlapsFillOnce) {
  // A "C" opening to the left: x 2..30 by y 2..28, the notch x 2..22 by y 10..20.
  const std::vector<Vec2> outline = {{2, 2},  {30, 2},  {30, 28}, {2, 28},
                                     {2, 20}, {22, 20}, {22, 10}, {2, 10}};
  // The picture is cleared on each pass, or the red of the first winding would hide gaps in the
  // second.
  for (const bool reversed : {false, true}) {
    for (int y = 0; y < kHeight; ++y) {
      std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
    }
    std::vector<Vec2> points = outline;
    if (reversed) {
      std::reverse(points.begin(), points.end());
    }
    spans.fillPolygon(points, kRed);
    EXPECT_EQ(red(10, 15), 0) << reversed;
    // Pixel 21,19 is the last one in the notch's inner corner and must stay empty, while 22,15
    // begins exactly on the inner edge and must be full.
    EXPECT_EQ(red(21, 19), 0) << reversed;
    EXPECT_EQ(red(22, 15), 255) << reversed;
    EXPECT_EQ(red(3, 5), 255) << reversed;
    EXPECT_EQ(red(3, 25), 255) << reversed;
    // The bounding box of 28 by 26 less the notch of 20 by 10 leaves 528 pixels.
    EXPECT_NEAR(redCoverage(), 28.0 * 26 - 20.0 * 10, 0.01) << reversed;
  }
  // Non-zero fill: an outline that runs round twice is still covered once, not twice over.
  for (int y = 0; y < kHeight; ++y) {
    std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
  }
  spans.fillPolygon({{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}, {12, 2}, {12, 12}, {2, 12}},
                    {255, 0, 0, 128});
  // One coat at alpha 128 over black gives 128. Painting the overlap twice would give about 192.
  EXPECT_EQ(red(6, 6), 128);
}

TEST_F(SpanRasteriserFixture, ShapesAreClippedToTheBufferAndNeverWriteOutsideIt) {
  // Reaches past all four sides of the buffer, so each one has to be clipped; the four corner
  // pixels show that the clipping does not cut too much.
  spans.fillPolygon({{-50, -20}, {90, -10}, {80, 70}, {-30, 60}}, kRed);
  EXPECT_TRUE(guardsIntact());
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
    EXPECT_EQ(red(x, y), 255) << x << "," << y;
  }
  // The disc is centred on the right edge and loses half of itself, the line overshoots both
  // sides, and the last disc lies wholly outside.
  spans.fillCircle({{kWidth, kHeight / 2.0f}, 12, kBlue});
  spans.drawLine({{-5, 3}, {kWidth + 5.0f, 3}, 2, kBlue});
  spans.fillCircle({{-100, -100}, 20, kBlue});
  EXPECT_TRUE(guardsIntact());
  EXPECT_EQ(blue(kWidth - 1, kHeight / 2), 255);
  EXPECT_EQ(blue(0, 3), 255);
  EXPECT_EQ(blue(kWidth - 1, 3), 255);
  // Row 10 is touched by neither the line, which covers rows 2 and 3, nor the disc, which starts
  // at x 28.
  EXPECT_EQ(blue(0, 10), 0);
  // Nothing sensible to draw: drawn as nothing rather than as garbage.
  const float nan = std::nanf("");
  // Converting NaN or a float too large for the integer type is undefined in C++, so such points
  // have to be dealt with before a row or column is worked out from them.
  spans.fillPolygon({{nan, 1}, {10, 1}, {10, 10}}, kBlue);
  spans.fillCircle({{10, 10}, nan, kBlue});
  spans.fillPolygon({{1e30f, 1}, {-1e30f, 2}, {3, 1e30f}}, kBlue);
  EXPECT_TRUE(guardsIntact());
}

TEST(SpanRasteriserBlendTest, SourceOverIsRoundedExactlyForEveryAlpha) {
  // Byte order here is r, g, b, a from the lowest; the source is opaque-alpha by contract.
  for (std::uint32_t alpha = 0; alpha <= 255; ++alpha) {
    // All 256 alphas are tried, but source and destination go in steps of 5 and 3, which keeps the
    // test to about 1.1 million blends.
    for (std::uint32_t source = 0; source <= 255; source += 5) {
      for (std::uint32_t destination = 0; destination <= 255; destination += 3) {
        // The channels hold different values, so a carry that spills from one byte into the next
        // changes a result instead of going unseen.
        const std::uint32_t s = source | (255 - source) << 8 | source / 2 << 16 | 255u << 24;
        const std::uint32_t d =
            destination | (255 - destination) << 8 | 7u << 16 | destination << 24;
        const std::uint32_t out = blendPixel(d, s, alpha);
        for (int shift = 0; shift < 32; shift += 8) {
          const double sc = s >> shift & 0xFF;
          const double dc = d >> shift & 0xFF;
          // Works in floating point and rounds to the nearest, independently of the integer
          // arithmetic under test. The alpha byte follows the same formula, with 255 as its source
          // value.
          const auto expected =
              static_cast<std::uint32_t>(std::lround((sc * alpha + dc * (255 - alpha)) / 255));
          ASSERT_EQ(out >> shift & 0xFF, expected)
              << "alpha " << alpha << " source " << sc << " destination " << dc;
        }
      }
    }
  }
}

TEST_F(SpanRasteriserFixture, CirclesAreTrueDiscsWithSoftEdges) {
  const Vec2 centre{20.3f, 14.6f};
  const float radius = 9.5f;
  spans.fillCircle({centre, radius, kRed});
  // Pi times 9.5 squared is about 283.5 pixels. The centre has fractions so that the disc is not
  // symmetrical on the pixel grid.
  EXPECT_NEAR(redCoverage(), 3.14159265 * radius * radius, 1.0);
  int soft = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The distance is measured from the pixel's centre. Its corners lie at most 0.71 further
      // out, so a centre more than 1 inside the rim means a pixel fully covered, and more than 1
      // outside means an empty one.
      const double d = std::sqrt(std::pow(x + 0.5 - centre.x, 2) + std::pow(y + 0.5 - centre.y, 2));
      if (d < radius - 1) {
        ASSERT_EQ(red(x, y), 255) << x << "," << y;
      } else if (d > radius + 1) {
        ASSERT_EQ(red(x, y), 0) << x << "," << y;
      } else {
        // The rim is about 60 pixels long, so well over 40 partly covered pixels are to be
        // expected.
        soft += red(x, y) > 0 && red(x, y) < 255 ? 1 : 0;
      }
    }
  }
  // The rim is shaded all the way round, not stepped.
  EXPECT_GT(soft, 40);
}

TEST_F(SpanRasteriserFixture, LinesCoverTheirWidthAndHairlinesStayVisible) {
  struct Case {
    LineSegment line;
    double area;
  };
  // Area is length times width, and the diagonal's length is 20 times the square root of two. The
  // last line is only 0.2 wide, yet 30 is expected and not 6: thin lines are drawn one pixel wide.
  const std::vector<Case> cases = {
      {{{4, 10.5f}, {34, 10.5f}, 3, kRed}, 30 * 3},
      {{{4, 10}, {34, 10}, 2.5f, kRed}, 30 * 2.5},
      {{{5, 5}, {25, 25}, 2, kRed}, 2 * 20 * std::sqrt(2.0)},
      {{{4, 10}, {34, 10}, 0.2f, kRed}, 30 * 1},
  };
  for (const Case& c : cases) {
    for (int y = 0; y < kHeight; ++y) {
      std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
    }
    spans.drawLine(c.line);
    EXPECT_NEAR(redCoverage(), c.area, 0.5) << c.line.width;
  }
  for (int y = 0; y < kHeight; ++y) {
    std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
  }
  // Three wide about y 10.5 fills rows 9, 10 and 11 exactly. Columns run from 4 up to but not
  // including 34.
  spans.drawLine({{4, 10.5f}, {34, 10.5f}, 3, kRed});
  EXPECT_EQ(red(10, 9), 255);
  EXPECT_EQ(red(10, 11), 255);
  EXPECT_EQ(red(10, 8), 0);
  EXPECT_EQ(red(3, 10), 0);
  EXPECT_EQ(red(34, 10), 0);
}

TEST_F(SpanRasteriserFixture, MasksAreTintedByTheirCoverageAndClipped) {
  // Two rows of three coverage values, top row first, placed with the top left corner at 4,5.
  const std::vector<std::uint8_t> mask = {255, 128, 0, 64, 255, 255};
  spans.blendMask(mask.data(), 3, 2, 3, 4, 5, {255, 0, 0, 255});
  EXPECT_EQ(red(4, 5), 255);
  EXPECT_EQ(red(5, 5), 128);
  EXPECT_EQ(red(6, 5), 0);
  EXPECT_EQ(red(4, 6), 64);
  // Coverage and colour alpha multiply: 255 with 128 gives 128, and 128 with 128 gives 64. What
  // was there keeps the rest, so the full red at 4,5 drops to 127.
  spans.blendMask(mask.data(), 3, 2, 3, 4, 5, {0, 0, 255, 128});
  EXPECT_EQ(blue(4, 5), 128);
  EXPECT_EQ(blue(5, 5), 64);
  EXPECT_EQ(red(4, 5), 127);
  // Hanging off the bottom-left and the top-right corners.
  spans.blendMask(mask.data(), 3, 2, 3, -1, kHeight - 1, kRed);
  spans.blendMask(mask.data(), 3, 2, 3, kWidth - 1, -1, kRed);
  // At the bottom left only the top row's second and third values, 128 and 0, remain. At the top
  // right only the lower row's first, 64, does.
  EXPECT_EQ(red(0, kHeight - 1), 128);
  EXPECT_EQ(red(1, kHeight - 1), 0);
  EXPECT_EQ(red(kWidth - 1, 0), 64);
  EXPECT_TRUE(guardsIntact());
}

TEST_F(SpanRasteriserFixture, ChannelsGoWhereTheBufferSaysTheyAre) {
  // Starts from the target already set, so only the channel positions change and the same memory
  // is drawn to.
  PixelBuffer argb = spans.target();
  argb.blueShift = 0;
  argb.greenShift = 8;
  argb.redShift = 16;
  argb.alphaShift = 24;
  spans.setTarget(argb);
  spans.fillPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {200, 100, 50, 255});
  // Alpha, red, green and blue from the highest byte down: 200 is C8, 100 is 64 and 50 is 32, all
  // in hexadecimal.
  EXPECT_EQ(*pixelAt(1, 1), 0xFFC86432u);
}

TEST(SdlTextMaskTest, ShrinkingAveragesTheCoveredPixels) {
  CoverageMask source;
  source.width = 4;
  source.height = 2;
  // Each target pixel averages a two by two block. The left block is all 255; the right one holds
  // 0, 0, 0 and 100, which gives 25.
  source.coverage = {255, 255, 0, 0, 255, 255, 0, 100};
  const CoverageMask half = resampleMask(source, 2, 1);
  ASSERT_EQ(half.coverage.size(), 2U);
  EXPECT_EQ(half.coverage[0], 255);
  EXPECT_EQ(half.coverage[1], 25);
  // A target without width is answered with an empty mask, not with a division by zero.
  EXPECT_TRUE(resampleMask(source, 0, 1).coverage.empty());
}

TEST(RasteriserLeadingEntriesTest, CountsTheEntriesThatMatchTheListBefore) {
  const auto listWith = [](const float x, const std::string& label) {
    DrawList list;
    list.add(FilledPolygon{{{0, 0}, {10, 0}, {10, 10}}, kRed});
    list.add(FilledCircle{{5, 5}, 2, kBlue});
    TextRun text;
    text.text = label;
    list.add(text);
    list.add(LineSegment{{x, 0}, {20, 20}, 2, kRed});
    return list;
  };
  // Each call compares with the list of the call before and then remembers the new one, so the
  // order of these checks matters. Moving the line changes the fourth entry and leaves 3; changing
  // the text, the third entry, leaves 2.
  LeadingEntries leading;
  EXPECT_EQ(leading.advance(listWith(1, "a")), 0U);
  EXPECT_EQ(leading.advance(listWith(1, "a")), 4U);
  EXPECT_EQ(leading.advance(listWith(2, "a")), 3U);
  EXPECT_EQ(leading.advance(listWith(2, "ab")), 2U);
  DrawList longer = listWith(2, "ab");
  longer.add(FilledCircle{{1, 1}, 1, kRed});
  // The added entry has no counterpart, so only the four shared ones count.
  EXPECT_EQ(leading.advance(longer), 4U);
  DrawList morePoints;
  morePoints.add(FilledPolygon{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kRed});
  // The first three points agree with the earlier polygon, but the fourth makes it a different
  // entry.
  EXPECT_EQ(leading.advance(morePoints), 0U);
  leading.forget();
  // Without the forget this same list would match and give 1.
  EXPECT_EQ(leading.advance(morePoints), 0U);
}

// Frames drawn on one canvas, reusing what stayed still, must equal each frame drawn afresh.
TEST_F(OffscreenFixture, ReusedStillPixelsMatchAFreshDrawingOfEachFrame) {
  std::string error;
  const auto canvas = OffscreenCanvas::create(120, 100, kDefaultFontPath, warnings, error);
  ASSERT_NE(canvas, nullptr) << error;
  // The line is translucent on purpose: drawn again over its own old pixels it would come out
  // brighter, so a reused frame must first restore what lies beneath.
  const auto frame = [](const bool coverAll, const float moved, const Color discColor) {
    DrawList list;
    if (coverAll) {
      list.add(FilledPolygon{{{0, 0}, {120, 0}, {120, 100}, {0, 100}}, {20, 60, 20, 255}});
    } else {
      list.add(FilledPolygon{{{0, 0}, {60, 0}, {60, 100}, {0, 100}}, {20, 60, 20, 255}});
    }
    list.add(FilledCircle{{40, 40}, 20, discColor});
    list.add(LineSegment{{moved, 10}, {moved, 90}, 4, {255, 255, 255, 200}});
    return list;
  };
  struct Step {
    bool coverAll;
    float moved;
    Color disc;
    Color background;
  };
  // Step by step: a first frame, the same again, a moved line, a new background hidden by the full
  // cover, a recoloured disc, a cover of the left half only, the same again, a new background that
  // now shows, and the full cover with the line moved.
  const std::vector<Step> steps = {
      {true, 10, kBlue, kBackground}, {true, 10, kBlue, kBackground},
      {true, 30, kBlue, kBackground}, {true, 30, kBlue, {9, 9, 9, 255}},
      {true, 30, kRed, kBackground},  {false, 30, kRed, kBackground},
      {false, 30, kRed, kBackground}, {false, 30, kRed, {200, 0, 0, 255}},
      {true, 50, kRed, kBackground},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const DrawList list = frame(s.coverAll, s.moved, s.disc);
    // Only the canvas that lives through the loop can reuse pixels. Comparing whole images byte
    // for byte finds a leftover anywhere.
    const RgbaImage reused = canvas->render(list, s.background);
    const RgbaImage fresh = render(list, 120, 100, s.background);
    ASSERT_EQ(reused.pixels, fresh.pixels) << "step " << i;
  }
  // Makes sure the comparison above was about the software path, where the result is drawn
  // directly into memory.
  EXPECT_TRUE(canvas->rasteriser().lastDrawWasSoftware());
}

// ---------------------------------------------------------------------------------------
// Ear clipping

double triangleTurn(const Vec2 a, const Vec2 b, const Vec2 c) {
  // Twice the signed area of the triangle; the sign tells which way a, b, c turn. For 0,0 and 10,0
  // and 0,10 it is 100, and swapping two corners makes it -100. Widening before the subtraction
  // keeps the sign reliable for nearly straight corners.
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

bool strictlyInTriangle(const Vec2 p, const Vec2 a, const Vec2 b, const Vec2 c) {
  const double d1 = triangleTurn(a, b, p);
  const double d2 = triangleTurn(b, c, p);
  const double d3 = triangleTurn(c, a, p);
  // Either all positive or all negative, so the winding of the triangle does not matter. A point
  // on an edge yields a zero and belongs to neither neighbour.
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// Even-odd crossing test: the bridge of a keyhole is crossed twice and cancels.
bool insideOutline(const Vec2 p, const std::vector<Vec2>& outline) {
  bool inside = false;
  // j trails one behind i and starts at the last point, so the closing edge is included. With an
  // empty outline j wraps round, but the loop body never runs.
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[j];
    // An edge counts only if exactly one of its ends is above the point. That also rules out level
    // edges, so the division is never by zero, and a corner shared by two edges is not counted
    // twice in passing.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Points this close to an edge may fall either way; coverage is only checked off the edges.
bool nearAnEdge(const Vec2 p, const std::vector<Vec2>& outline) {
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const double ax = outline[j].x;
    const double ay = outline[j].y;
    const double dx = outline[i].x - ax;
    const double dy = outline[i].y - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // Finds the nearest place on the edge as a fraction from 0 to 1 along it. Repeated points make
    // an edge of no length, for which 0 is used in place of 0 divided by 0.
    const double t = lengthSquared > 0
                         ? std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / lengthSquared, 0.0, 1.0)
                         : 0.0;
    const double ex = ax + t * dx - p.x;
    const double ey = ay + t * dy - p.y;
    // Squared distance: 1e-6 stands for a thousandth of a unit.
    if (ex * ex + ey * ey < 1e-6) {
      return true;
    }
  }
  return false;
}

TEST(EarClippingTest, AwkwardOutlinesAreCoveredExactlyOnceAndNothingOutside) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
  };
  std::vector<Vec2> spiral;
  // An arm that winds one and a half times around, then comes back on a narrower track.
  for (int i = 0; i <= 24; ++i) {
    // The last of the 25 points lies at 9.6 radians, a little over one and a half turns.
    const double a = i * 0.4;
    const double r = 10 + i * 1.5;
    spiral.push_back(
        {static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a))});
  }
  for (int i = 24; i >= 0; --i) {
    const double a = i * 0.4;
    // The way back runs 5 units closer in and in reverse order, so the two tracks join into one
    // closed outline. A full turn adds about 23.6 to the radius, which keeps neighbouring windings
    // apart.
    const double r = 5 + i * 1.5;
    spiral.push_back(
        {static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a))});
  }
  std::vector<Vec2> star;
  for (int i = 0; i < 14; ++i) {
    const double a = i * 3.14159265358979 / 7;
    // Fourteen points that alternate between radius 45 and 12 make seven sharp tips.
    const double r = i % 2 == 0 ? 45 : 12;
    star.push_back(
        {static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a))});
  }
  std::vector<Vec2> notchedClockwise = notchedOutline();
  std::reverse(notchedClockwise.begin(), notchedClockwise.end());

  const std::vector<Case> cases = {
      {"square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {"notched", notchedOutline()},
      {"notched clockwise", notchedClockwise},
      {"comb",
       {{0, 0},
        {100, 0},
        {100, 100},
        {80, 100},
        {80, 30},
        {60, 30},
        {60, 100},
        {40, 100},
        {40, 30},
        {20, 30},
        {20, 100},
        {0, 100}}},
      {"points on straight edges",
       {{0, 0},
        {25, 0},
        {50, 0},
        {75, 0},
        {100, 0},
        {100, 50},
        {100, 100},
        {50, 50},
        {0, 100},
        {0, 50}}},
      {"repeated points and a closing point",
       {{0, 0}, {0, 0}, {100, 0}, {100, 60}, {100, 60}, {50, 20}, {0, 60}, {0, 0}}},
      {"spike of no width",
       {{0, 0}, {100, 0}, {100, 100}, {50, 100}, {50, 40}, {50, 100}, {0, 100}}},
      // A square ring cut open by a bridge of no width: two pairs of equal points.
      {"keyhole ring",
       {{0, 0},
        {100, 0},
        {100, 100},
        {0, 100},
        {0, 50},
        {30, 50},
        {30, 70},
        {70, 70},
        {70, 30},
        {30, 30},
        {30, 50},
        {0, 50}}},
      {"two triangles touching at a corner",
       {{0, 0}, {100, 0}, {50, 50}, {100, 100}, {0, 100}, {50, 50}}},
      {"star", star},
      {"spiral", spiral},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint32_t> triangles = triangulatePolygon(c.outline);
    ASSERT_EQ(triangles.size() % 3, 0U) << c.name;
    ASSERT_FALSE(triangles.empty()) << c.name;
    // The triangles are indices into the outline as given, so each must be in range before the
    // sampling below looks it up.
    for (const std::uint32_t index : triangles) {
      ASSERT_LT(index, c.outline.size()) << c.name;
    }
    int wrong = 0;
    // Samples go from 5 units outside the outlines to 5 units beyond the other side. The uneven
    // start and steps keep most of them off the whole-number edges.
    for (double y = -5.013; y < 105; y += 0.71) {
      for (double x = -5.007; x < 105; x += 0.73) {
        const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        if (nearAnEdge(p, c.outline)) {
          continue;
        }
        int covered = 0;
        // All triangles are tried without stopping at the first hit, so that an overlap shows up
        // as 2.
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
          covered += strictlyInTriangle(p, c.outline[triangles[t]], c.outline[triangles[t + 1]],
                                        c.outline[triangles[t + 2]])
                         ? 1
                         : 0;
        }
        const int expected = insideOutline(p, c.outline) ? 1 : 0;
        // A gap and an overlap both count as wrong. Only the first three per outline are reported,
        // since one misplaced triangle can spoil hundreds of samples.
        if (covered != expected && ++wrong <= 3) {
          ADD_FAILURE() << c.name << ": " << x << "," << y << " covered " << covered
                        << " times, expected " << expected;
        }
      }
    }
  }
}

TEST(EarClippingTest, OutlinesWithoutAreaGiveNoTriangles) {
  // Too few points, points on one line and points that coincide: none of them encloses an area, so
  // the answer is an empty list rather than flat triangles.
  const std::vector<std::vector<Vec2>> outlines = {
      {},
      {{1, 1}},
      {{0, 0}, {10, 10}},
      {{0, 0}, {5, 5}, {10, 10}, {20, 20}},
      {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
  };
  for (const auto& outline : outlines) {
    EXPECT_TRUE(triangulatePolygon(outline).empty()) << outline.size() << " points";
  }
}

// ---------------------------------------------------------------------------------------
// PNG

// Written independently of the encoder's table, bit by bit.
std::uint32_t referenceCrc(const std::vector<std::uint8_t>& bytes, std::size_t from,
                           std::size_t to) {
  // Starts with all bits set and is inverted at the end, as CRC-32 requires. The range includes
  // from and excludes to.
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = from; i < to; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) {
      // Takes the lowest bit first, so the register shifts right and the polynomial is in its
      // reflected form.
      crc = (crc >> 1) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
    }
  }
  return ~crc;
}

std::uint32_t referenceAdler(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t v : bytes) {
    // Both sums are reduced after every byte, which is slow but can never overflow. A single byte
    // of 1 gives a 2 and b 2, so the result is 0x00020002.
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, const std::size_t at) {
  // The cast comes before the shift because a byte is promoted to int, where a value from 0x80 up
  // would reach the sign bit. The caller makes sure that four bytes are left.
  return (static_cast<std::uint32_t>(bytes[at]) << 24) |
         (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

// The chunk types keep the order of the file, so that a test can compare the whole sequence at
// once.
struct DecodedPng {
  RgbaImage image;
  std::vector<std::string> chunkTypes;
  int storedBlocks = 0;
};

// Reads back what our encoder writes (stored blocks, no filtering), checking every checksum
// on the way. Failures are reported as test failures and give nothing.
std::optional<DecodedPng> decodeStoredPng(const std::vector<std::uint8_t>& png) {
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) {
    ADD_FAILURE() << "bad signature";
    return std::nullopt;
  }
  DecodedPng out;
  std::vector<std::uint8_t> zlib;
  std::size_t at = 8;
  // A chunk needs 12 bytes besides its data: four each for length, type and checksum. An empty
  // chunk such as IEND is exactly that long.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = bigEndian(png, at);
    if (at + 12 + length > png.size()) {
      ADD_FAILURE() << "chunk runs past the end";
      return std::nullopt;
    }
    const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::size_t data = at + 8;
    // The checksum covers the type and the data but not the length, and it follows directly after
    // the data.
    if (bigEndian(png, data + length) != referenceCrc(png, at + 4, data + length)) {
      ADD_FAILURE() << "bad CRC on " << type;
      return std::nullopt;
    }
    out.chunkTypes.push_back(type);
    if (type == "IHDR") {
      out.image.width = static_cast<int>(bigEndian(png, data));
      out.image.height = static_cast<int>(bigEndian(png, data + 4));
      EXPECT_EQ(png[data + 8], 8);  // bit depth
      EXPECT_EQ(png[data + 9], 6);  // RGBA
      EXPECT_EQ(png[data + 12], 0); // not interlaced
    } else if (type == "IDAT") {
      // Image data may be split over several chunks. Together they form one zlib stream, so they
      // are joined before any of it is read.
      zlib.insert(zlib.end(), png.begin() + static_cast<std::ptrdiff_t>(data),
                  png.begin() + static_cast<std::ptrdiff_t>(data + length));
    }
    at = data + length + 4;
  }
  // Fewer than 12 leftover bytes end the loop with the position short of the end. The stream
  // itself needs at least a two byte header and a four byte checksum.
  if (at != png.size() || zlib.size() < 6) {
    ADD_FAILURE() << "trailing bytes or no image data";
    return std::nullopt;
  }
  // The low four bits must name deflate, the two bytes read as one number must divide by 31, and
  // no preset dictionary may be asked for. For example 0x7801 is 30721, or 31 times 991.
  if ((zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0 || (zlib[1] & 0x20) != 0) {
    ADD_FAILURE() << "bad zlib header";
    return std::nullopt;
  }
  std::vector<std::uint8_t> raw;
  std::size_t z = 2;
  bool last = false;
  while (!last) {
    // A stored block starts with five bytes: one of flags and two lengths of two bytes. Bits 1 and
    // 2 give the block type, zero for stored, and bit 0 marks the last block.
    if (z + 5 > zlib.size() || (zlib[z] & 0x06) != 0) {
      ADD_FAILURE() << "not a stored block";
      return std::nullopt;
    }
    last = (zlib[z] & 1) != 0;
    // These lengths have their low byte first, unlike the numbers of the PNG format around them.
    // The second is the bitwise inverse of the first, which guards against reading at the wrong
    // place.
    const unsigned len = zlib[z + 1] | (zlib[z + 2] << 8);
    const unsigned nlen = zlib[z + 3] | (zlib[z + 4] << 8);
    if ((len ^ 0xFFFFU) != nlen || z + 5 + len > zlib.size()) {
      ADD_FAILURE() << "bad stored block length";
      return std::nullopt;
    }
    raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(z + 5),
               zlib.begin() + static_cast<std::ptrdiff_t>(z + 5 + len));
    z += 5 + len;
    ++out.storedBlocks;
  }
  // Exactly four bytes must remain. This checksum covers the unpacked data, including the filter
  // byte of each row.
  if (z + 4 != zlib.size() || bigEndian(zlib, z) != referenceAdler(raw)) {
    ADD_FAILURE() << "bad Adler-32 or trailing data";
    return std::nullopt;
  }
  // Every row carries one filter byte before its pixels: an image of 7 by 3 unpacks to 3 times 29,
  // or 87 bytes.
  const std::size_t rowBytes = static_cast<std::size_t>(out.image.width) * 4;
  if (raw.size() != (rowBytes + 1) * static_cast<std::size_t>(out.image.height)) {
    ADD_FAILURE() << "wrong amount of image data";
    return std::nullopt;
  }
  for (std::size_t row = 0; row < static_cast<std::size_t>(out.image.height); ++row) {
    const std::size_t start = row * (rowBytes + 1);
    // Filter 0 means that the row's bytes are the pixels themselves, so they can be copied without
    // further work.
    EXPECT_EQ(raw[start], 0) << "row filter";
    out.image.pixels.insert(out.image.pixels.end(),
                            raw.begin() + static_cast<std::ptrdiff_t>(start + 1),
                            raw.begin() + static_cast<std::ptrdiff_t>(start + 1 + rowBytes));
  }
  return out;
}

// The channels follow different formulas in x and y, so swapped channels or shifted rows and
// columns do not give the same image. Larger values wrap at 256 in the casts.
RgbaImage patternImage(const int width, const int height) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.insert(image.pixels.end(),
                          {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3),
                           static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return image;
}

TEST(PngWriterTest, ImagesDecodeBackToTheSamePixelsWithValidChecksums) {
  struct Case {
    int width;
    int height;
    int blocks;
  };
  // A stored block holds at most 65535 bytes; 200 x 90 needs two, 1 x 1 one.
  const std::vector<Case> cases = {{1, 1, 1}, {7, 3, 1}, {200, 90, 2}, {128, 128, 2}};
  // Filter bytes count towards the blocks: 128 rows of 513 bytes make 65664, only 129 over the
  // limit, so that image too needs a second block.
  for (const Case& c : cases) {
    const RgbaImage image = patternImage(c.width, c.height);
    const std::optional<DecodedPng> decoded = decodeStoredPng(encodePng(image));
    ASSERT_TRUE(decoded) << c.width << "x" << c.height;
    EXPECT_EQ(decoded->chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(decoded->image.width, c.width);
    EXPECT_EQ(decoded->image.height, c.height);
    EXPECT_EQ(decoded->storedBlocks, c.blocks);
    EXPECT_TRUE(decoded->image.pixels == image.pixels) << c.width << "x" << c.height;
  }
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedCheckValues) {
  const std::string digits = "123456789";
  const std::string wiki = "Wikipedia";
  EXPECT_EQ(crc32({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()}),
            0xCBF43926U);
  EXPECT_EQ(adler32({reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()}),
            0x11E60398U);
  // Long runs of large bytes are where a late modulo overflows.
  const std::vector<std::uint8_t> ones(300000, 0xFF);
  // With bytes of 255, the second sum would pass 32 bits after about 5800 of them if it were never
  // reduced.
  EXPECT_EQ(adler32(ones), referenceAdler(ones));
}

TEST(PngWriterTest, WritesTheFileAndRefusesImagesWithoutTheirPixels) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "mergewave_png_writer_test.png";
  std::string error;
  const RgbaImage image = patternImage(9, 4);
  ASSERT_TRUE(writePng(path.string(), image, error)) << error;
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(bytes, encodePng(image));
  // Has to go now, because the end of the test checks that the refused images did not leave a file
  // at this same path.
  std::filesystem::remove(path);

  // One byte short of a full image; the other bad case has no width at all.
  RgbaImage shortOfPixels = image;
  shortOfPixels.pixels.pop_back();
  for (const RgbaImage& bad : {shortOfPixels, RgbaImage{0, 4, {}}}) {
    error.clear();
    EXPECT_TRUE(encodePng(bad).empty());
    EXPECT_FALSE(writePng(path.string(), bad, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // The image is good this time, so the refusal has to come from opening the file.
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", image, error));
}

// ---------------------------------------------------------------------------------------
// Mixer

PcmClip constantClip(const std::size_t samples, const int rate, const float level = 0.5f) {
  // A steady level that is not zero makes every sounding frame stand out from silence, which lets
  // the tests count frames.
  return {std::vector<float>(samples, level), rate};
}

TEST(VoiceMixerTest, WhenEveryVoiceIsBusyOnlyAMoreImportantSoundStealsTheLeastImportant) {
  struct Case {
    std::vector<std::int32_t> playing; // started in this order
    std::int32_t incoming;
    std::optional<std::size_t> voice;
  };
  // A lower number is more important, and an equal one does not steal. With 10, 30, 20 playing, an
  // incoming 5 takes the voice of the 30; with 30, 30, 30, an incoming 0 takes the first one
  // started.
  const std::vector<Case> cases = {
      {{128, 200, 200}, 50, 1},  // the older of the two least important
      {{128, 200, 200}, 199, 1}, // one better is enough
      {{128, 200, 200}, 200, std::nullopt},
      {{10, 30, 20}, 5, 1},
      {{10, 30, 20}, 30, std::nullopt},
      {{10, 30, 20}, 250, std::nullopt},
      {{30, 30, 30}, 0, 0},
  };
  // Two clips with the same content: the checks tell them apart by address. They are declared
  // outside the loop so that they outlive every mixer that points to them.
  const PcmClip old = constantClip(1000, 48000);
  const PcmClip fresh = constantClip(1000, 48000);
  for (const Case& c : cases) {
    VoiceMixer mixer(48000, 3);
    for (const std::int32_t p : c.playing) {
      // The result is an optional index, and this asks only whether there is one, so voice 0
      // counts as a success.
      ASSERT_TRUE(mixer.start(old, 1, 1, p));
    }
    EXPECT_EQ(mixer.start(fresh, 1, 1, c.incoming), c.voice) << "incoming " << c.incoming;
    for (std::size_t v = 0; v < 3; ++v) {
      // An empty optional equals no index, so after a refusal every voice is expected to be
      // unchanged.
      const bool replaced = c.voice == v;
      EXPECT_EQ(mixer.voices()[v].clip, replaced ? &fresh : &old);
      EXPECT_EQ(mixer.voices()[v].priority, replaced ? c.incoming : c.playing[v]);
    }
  }
}

TEST(VoiceMixerTest, AFreeVoiceIsUsedFirstAndAFinishedSoundFreesItsVoice) {
  VoiceMixer mixer(1000, 2);
  // 11 samples at the mixer's own rate are 10 steps and end within the 20 frames mixed below; the
  // clip of 1000 samples does not.
  const PcmClip shortClip = constantClip(11, 1000);
  const PcmClip longClip = constantClip(1000, 1000);
  ASSERT_EQ(mixer.start(longClip, 1, 1, 0), 0U);
  // The least important sound still gets the free voice.
  ASSERT_EQ(mixer.start(shortClip, 1, 1, 255), 1U);
  // Both voices are taken, and 255 is not more important than the 255 already playing.
  EXPECT_EQ(mixer.start(shortClip, 1, 1, 255), std::nullopt);
  std::vector<float> out(20);
  mixer.mix(out.data(), out.size(), 1);
  EXPECT_EQ(mixer.activeVoiceCount(), 1U);
  // The finished sound has released voice 1, so even the least important sound gets it without
  // stealing.
  EXPECT_EQ(mixer.start(shortClip, 1, 1, 255), 1U);
}

TEST(VoiceMixerTest, PitchAndRatesSetTheLengthAndNeighboursAreInterpolated) {
  struct Case {
    int clipRate;
    int outputRate;
    float pitch;
    std::size_t frames; // frames with sound
  };
  // 101 samples make 100 steps between neighbours.
  const std::vector<Case> cases = {
      {1000, 1000, 1, 100}, {1000, 2000, 1, 200},    {1000, 1000, 2, 50},
      {2000, 1000, 1, 50},  {1000, 1000, 0.5f, 200},
  };
  // The expected count is 100 times the output rate, divided by clip rate times pitch: a 2000 Hz
  // clip at an output rate of 1000 lasts 50 frames.
  for (const Case& c : cases) {
    VoiceMixer mixer(c.outputRate);
    const PcmClip clip = constantClip(101, c.clipRate);
    ASSERT_TRUE(mixer.start(clip, 1, c.pitch, 0));
    // Filled with -1 so that a frame the mixer leaves alone counts as sound. It must write zeros
    // after the clip has ended.
    std::vector<float> out(400, -1);
    mixer.mix(out.data(), out.size(), 1);
    const auto sounding = static_cast<std::size_t>(
        std::count_if(out.begin(), out.end(), [](const float s) { return s != 0; }));
    EXPECT_EQ(sounding, c.frames) << c.clipRate << " " << c.outputRate << " " << c.pitch;
  }

  VoiceMixer mixer(2000);
  // At twice the clip's rate each frame advances half a sample, so the values between neighbours
  // are 0.5. The clip ends on reaching its last sample, and silence follows.
  const PcmClip ramp{{0, 1, 0}, 1000};
  ASSERT_TRUE(mixer.start(ramp, 1, 1, 0));
  std::vector<float> out(6, -1);
  mixer.mix(out.data(), out.size(), 1);
  EXPECT_EQ(out, (std::vector<float>{0, 0.5f, 1, 0.5f, 0, 0}));
}

TEST(VoiceMixerTest, VolumesScaleTheMixWhichIsClippedAndCopiedToEveryChannel) {
  const PcmClip clip = constantClip(100, 1000, 0.8f);
  struct Case {
    float volumeA;
    float volumeB; // a second voice, none when negative
    float master;
    bool muted;
    float expected;
  };
  // Volumes multiply: 0.8 times 0.5 times 0.5 is 0.2. Two full voices add to 1.6 and are cut to 1.
  // Volumes above 1 count as 1 and negative ones as 0, for a voice and for the master alike where
  // they are tried.
  const std::vector<Case> cases = {
      {1, -1, 1, false, 0.8f},     {0.5f, -1, 1, false, 0.4f}, {0.5f, -1, 0.5f, false, 0.2f},
      {1, 1, 1, false, 1.0f},      {1, -1, 1, true, 0.0f},     {3, -1, 1, false, 0.8f},
      {-1, 0.25f, 1, false, 0.2f}, {1, -1, 5, false, 0.8f},
  };
  for (const Case& c : cases) {
    VoiceMixer mixer(1000);
    mixer.setMasterVolume(c.master);
    mixer.setMuted(c.muted);
    ASSERT_TRUE(mixer.start(clip, c.volumeA, 1, 0));
    if (c.volumeB >= 0) {
      ASSERT_TRUE(mixer.start(clip, c.volumeB, 1, 0));
    }
    // Ten frames of two channels need 20 values. The starting -5 lies outside the range of sound,
    // so any value left unwritten fails.
    std::vector<float> out(2 * 10, -5);
    mixer.mix(out.data(), 10, 2);
    for (const float s : out) {
      ASSERT_FLOAT_EQ(s, c.expected) << c.volumeA << " " << c.volumeB << " " << c.master;
    }
  }
}

TEST(VoiceMixerTest, ClipsThatCannotPlayAreNotStarted) {
  VoiceMixer mixer(1000);
  const PcmClip good = constantClip(10, 1000);
  const PcmClip single = constantClip(1, 1000);
  const PcmClip noRate = constantClip(10, 0);
  // A single sample has no neighbour to move towards, and a clip without a rate gives no step
  // size.
  EXPECT_FALSE(mixer.start(single, 1, 1, 0));
  EXPECT_FALSE(mixer.start(noRate, 1, 1, 0));
  // With a pitch of zero the sound would never reach its end and would hold its voice for good.
  EXPECT_FALSE(mixer.start(good, 1, 0, 0));
  EXPECT_FALSE(mixer.start(good, 1, -1, 0));
  // Every ordered comparison with NaN is false, so a test for a pitch of zero or below would let
  // it through.
  EXPECT_FALSE(mixer.start(good, 1, std::nanf(""), 0));
  EXPECT_EQ(mixer.activeVoiceCount(), 0U);
}

// ---------------------------------------------------------------------------------------
// Sounds and the audio output

TEST(GameSoundsTest, EverySoundIsShortLoudEnoughAndStartsAndEndsSilent) {
  for (const char* name : {"click", "s_Tank", "s_Turrel", "s_BigGun", "s_Laser", "s_MG"}) {
    std::string error;
    const auto clip =
        loadWavClip((assetsDirectory() / "Sounds" / (std::string(name) + ".wav")).string(), error);
    ASSERT_NE(clip, nullptr) << name << ": " << error;
    EXPECT_EQ(clip->sampleRate, 22050) << name;
    const double length = static_cast<double>(clip->samples.size()) / clip->sampleRate;
    EXPECT_GT(length, 0.02) << name;
    EXPECT_LT(length, 0.6) << name;
    float peak = 0;
    for (const float s : clip->samples) {
      peak = std::max(peak, std::fabs(s));
    }
    // Against a full scale of 1, -3 dB is a peak of about 0.708.
    EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.3) << name;
    // A first or last sample far from zero would be a sudden jump from or to silence, which is
    // heard as a click.
    EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << name;
    EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << name;
  }
}

class AudioOutputFixture : public ::testing::Test {
protected:
  // Runs before the test body, and so before the output there opens its device.
  AudioOutputFixture() { useDummySdlDrivers(); }

  // A source on a world that plays through `output`.
  void playOn(SdlAudioOutput& output, const char* clipName, const float pitch = 1) {
    // All of these are gone when the call returns. A voice counted later therefore belongs to a
    // one-shot that plays on without its source or its world.
    auto store = SqliteStore::openInMemory(std::cerr);
    RecordingAdService ads;
    RecordingLinkOpener links;
    RecordingPurchaseService purchases;
    World world(PlatformServices{*store, ads, links, output, purchases});
    const AudioClip clip(clipName);
    auto& source = world.create("Speaker")->addComponent<AudioSource>();
    source.clip = &clip;
    source.pitch = pitch;
    source.play();
  }

  std::ostringstream warnings;
};

TEST_F(AudioOutputFixture, ClipsAreReadFromTheirResourcePathAndPlayed) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  for (const char* name : {"Sounds/click", "Sounds/s_Tank", "Sounds/s_Turrel", "Sounds/s_BigGun",
                           "Sounds/s_Laser", "Sounds/s_MG"}) {
    EXPECT_TRUE(output.preload(name)) << name;
  }
  EXPECT_EQ(warnings.str(), "");
  // Slowed down so far that the sound is certainly still playing when counted.
  playOn(output, "Sounds/s_BigGun", 0.01f);
  // Proves that the request went all the way from the source through the world to a voice of the
  // output.
  EXPECT_EQ(output.activeVoiceCount(), 1U);
}

TEST_F(AudioOutputFixture, AMissingClipIsReportedOnceAndStaysSilent) {
  SdlAudioOutput output(assetsDirectory().string(), warnings);
  ASSERT_TRUE(output.hasDevice()) << warnings.str();
  playOn(output, "Sounds/s_Nothing");
  playOn(output, "Sounds/s_Nothing");
  // Two plays and a preload ask for the same missing file, and together they may add only one
  // line.
  EXPECT_FALSE(output.preload("Sounds/s_Nothing"));
  const std::string said = warnings.str();
  EXPECT_NE(said.find("Sounds/s_Nothing.wav"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(output.activeVoiceCount(), 0U);
}

TEST_F(AudioOutputFixture, WithoutADeviceSoundsPlaySilentlyAfterOneWarning) {
  // Must be set before the output is built, since the output reports right afterwards whether it
  // has a device.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    SdlAudioOutput output(assetsDirectory().string(), warnings);
    EXPECT_FALSE(output.hasDevice());
    playOn(output, "Sounds/s_Tank");
    // Even a missing clip adds no line of its own here: the one about the device stays the only
    // warning.
    playOn(output, "Sounds/s_Nothing");
    output.setEffectsVolume(0.25f);
    output.setMuted(true);
    EXPECT_FLOAT_EQ(output.effectsVolume(), 0.25f);
    EXPECT_TRUE(output.muted());
    EXPECT_EQ(output.activeVoiceCount(), 0U);
  }
  // Puts the dummy drivers back for whatever test runs next in this process.
  useDummySdlDrivers();
  const std::string said = warnings.str();
  EXPECT_NE(said.find("silently"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// ---------------------------------------------------------------------------------------
// Input

SDL_Event mouseButton(const Uint32 type, const int x, const int y,
                      const Uint8 button = SDL_BUTTON_LEFT, const Uint32 which = 0) {
  // SDL_Event is a union, so only the member that belongs to the type may be filled in and read.
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(const int x, const int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, while mouse positions are in window
// points. A finger is known by its id together with its touch device.
SDL_Event finger(const Uint32 type, const SDL_FingerID id, const float x, const float y,
                 const SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(const Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// SDL can make mouse events out of touches and touches out of mouse events, and marks them with
// these ids. Unless they are ignored, one press would arrive twice.
constexpr Uint32 kFromTouch = static_cast<Uint32>(-1);
constexpr SDL_TouchID kFromMouse = -1;

TEST(SdlInputTest, MouseAndFirstFingerBecomeThePointerInPixelsFromTheBottomLeft) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    bool held;
    bool pressed;
    Vec2 position;
  };
  // A 200 x 100 point window of 400 x 200 pixels: a point is two pixels, y flips.
  const std::vector<Case> cases = {
      {"left button", {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)}, true, true, {21, 159}},
      {"right button",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)},
       false,
       false,
       {}},
      {"mouse made from a finger",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, kFromTouch)},
       false,
       false,
       {}},
      {"drag and release",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(50, 60),
        mouseButton(SDL_MOUSEBUTTONUP, 99, 49)},
       false,
       true,
       {199, 101}},
      {"hover", {mouseMotion(0, 99)}, false, false, {1, 1}},
      {"finger", {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f)}, true, true, {100, 50}},
      {"second finger ignored",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 2, 0.75f, 0.25f), finger(SDL_FINGERUP, 2, 0.75f, 0.25f)},
       true,
       true,
       {100, 50}},
      {"first finger lifts, second stays ignored",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f), finger(SDL_FINGERUP, 1, 0.5f, 0.25f),
        finger(SDL_FINGERMOTION, 2, 0.75f, 0.75f)},
       false,
       true,
       {200, 150}},
      {"same finger id on another touch device",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f, 8)},
       true,
       true,
       {100, 50}},
      {"finger made from the mouse",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f, kFromMouse)},
       false,
       false,
       {}},
      {"mouse while a finger holds",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
        mouseMotion(50, 60), mouseButton(SDL_MOUSEBUTTONUP, 50, 60)},
       true,
       true,
       {100, 50}},
      {"focus lost while held",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
       false,
       true,
       {21, 159}},
  };
  // A mouse event maps to the middle of its point: x 10 becomes 10.5 times 2, or 21, and y 20
  // becomes 200 less 41, or 159. A finger at 0.25, 0.75 becomes 0.25 times 400 and 0.25 times 200,
  // or 100, 50.
  for (const Case& c : cases) {
    Input input;
    Screen screen;
    SdlPointerInput pointer([] { return WindowMetrics{200, 100, 400, 200}; });
    for (const SDL_Event& e : c.events) {
      pointer.handle(e, input, screen);
    }
    // The frame begins after all events have been handled, so a press and a release that fall
    // between two frames still show as pressed, though no longer held.
    input.beginFrame();
    EXPECT_EQ(input.pointerHeld(), c.held) << c.name;
    EXPECT_EQ(input.pointerPressedThisFrame(), c.pressed) << c.name;
    EXPECT_EQ(input.pointerPosition(), c.position) << c.name;
  }
}

TEST(SdlInputTest, WindowSizeChangesResizeTheScreenAndTheMapping) {
  WindowMetrics metrics{200, 100, 400, 200};
  Input input;
  Screen screen;
  // Captured by reference, so the change made further down is what the pointer gets when it asks
  // again.
  SdlPointerInput pointer([&metrics] { return metrics; });
  pointer.refreshScreen(screen);
  EXPECT_EQ(screen.width, 400);
  EXPECT_EQ(screen.height, 200);

  metrics = {300, 150, 300, 150};
  // The metrics have changed, but a move of the window is no reason to ask for them: the old width
  // must stay.
  pointer.handle(windowEvent(SDL_WINDOWEVENT_MOVED), input, screen);
  EXPECT_EQ(screen.width, 400);
  for (const Uint8 what : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_DISPLAY_CHANGED}) {
    // Cleared so that the second event has to fill in the size itself and cannot pass on what the
    // first one left.
    screen = {};
    pointer.handle(windowEvent(what), input, screen);
    EXPECT_EQ(screen.width, 300);
    EXPECT_EQ(screen.height, 150);
  }
  pointer.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), input, screen);
  input.beginFrame();
  // One point is now one pixel: 10 becomes 10.5, and 20 becomes 150 less 20.5. Using the old scale
  // would give other numbers.
  EXPECT_EQ(input.pressPosition(), (Vec2{10.5f, 129.5f}));
}

TEST(SdlWindowTest, FullscreenTogglesOnF11AndAltEnterOnly) {
  struct Case {
    Uint32 type;
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    bool toggles;
  };
  // Key repeats must not count, or holding F11 would flip the window back and forth. Enter needs
  // Alt, and either Alt key and either Enter key will do.
  const std::vector<Case> cases = {
      {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true},
      {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false},
      {SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true},
      {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, true},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL, 0, false},
      {SDL_KEYDOWN, SDLK_F10, KMOD_NONE, 0, false},
  };
  for (const Case& c : cases) {
    SDL_KeyboardEvent key{};
    key.type = c.type;
    key.keysym.sym = c.key;
    key.keysym.mod = c.mod;
    key.repeat = c.repeat;
    EXPECT_EQ(isFullscreenToggle(key), c.toggles) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
}

// ---------------------------------------------------------------------------------------
// Caches

TEST(LruCacheTest, AFullCacheDropsTheEntryUsedLongestAgo) {
  LruCache<std::string, int> cache(2);
  cache.insert("a", 1);
  cache.insert("b", 2);
  ASSERT_NE(cache.find("a"), nullptr); // "a" is now fresher than "b"
  cache.insert("c", 3);
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_FALSE(cache.contains("b"));
  // This lookup makes "c" the freshest, but inserting "a" again puts "a" ahead of it, so "d" then
  // pushes "c" out.
  EXPECT_EQ(*cache.find("c"), 3);
  cache.insert("a", 10); // replacing refreshes without growing
  cache.insert("d", 4);
  EXPECT_EQ(cache.size(), 2U);
  EXPECT_EQ(*cache.find("a"), 10);
  EXPECT_FALSE(cache.contains("c"));
}

// ---------------------------------------------------------------------------------------
// The windowed loop, on SDL's dummy display

TEST(SdlGameLoopTest, FramesRunOnCappedTimeDrawTheListAndSaveTheLastFrame) {
  useDummySdlDrivers();
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / "mergewave_game_loop_test.png";
  // A picture left by an earlier run would otherwise pass for the one this run should save.
  std::filesystem::remove(shot);
  auto store = SqliteStore::openInMemory(std::cerr);
  RecordingAdService ads;
  RecordingLinkOpener links;
  RecordingPurchaseService purchases;

  WindowedGameOptions options;
  options.width = 160;
  options.height = 90;
  options.assetsDirectory = assetsDirectory().string();
  // Ends the loop without a quit event, which nothing here would send.
  options.frameLimit = 3;
  options.finalScreenshotPath = shot.string();

  std::vector<float> deltas;
  std::vector<std::pair<int, int>> sizes;
  Screen firstScreen;
  WindowedGameCallbacks callbacks;
  // The loop owns the audio output and hands it over for the world to use. The other services are
  // captured by reference and must outlive the loop.
  callbacks.makeWorld = [&](SdlAudioOutput& audio, const Screen& screen) {
    firstScreen = screen;
    return std::make_unique<World>(PlatformServices{*store, ads, links, audio, purchases});
  };
  callbacks.buildDrawList = [&](World& world, const int w, const int h, DrawList& out) {
    deltas.push_back(world.time().unscaledDeltaTime());
    sizes.emplace_back(w, h);
    EXPECT_EQ(world.screen().width, w);
    EXPECT_EQ(world.screen().height, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    out.add(FilledPolygon{{{0, 0}, {fw, 0}, {fw, fh}, {0, fh}}, {10, 200, 30, 255}});
    out.add(FilledCircle{{fw / 2, fh / 2}, 10, {250, 250, 250, 255}});
    // Only the first frame is held up, so the delay must show in the second frame's time and no
    // longer in the third's.
    if (deltas.size() == 1) {
      // A hitch far longer than the cap.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  };
  std::ostringstream log;
  ASSERT_EQ(runWindowedGame(options, callbacks, log), 0) << log.str();

  ASSERT_EQ(deltas.size(), 3U);
  EXPECT_EQ(firstScreen.width, 160);
  EXPECT_EQ(firstScreen.height, 90);
  // The 150 ms pause is cut to the cap of 0.1 s. The third frame must be shorter, so the time cut
  // off is not made up later.
  EXPECT_FLOAT_EQ(deltas[1], 0.1f);
  EXPECT_LT(deltas[2], 0.1f);
  for (const auto& size : sizes) {
    EXPECT_EQ(size, (std::pair<int, int>{160, 90}));
  }

  std::ifstream file(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  // The saved file goes through the same checks as the encoder's own tests, so a damaged file
  // fails before a pixel is looked at.
  const std::optional<DecodedPng> png = decodeStoredPng(bytes);
  ASSERT_TRUE(png) << log.str();
  ASSERT_EQ(png->image.width, 160);
  ASSERT_EQ(png->image.height, 90);
  // 3,3 lies far from the disc of radius 10 about 80,45, so it shows the background polygon, and
  // the middle shows the disc drawn over it.
  const std::uint8_t* corner = png->image.at(3, 3);
  EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{10, 200, 30}));
  const std::uint8_t* middle = png->image.at(80, 45);
  EXPECT_EQ((std::vector<int>{middle[0], middle[1], middle[2]}), (std::vector<int>{250, 250, 250}));
  std::filesystem::remove(shot);
}

TEST(SdlGameLoopTest, RefusesToRunWithoutAWorldOrADrawing) {
  useDummySdlDrivers();
  std::ostringstream log;
  WindowedGameOptions options;
  // Keeps the test from running on for ever should the loop start after all.
  options.frameLimit = 1;
  WindowedGameCallbacks callbacks;
  callbacks.buildDrawList = [](World&, int, int, DrawList&) {};
  EXPECT_EQ(runWindowedGame(options, callbacks, log), 1);
  // The callback is present this time but delivers no world, which must be refused just like a
  // missing callback.
  callbacks.makeWorld = [](SdlAudioOutput&, const Screen&) { return std::unique_ptr<World>(); };
  EXPECT_EQ(runWindowedGame(options, callbacks, log), 1);
  EXPECT_NE(log.str().find("could not start"), std::string::npos) << log.str();
}

} // namespace
} // namespace mw
