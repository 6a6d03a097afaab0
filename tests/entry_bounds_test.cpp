// The pixels a draw-list entry reaches, which both backends use to tell which tiles it changes.

#include "render/entry_bounds.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace mw {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct BoxCase {
  const char* what;
  float left, top, right, bottom;
  PixelClip expected;
};

bool same(const PixelClip& a, const PixelClip& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(EntryBoundsTest, ABoxReachesAPixelMoreAllRoundAndAnInvertedOneReachesNothing) {
  const std::vector<BoxCase> cases = {
      {"whole pixels", 10, 20, 30, 40, {9, 19, 31, 41}},
      {"parts of pixels", 10.5f, 20.25f, 29.5f, 39.75f, {9, 19, 31, 41}},
      {"a point", 10.5f, 20.5f, 10.5f, 20.5f, {9, 19, 12, 22}},
      {"left of and above the window", -30.5f, -4, -10, -1, {-32, -5, -9, 0}},
      {"without an end", 10, 20, kInfinity, 40, {9, 19, 10000001, 41}},
      // The desktop gave these nothing and the page a sliver of the extra pixel's width; a
      // circle of negative radius, the one entry that comes out this way, is drawn by neither.
      {"inverted across by less than a pixel", 10.5f, 20, 10.25f, 40, {}},
      {"inverted down by less than a pixel", 10, 20.5f, 30, 20.25f, {}},
      {"inverted both ways", 30, 40, 10, 20, {}},
      {"an edge that is not a number", 10, kNaN, 30, 40, {}},
  };
  for (const BoxCase& c : cases) {
    const PixelClip got = pixelsAround(c.left, c.top, c.right, c.bottom);
    EXPECT_TRUE(same(got, c.expected))
        << c.what << ": " << got.left << ' ' << got.top << ' ' << got.right << ' ' << got.bottom;
  }
}

TEST(EntryBoundsTest, PointsReachTheBoxOfThoseThatAreNumbersWhereverTheOthersStand) {
  const std::vector<Vec2> triangle = {{4, 30}, {20.5f, 2}, {12, 18}};
  const PixelClip box{3, 1, 22, 31};
  EXPECT_TRUE(same(pixelsAround(triangle), box));
  // First, the point once made the whole box not a number.
  for (std::size_t at = 0; at <= triangle.size(); ++at) {
    std::vector<Vec2> points = triangle;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), Vec2{kNaN, 18});
    EXPECT_TRUE(same(pixelsAround(points), box)) << "not a number at " << at;
  }
  EXPECT_TRUE(pixelsAround(std::vector<Vec2>{}).empty());
  EXPECT_TRUE(pixelsAround(std::vector<Vec2>{{kNaN, 1}, {2, kNaN}}).empty());
}

} // namespace
} // namespace mw
