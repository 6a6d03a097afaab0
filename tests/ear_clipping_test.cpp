/*
 * Checks a polygon triangulator by measuring coverage instead of comparing triangle lists, so a
 * different but valid cut still passes. For each outline the main test lays a grid of sample
 * points over the area, skips those close to an outline edge, counts the triangles around each
 * remaining point and compares the count with an independent even-odd test of the outline. A 0
 * inside means a hole, a 2 an overlap, and a 1 outside a triangle that crosses the border. A
 * second test feeds outlines that enclose no area, which must give an empty result.
 */
#include "drivers/sdl/polygon_triangulation.h"
#include "sdl_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace mw {
namespace {

// Twice the signed area of the triangle: the sign tells the winding, and zero means the points lie
// on one line. Coordinates are widened to double before subtracting, so small differences keep
// their sign.
double triangleTurn(const Vec2 a, const Vec2 b, const Vec2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

bool strictlyInTriangle(const Vec2 p, const Vec2 a, const Vec2 b, const Vec2 c) {
  const double d1 = triangleTurn(a, b, p);
  const double d2 = triangleTurn(b, c, p);
  const double d3 = triangleTurn(c, a, p);
  // Either sign is accepted, so the winding of the triangles doesn't matter. A point exactly on an
  // edge gives a zero and counts as outside; a sample on a diagonal shared by two triangles would
  // belong to neither.
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// Even-odd crossing test: the bridge of a keyhole is crossed twice and cancels.
bool insideOutline(const Vec2 p, const std::vector<Vec2>& outline) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[j];
    // An edge counts only when its ends lie on different sides of p.y. That keeps a shared corner
    // from counting twice and skips level edges, for which the division would be by zero.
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
    // The nearest point along the edge, clamped to its ends. Repeated points make an edge of
    // length zero, where the start point is used instead of dividing.
    const double t = lengthSquared > 0
                         ? std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / lengthSquared, 0.0, 1.0)
                         : 0.0;
    const double ex = ax + t * dx - p.x;
    const double ey = ay + t * dy - p.y;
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
    const double a = i * 0.4;
    const double r = 10 + i * 1.5;
    spiral.push_back(
        {static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a))});
  }
  for (int i = 24; i >= 0; --i) {
    const double a = i * 0.4;
    // The way back runs 5 units inside the way out. A full turn widens the radius by about 23.6,
    // so neighbouring windings stay apart and the outline doesn't cross itself.
    const double r = 5 + i * 1.5;
    spiral.push_back(
        {static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a))});
  }
  std::vector<Vec2> star;
  for (int i = 0; i < 14; ++i) {
    const double a = i * 3.14159265358979 / 7;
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
    // These three checks come first because the sampling below reads indices in threes and uses
    // them on the outline unchecked.
    ASSERT_EQ(triangles.size() % 3, 0U) << c.name;
    ASSERT_FALSE(triangles.empty()) << c.name;
    for (const std::uint32_t index : triangles) {
      ASSERT_LT(index, c.outline.size()) << c.name;
    }
    int wrong = 0;
    for (double y = -5.013; y < 105; y += 0.71) {
      for (double x = -5.007; x < 105; x += 0.73) {
        const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        if (nearAnEdge(p, c.outline)) {
          continue;
        }
        int covered = 0;
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
          covered += strictlyInTriangle(p, c.outline[triangles[t]], c.outline[triangles[t + 1]],
                                        c.outline[triangles[t + 2]])
                         ? 1
                         : 0;
        }
        const int expected = insideOutline(p, c.outline) ? 1 : 0;
        // The count rises only on a mismatch, and only the first three per outline are reported,
        // so one bad triangle doesn't flood the output.
        if (covered != expected && ++wrong <= 3) {
          ADD_FAILURE() << c.name << ": " << x << "," << y << " covered " << covered
                        << " times, expected " << expected;
        }
      }
    }
  }
}

TEST(EarClippingTest, OutlinesWithoutAreaGiveNoTriangles) {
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

} // namespace
} // namespace mw
