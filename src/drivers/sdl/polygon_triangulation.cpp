#include "drivers/sdl/polygon_triangulation.h"

#include <cmath>
#include <cstddef>

namespace mw {
namespace {

// Twice the signed area of the triangle a, b, c; positive when it turns the outline's way.
double turn(const Vec2 a, const Vec2 b, const Vec2 c) {
  const double abx = static_cast<double>(b.x) - a.x;
  const double aby = static_cast<double>(b.y) - a.y;
  const double acx = static_cast<double>(c.x) - a.x;
  const double acy = static_cast<double>(c.y) - a.y;
  return abx * acy - aby * acx;
}

bool samePoint(const Vec2 a, const Vec2 b) {
  return a.x == b.x && a.y == b.y;
}

// Inside or on the edge of a triangle wound positively (after `orientation` is applied).
bool inTriangle(const Vec2 p, const Vec2 a, const Vec2 b, const Vec2 c, const double orientation) {
  return orientation * turn(a, b, p) >= 0 && orientation * turn(b, c, p) >= 0 &&
         orientation * turn(c, a, p) >= 0;
}

} // namespace

std::vector<std::uint32_t> triangulatePolygon(const std::vector<Vec2>& outline) {
  std::vector<std::uint32_t> ring;
  ring.reserve(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    if (ring.empty() || !samePoint(outline[ring.back()], outline[i])) {
      ring.push_back(static_cast<std::uint32_t>(i));
    }
  }
  while (ring.size() > 1 && samePoint(outline[ring.front()], outline[ring.back()])) {
    ring.pop_back();
  }
  std::vector<std::uint32_t> triangles;
  if (ring.size() < 3) {
    return triangles;
  }

  double doubleArea = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = outline[ring[i]];
    const Vec2 b = outline[ring[(i + 1) % ring.size()]];
    doubleArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (doubleArea == 0) {
    return triangles;
  }
  const double orientation = doubleArea > 0 ? 1.0 : -1.0;
  // Turns this small are straight edges for float outlines of window size.
  const double straight = 1e-9 * std::fabs(doubleArea);

  triangles.reserve((ring.size() - 2) * 3);
  std::vector<std::size_t> notConvex;
  std::size_t start = 0;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    const auto at = [&](const std::size_t i) { return outline[ring[i % n]]; };

    // Only vertices that do not turn the outline's way can lie inside an ear.
    notConvex.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (orientation * turn(at(i + n - 1), at(i), at(i + 1)) <= straight) {
        notConvex.push_back(i);
      }
    }

    std::size_t clipped = n;
    for (std::size_t k = 0; k < n && clipped == n; ++k) {
      const std::size_t i = (start + k) % n;
      const Vec2 a = at(i + n - 1);
      const Vec2 b = at(i);
      const Vec2 c = at(i + 1);
      if (orientation * turn(a, b, c) <= straight) {
        continue;
      }
      bool empty = true;
      for (const std::size_t j : notConvex) {
        const Vec2 p = at(j);
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n || samePoint(p, a) ||
            samePoint(p, b) || samePoint(p, c)) {
          continue;
        }
        if (inTriangle(p, a, b, c, orientation)) {
          empty = false;
          break;
        }
      }
      if (empty) {
        clipped = i;
      }
    }

    if (clipped == n) {
      // No ear: a straight run adds no area and can go; past that the outline crosses itself,
      // and clipping its most convex corner still ends the loop with something drawn.
      std::size_t best = 0;
      double bestTurn = -1e300;
      for (std::size_t i = 0; i < n; ++i) {
        const double t = orientation * turn(at(i + n - 1), at(i), at(i + 1));
        if (std::fabs(t) <= straight) {
          best = i;
          bestTurn = 0;
          break;
        }
        if (t > bestTurn) {
          best = i;
          bestTurn = t;
        }
      }
      if (bestTurn > 0) {
        triangles.insert(triangles.end(),
                         {ring[(best + n - 1) % n], ring[best], ring[(best + 1) % n]});
      }
      clipped = best;
    } else {
      triangles.insert(triangles.end(),
                       {ring[(clipped + n - 1) % n], ring[clipped], ring[(clipped + 1) % n]});
    }
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(clipped));
    // Ears cluster, so the search resumes beside the last one.
    start = clipped == 0 ? 0 : clipped - 1;
  }
  if (orientation * turn(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > straight) {
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  }
  return triangles;
}

} // namespace mw
