/*
 * Checks the software drawing path by comparing pixels with figures worked out by hand. The
 * fixture tests draw shapes and masks into a small black buffer ringed with guard words, then read
 * back single channels, the summed red as an area, or the guards. The other rasteriser tests call
 * blending, mask shrinking and tile planning directly, with no buffer. The last test joins the
 * parts: one canvas keeps its pixels from frame to frame, and each result must equal the same list
 * rendered afresh.
 */
#include "drivers/sdl/sdl_screenshot.h"
#include "drivers/sdl/text_mask_cache.h"
#include "render/draw_list.h"
#include "render/frame_tiles.h"
#include "render/span_rasteriser.h"
#include "sdl_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw {
namespace {

// A buffer with spare words past each row's end and rows above and below it, so that writes
// outside the picture show up.
class SpanRasteriserFixture : public ::testing::Test {
protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;
  static constexpr int kPad = 3;
  static constexpr std::uint32_t kGuard = 0x5A5A5A5Au;
  static constexpr int kStride = kWidth + kPad;

  // Every word starts as a guard and only the picture's own pixels are then blackened, which
  // leaves the first row, the last row and three words after each row as guards. The target points
  // into memory_, so that vector must not be resized afterwards.
  SpanRasteriserFixture() : memory_(static_cast<std::size_t>(kStride) * (kHeight + 2), kGuard) {
    for (int y = 0; y < kHeight; ++y) {
      std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
    }
    PixelBuffer buffer;
    buffer.pixels = memory_.data() + kStride;
    buffer.width = kWidth;
    buffer.height = kHeight;
    // The pitch is in bytes while kStride counts words: 43 words make 172 bytes.
    buffer.pitchBytes = kStride * 4;
    spans.setTarget(buffer);
  }

  // The extra row skips the guard row on top, so pixel (0, 0) is word 43 and y may run from -1 to
  // kHeight.
  std::uint32_t* pixelAt(const int x, const int y) {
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
  // Adds up red as a fraction of full, which equals the drawn area in pixels only when opaque full
  // red was drawn on black. A half covered pixel adds about 0.5.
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
  // Expected red is 255 times the covered share: 0.5 gives 128 in column 5, 0.25 gives 64 in
  // column 10, 0.75 gives 191 in row 8, and the corner (5, 8) gets 0.5 * 0.75, which is 96. The
  // four zeros lie just outside each side.
  const std::vector<Probe> probes = {
      {7, 6, 255}, {5, 6, 128}, {10, 6, 64}, {7, 8, 191}, {5, 8, 96},
      {10, 8, 48}, {4, 6, 0},   {11, 6, 0},  {7, 3, 0},   {7, 9, 0},
  };
  for (const Probe& p : probes) {
    EXPECT_NEAR(red(p.x, p.y), p.red, 1) << p.x << "," << p.y;
    EXPECT_EQ(*pixelAt(p.x, p.y) >> 24, 255U) << "alpha stays opaque";
  }
  EXPECT_NEAR(redCoverage(), 4.75 * 4.75, 0.05);
}

TEST_F(SpanRasteriserFixture, ConcaveNotchStaysEmptyInEitherWindingAndOverlapsFillOnce) {
  // A "C" opening to the left: x 2..30 by y 2..28, the notch x 2..22 by y 10..20.
  const std::vector<Vec2> outline = {{2, 2},  {30, 2},  {30, 28}, {2, 28},
                                     {2, 20}, {22, 20}, {22, 10}, {2, 10}};
  // The buffer is blackened before each pass, as red left from the first winding would hide a gap
  // in the second.
  for (const bool reversed : {false, true}) {
    for (int y = 0; y < kHeight; ++y) {
      std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
    }
    std::vector<Vec2> points = outline;
    if (reversed) {
      std::reverse(points.begin(), points.end());
    }
    spans.fillPolygon(points, kRed);
    // (21, 19) is the last pixel inside the notch's corner and (22, 15) the first one beyond its
    // right edge, so an edge off by one pixel fails here.
    EXPECT_EQ(red(10, 15), 0) << reversed;
    EXPECT_EQ(red(21, 19), 0) << reversed;
    EXPECT_EQ(red(22, 15), 255) << reversed;
    EXPECT_EQ(red(3, 5), 255) << reversed;
    EXPECT_EQ(red(3, 25), 255) << reversed;
    // The outline lies on whole pixels, so nothing is partly covered and the area must come to 728
    // - 200 = 528 almost exactly.
    EXPECT_NEAR(redCoverage(), 28.0 * 26 - 20.0 * 10, 0.01) << reversed;
  }
  // Non-zero fill: an outline that runs round twice is still covered once, not twice over.
  for (int y = 0; y < kHeight; ++y) {
    std::fill_n(pixelAt(0, y), kWidth, opaqueBlack);
  }
  // Half alpha makes a second coat visible: one coat over black gives 128, while blending the same
  // pixel twice would give about 192.
  spans.fillPolygon({{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}, {12, 2}, {12, 12}, {2, 12}},
                    {255, 0, 0, 128});
  EXPECT_EQ(red(6, 6), 128);
}

TEST_F(SpanRasteriserFixture, ShapesAreClippedToTheBufferAndNeverWriteOutsideIt) {
  // All four corners lie outside the buffer while the shape covers the whole of it, so clipping
  // has to cut edges without losing the inside.
  spans.fillPolygon({{-50, -20}, {90, -10}, {80, 70}, {-30, 60}}, kRed);
  EXPECT_TRUE(guardsIntact());
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
    EXPECT_EQ(red(x, y), 255) << x << "," << y;
  }
  // The circle is centred on the right border, so half of it is cut away; the line overruns both
  // sides; the last circle misses the buffer altogether.
  spans.fillCircle({{kWidth, kHeight / 2.0f}, 12, kBlue});
  spans.drawLine({{-5, 3}, {kWidth + 5.0f, 3}, 2, kBlue});
  spans.fillCircle({{-100, -100}, 20, kBlue});
  EXPECT_TRUE(guardsIntact());
  EXPECT_EQ(blue(kWidth - 1, kHeight / 2), 255);
  EXPECT_EQ(blue(0, 3), 255);
  EXPECT_EQ(blue(kWidth - 1, 3), 255);
  EXPECT_EQ(blue(0, 10), 0);
  // Nothing sensible to draw: drawn as nothing rather than as garbage.
  const float nan = std::nanf("");
  // NaN fails every ordered comparison, so a plain range test may not catch it, and 1e30 does not
  // fit an int, where converting the float is undefined behaviour.
  spans.fillPolygon({{nan, 1}, {10, 1}, {10, 10}}, kBlue);
  spans.fillCircle({{10, 10}, nan, kBlue});
  spans.fillPolygon({{1e30f, 1}, {-1e30f, 2}, {3, 1e30f}}, kBlue);
  EXPECT_TRUE(guardsIntact());
}

TEST(SpanRasteriserBlendTest, SourceOverIsRoundedExactlyForEveryAlpha) {
  // Byte order here is r, g, b, a from the lowest; the source is opaque-alpha by contract.
  for (std::uint32_t alpha = 0; alpha <= 255; ++alpha) {
    // Steps of 5 and 3 both divide 255, so the extremes 0 and 255 are among the values tried while
    // the loops stay short.
    for (std::uint32_t source = 0; source <= 255; source += 5) {
      for (std::uint32_t destination = 0; destination <= 255; destination += 3) {
        // The channels are given different values from one loop variable, so that a carry or
        // borrow leaking from one byte into its neighbour changes the result.
        const std::uint32_t s = source | (255 - source) << 8 | source / 2 << 16 | 255u << 24;
        const std::uint32_t d =
            destination | (255 - destination) << 8 | 7u << 16 | destination << 24;
        const std::uint32_t out = blendPixel(d, s, alpha);
        for (int shift = 0; shift < 32; shift += 8) {
          const double sc = s >> shift & 0xFF;
          const double dc = d >> shift & 0xFF;
          // For alpha 128, source 200 over destination 99 is (25600 + 12573) / 255 = 149.7, so
          // 150. As 255 is odd the quotient never falls on a half, and rounding to nearest has a
          // single answer.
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
  EXPECT_NEAR(redCoverage(), 3.14159265 * radius * radius, 1.0);
  int soft = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Distance is taken from the pixel's centre, hence the 0.5. A pixel's corners are about 0.71
      // from its centre, so one more than a whole pixel from the rim must be entirely full or
      // entirely empty; only the band between may be soft.
      const double d = std::sqrt(std::pow(x + 0.5 - centre.x, 2) + std::pow(y + 0.5 - centre.y, 2));
      if (d < radius - 1) {
        ASSERT_EQ(red(x, y), 255) << x << "," << y;
      } else if (d > radius + 1) {
        ASSERT_EQ(red(x, y), 0) << x << "," << y;
      } else {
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
  // The area is length times width, with nothing added for caps at the ends. The last case is the
  // exception: a width of 0.2 would cover 6 pixels, but it must be drawn one pixel wide and so
  // cover 30.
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
  // Three wide around y 10.5 spans 9 to 12, which fills rows 9, 10 and 11 exactly. The ends at x 4
  // and 34 leave columns 3 and 34 black.
  spans.drawLine({{4, 10.5f}, {34, 10.5f}, 3, kRed});
  EXPECT_EQ(red(10, 9), 255);
  EXPECT_EQ(red(10, 11), 255);
  EXPECT_EQ(red(10, 8), 0);
  EXPECT_EQ(red(3, 10), 0);
  EXPECT_EQ(red(34, 10), 0);
}

TEST_F(SpanRasteriserFixture, MasksAreTintedByTheirCoverageAndClipped) {
  const std::vector<std::uint8_t> mask = {255, 128, 0, 64, 255, 255};
  spans.blendMask(mask.data(), 3, 2, 3, 4, 5, {255, 0, 0, 255});
  EXPECT_EQ(red(4, 5), 255);
  EXPECT_EQ(red(5, 5), 128);
  EXPECT_EQ(red(6, 5), 0);
  EXPECT_EQ(red(4, 6), 64);
  // Coverage and the colour's alpha multiply: 255 with 128 gives 128, and 128 with 128 gives 64.
  // The red already at (4, 5) keeps the remaining 127 of 255.
  spans.blendMask(mask.data(), 3, 2, 3, 4, 5, {0, 0, 255, 128});
  EXPECT_EQ(blue(4, 5), 128);
  EXPECT_EQ(blue(5, 5), 64);
  EXPECT_EQ(red(4, 5), 127);
  // Hanging off the bottom-left and the top-right corners.
  spans.blendMask(mask.data(), 3, 2, 3, -1, kHeight - 1, kRed);
  spans.blendMask(mask.data(), 3, 2, 3, kWidth - 1, -1, kRed);
  // Placed at x -1 the mask loses its first column, so column 0 gets 128 and column 1 gets 0.
  // Placed at y -1 it loses its first row, so the top-right pixel gets the 64 that starts the
  // second.
  EXPECT_EQ(red(0, kHeight - 1), 128);
  EXPECT_EQ(red(1, kHeight - 1), 0);
  EXPECT_EQ(red(kWidth - 1, 0), 64);
  EXPECT_TRUE(guardsIntact());
}

TEST_F(SpanRasteriserFixture, ChannelsGoWhereTheBufferSaysTheyAre) {
  // Starting from the current target keeps the memory, size and pitch, so only the channel
  // positions differ.
  PixelBuffer argb = spans.target();
  argb.blueShift = 0;
  argb.greenShift = 8;
  argb.redShift = 16;
  argb.alphaShift = 24;
  spans.setTarget(argb);
  spans.fillPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {200, 100, 50, 255});
  // 200, 100 and 50 are C8, 64 and 32 in hex. The whole word is compared because red() and blue()
  // read the default layout.
  EXPECT_EQ(*pixelAt(1, 1), 0xFFC86432u);
}

TEST(SdlTextMaskTest, ShrinkingAveragesTheCoveredPixels) {
  CoverageMask source;
  source.width = 4;
  source.height = 2;
  // Each result pixel averages a block of two by two: the left block is all 255, the right one
  // holds 0, 0, 0 and 100, which makes 25.
  source.coverage = {255, 255, 0, 0, 255, 255, 0, 100};
  const CoverageMask half = resampleMask(source, 2, 1);
  ASSERT_EQ(half.coverage.size(), 2U);
  EXPECT_EQ(half.coverage[0], 255);
  EXPECT_EQ(half.coverage[1], 25);
  EXPECT_TRUE(resampleMask(source, 0, 1).coverage.empty());
}

TEST(FrameTilesTest, OnlyTilesWhoseEntriesChangedAreDrawnAgain) {
  // Four tiles across, two down; a square in the first tile, a line across the top row, a
  // circle in the last tile.
  constexpr int kTile = FrameTiles::kTileSize;
  const auto listWith = [](const float lineEnd, const Color circle) {
    DrawList list;
    list.add(FilledPolygon{{{2, 2}, {10, 2}, {10, 10}}, kRed});
    list.add(LineSegment{{2, 5}, {lineEnd, 5}, 2, kRed});
    list.add(FilledCircle{{3.5f * kTile, 1.5f * kTile}, 4, circle});
    return list;
  };
  // One box for each entry, in the order of the list. The line's box stays the same when its end
  // moves from 80 to 81, so the entry's own contents must reveal that change.
  const std::vector<PixelClip> bounds = {{0, 0, 12, 12},
                                         {0, 0, 3 * kTile - 4, 8},
                                         {3 * kTile + 8, kTile + 8, 4 * kTile - 8, 2 * kTile - 8}};
  // Neighbouring tiles come back merged into runs, so each run is split into steps of one tile to
  // give column and row pairs.
  const auto changedTiles = [](const FrameTiles& tiles) {
    std::vector<std::pair<int, int>> out;
    for (const PixelClip& run : tiles.changed()) {
      for (int x = run.left; x < run.right; x += kTile) {
        out.emplace_back(x / kTile, run.top / kTile);
      }
    }
    return out;
  };
  using Tiles = std::vector<std::pair<int, int>>;
  FrameTiles tiles;
  tiles.plan(listWith(80, kBlue), bounds, 4 * kTile, 2 * kTile, true);
  EXPECT_EQ(tiles.changedTiles(), 8U) << "the first frame draws everything";
  // The list is built anew with equal contents, so entries have to be compared by value. Each plan
  // is measured against the one before it, which makes the order of these calls matter.
  tiles.plan(listWith(80, kBlue), bounds, 4 * kTile, 2 * kTile, true);
  EXPECT_EQ(changedTiles(tiles), Tiles{});
  EXPECT_EQ(tiles.kept().size(), 2U) << "one run of kept tiles a row";
  // The line's end moved: every tile it reaches, and only those.
  tiles.plan(listWith(81, kBlue), bounds, 4 * kTile, 2 * kTile, true);
  EXPECT_EQ(changedTiles(tiles), (Tiles{{0, 0}, {1, 0}, {2, 0}}));
  tiles.plan(listWith(81, kRed), bounds, 4 * kTile, 2 * kTile, true);
  EXPECT_EQ(changedTiles(tiles), (Tiles{{3, 1}}));
  // A frame of another size, or one told not to reuse, draws everything again.
  tiles.plan(listWith(81, kRed), bounds, 4 * kTile, 2 * kTile + 1, true);
  // One more pixel of height needs a third row of tiles: 4 * 3 = 12.
  EXPECT_EQ(tiles.changedTiles(), 12U);
  tiles.plan(listWith(81, kRed), bounds, 4 * kTile, 2 * kTile + 1, false);
  EXPECT_EQ(tiles.changedTiles(), 12U);
}

// Frames drawn on one canvas, reusing what stayed still, must equal each frame drawn afresh.
TEST_F(OffscreenFixture, ReusedStillPixelsMatchAFreshDrawingOfEachFrame) {
  std::string error;
  const auto canvas = OffscreenCanvas::create(120, 100, kDefaultFontPath, warnings, error);
  ASSERT_NE(canvas, nullptr) << error;
  const auto frame = [](const bool coverAll, const float moved, const Color discColor) {
    DrawList list;
    if (coverAll) {
      list.add(FilledPolygon{{{0, 0}, {120, 0}, {120, 100}, {0, 100}}, {20, 60, 20, 255}});
    } else {
      list.add(FilledPolygon{{{0, 0}, {60, 0}, {60, 100}, {0, 100}}, {20, 60, 20, 255}});
    }
    list.add(FilledCircle{{40, 40}, 20, discColor});
    // The line is translucent, so drawing it over its own old pixels would change the colour; what
    // lies beneath must be restored first.
    list.add(LineSegment{{moved, 10}, {moved, 90}, 4, {255, 255, 255, 200}});
    return list;
  };
  struct Step {
    bool coverAll;
    float moved;
    Color disc;
    Color background;
  };
  // The steps cover an exact repeat, a moved line, a background change hidden under the full
  // polygon, a recoloured disc, a polygon cut to half so the background shows, and a background
  // change that is then visible.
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
    const RgbaImage reused = canvas->render(list, s.background);
    const RgbaImage fresh = render(list, 120, 100, s.background);
    ASSERT_EQ(reused.pixels, fresh.pixels) << "step " << i;
  }
  // Equal pixels alone would not tell which way they were drawn, so this confirms that the
  // software path made the last frame.
  EXPECT_TRUE(canvas->rasteriser().lastDrawWasSoftware());
}

} // namespace
} // namespace mw
