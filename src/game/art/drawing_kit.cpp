/*
 * Turns simple measures into point lists and adds them to a VectorDrawing as polygons, circles and
 * lines. Later shapes cover earlier ones, so an outlined shape is drawn whole in ink first and
 * then again, smaller, in its fill. Boxes go through boxOf, which orders the corners and limits
 * the radius, and then boxOutline, whose point order roundedFrame needs to split a ring in two.
 * The y axis points up, and outlines run counter-clockwise unless the caller's points do not.
 */
#include "game/art/drawing_kit.h"

#include "game/art/palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace mw::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A rounded corner has one point more than this, 7, so a rounded box has 28.
constexpr int kCornerSteps = 6;

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. inset
// needs only the sign, to know which side is inward.
float signedArea(const std::vector<Vec2>& points) {
  float twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

// Clamping comes before the cast, as a float outside the byte's range must not be converted. The
// added half rounds to nearest, and 255.5 still truncates to 255.
std::uint8_t channel(const float value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// One corner's quarter ellipse, from `startDegrees` counter-clockwise.
void cornerArc(std::vector<Vec2>& out, const Vec2 center, const Vec2 radius,
               const float startDegrees) {
  for (int step = 0; step <= kCornerSteps; ++step) {
    const float angle =
        (startDegrees + 90.0f * static_cast<float>(step) / kCornerSteps) * kPi / 180;
    out.push_back({center.x + radius.x * std::cos(angle), center.y + radius.y * std::sin(angle)});
  }
}

struct Box {
  float left;
  float bottom;
  float right;
  float top;
  Vec2 radius;
};

// The corners may come in either order. Each radius is held between zero and half its side, so
// opposite corners never overlap: a box 0.04 high with a radius of 0.1 gets 0.02 upright and keeps
// 0.1 across if it is wide enough.
Box boxOf(const Vec2 a, const Vec2 b, const Vec2 radius) {
  const float left = std::min(a.x, b.x);
  const float right = std::max(a.x, b.x);
  const float bottom = std::min(a.y, b.y);
  const float top = std::max(a.y, b.y);
  return {left,
          bottom,
          right,
          top,
          {std::clamp(radius.x, 0.0f, (right - left) / 2),
           std::clamp(radius.y, 0.0f, (top - bottom) / 2)}};
}

// Starts at the bottom right and runs counter-clockwise, so the first half of the points is the
// right side and the second half the left, with 4 points or with 28. Keep that order: roundedFrame
// cuts the list in the middle.
std::vector<Vec2> boxOutline(const Box& b) {
  if (b.radius.x <= 0 || b.radius.y <= 0) {
    return {{b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}, {b.left, b.bottom}};
  }
  std::vector<Vec2> points;
  const Vec2 r = b.radius;
  cornerArc(points, {b.right - r.x, b.bottom + r.y}, r, -90);
  cornerArc(points, {b.right - r.x, b.top - r.y}, r, 0);
  cornerArc(points, {b.left + r.x, b.top - r.y}, r, 90);
  cornerArc(points, {b.left + r.x, b.bottom + r.y}, r, 180);
  return points;
}

Vec2 add(const Vec2 a, const Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}

Vec2 scale(const Vec2 p, const float s) {
  return {p.x * s, p.y * s};
}

} // namespace

// Up to 1 the factor multiplies; above 1 it is the share of the way to white, so bright colours
// keep their hue longer than by multiplying. A channel of 100 at 1.25 becomes 100 + 155 * 0.25,
// rounded to 139; from 2 on the result is white. Alpha is kept.
Color shade(const Color color, const float factor) {
  if (factor <= 1) {
    return {channel(color.r * factor), channel(color.g * factor), channel(color.b * factor),
            color.a};
  }
  const float toWhite = std::min(factor - 1, 1.0f);
  const auto lift = [toWhite](const std::uint8_t c) {
    return channel(static_cast<float>(c) + (255.0f - static_cast<float>(c)) * toWhite);
  };
  return {lift(color.r), lift(color.g), lift(color.b), color.a};
}

Color withAlpha(const Color color, const std::uint8_t alpha) {
  return {color.r, color.g, color.b, alpha};
}

// The start angle moves the points along the ellipse but does not tilt it: the axes stay level and
// upright. With four segments, 45 degrees gives a box with level sides instead of a diamond.
std::vector<Vec2> ellipsePoints(const Vec2 center, const float radiusX, const float radiusY,
                                const int segments, const float startDegrees) {
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(std::max(segments, 0)));
  for (int i = 0; i < segments; ++i) {
    const float angle =
        startDegrees * kPi / 180 + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back({center.x + radiusX * std::cos(angle), center.y + radiusY * std::sin(angle)});
  }
  return points;
}

std::vector<Vec2> inset(const std::vector<Vec2>& points, const float distance) {
  const std::size_t count = points.size();
  if (count < 3) {
    return points;
  }
  // Inward is to the left of each edge for a counter-clockwise outline.
  const float side = signedArea(points) >= 0 ? 1.0f : -1.0f;
  std::vector<Vec2> moved;
  moved.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 previous = points[(i + count - 1) % count];
    const Vec2 current = points[i];
    const Vec2 next = points[(i + 1) % count];
    const auto inwardNormal = [side](const Vec2 from, const Vec2 to) {
      const float dx = to.x - from.x;
      const float dy = to.y - from.y;
      const float len = std::sqrt(dx * dx + dy * dy);
      // Two equal points in a row have no direction; a zero normal avoids dividing by zero.
      return len > 0 ? Vec2{-dy / len * side, dx / len * side} : Vec2{};
    };
    const Vec2 n1 = inwardNormal(previous, current);
    const Vec2 n2 = inwardNormal(current, next);
    const Vec2 sum{n1.x + n2.x, n1.y + n2.y};
    // Moving the corner by sum * distance / along shifts both of its edges by exactly the
    // distance. At a right angle with normals (1, 0) and (0, 1), along is 1 and the corner moves
    // by the distance on both axes; on a straight run along is 2, which halves the doubled normal.
    const float along = sum.x * n1.x + sum.y * n1.y;
    // Sharp corners would throw the mitre far away; they are cut at twice the distance.
    const float reach = along > 0.25f ? distance / along : distance * 2;
    moved.push_back({current.x + sum.x * reach, current.y + sum.y * reach});
  }
  return moved;
}

// Mirroring alone would turn the outline's direction round; reading the points backwards restores
// it.
std::vector<Vec2> mirroredX(const std::vector<Vec2>& points) {
  std::vector<Vec2> out(points.rbegin(), points.rend());
  for (Vec2& p : out) {
    p.x = -p.x;
  }
  return out;
}

std::vector<Vec2> placed(const std::vector<Vec2>& points, const Vec2 origin, const float factor) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec2 p : points) {
    out.push_back({origin.x + p.x * factor, origin.y + p.y * factor});
  }
  return out;
}

// The ink is taken from inside the given points, so the shape's outer size does not grow with it.
void outlinedPolygon(VectorDrawing& d, const std::vector<Vec2>& points, const Color fill,
                     const float ink) {
  d.polygon(points, palette::kInk);
  d.polygon(inset(points, ink), fill);
}

void outlinedCircle(VectorDrawing& d, const Vec2 center, const float radius, const Color fill,
                    const float ink) {
  d.circle(center, radius, palette::kInk);
  d.circle(center, radius - ink, fill);
}

void outlinedRoundedRect(VectorDrawing& d, const Vec2 cornerA, const Vec2 cornerB,
                         const float radius, const Color fill, const float ink) {
  const Box b = boxOf(cornerA, cornerB, {radius, radius});
  d.polygon(boxOutline(b), palette::kInk);
  // Taking the ink off the radius too keeps the band even round the corners. A radius smaller than
  // the ink goes below zero, which boxOf raises to zero, and the fill gets sharp corners.
  d.polygon(boxOutline(boxOf({b.left + ink, b.bottom + ink}, {b.right - ink, b.top - ink},
                             {b.radius.x - ink, b.radius.y - ink})),
            fill);
}

void outlinedBar(VectorDrawing& d, const Vec2 from, const Vec2 to, const float width,
                 const Color fill, const float ink) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A bar with no room for fill between its inked edges is left out altogether, ink included.
  // Written as negations, the tests also turn away lengths that are not numbers.
  if (!(len > 2 * ink) || !(width > 2 * ink)) {
    return;
  }
  const Vec2 along{dx / len, dy / len};
  const Vec2 across{-along.y, along.x};
  // The ink takes the full bar; the fill is shortened at both ends and narrowed on both sides. A
  // width of 0.1 with ink of 0.02 leaves a fill 0.06 wide.
  const auto corners = [&](const float trimEnd, const float halfWidth) {
    const Vec2 a = add(from, scale(along, trimEnd));
    const Vec2 b = add(to, scale(along, -trimEnd));
    return std::vector<Vec2>{add(a, scale(across, -halfWidth)), add(b, scale(across, -halfWidth)),
                             add(b, scale(across, halfWidth)), add(a, scale(across, halfWidth))};
  };
  d.polygon(corners(0, width / 2), palette::kInk);
  d.polygon(corners(ink, width / 2 - ink), fill);
}

void roundedFrame(VectorDrawing& d, const Vec2 cornerA, const Vec2 cornerB, const float radius,
                  const float thickness, const Color color) {
  roundedFrame(d, cornerA, cornerB, Vec2{radius, radius}, Vec2{thickness, thickness}, color);
}

void roundedFrame(VectorDrawing& d, const Vec2 cornerA, const Vec2 cornerB, const Vec2 radius,
                  const Vec2 thickness, const Color color) {
  const Box o = boxOf(cornerA, cornerB, radius);
  const Box i = boxOf({o.left + thickness.x, o.bottom + thickness.y},
                      {o.right - thickness.x, o.top - thickness.y},
                      {o.radius.x - thickness.x, o.radius.y - thickness.y});
  if (i.right <= i.left || i.top <= i.bottom) {
    d.polygon(boxOutline(o), color);
    return;
  }
  // A band with a hole is not a simple polygon: it goes in as a right and a left half, each
  // running from the middle of the bottom edge round to the middle of the top one.
  const std::vector<Vec2> outer = boxOutline(o);
  const std::vector<Vec2> inner = boxOutline(i);
  const std::size_t half = outer.size() / 2;
  const float middle = (o.left + o.right) / 2;
  // The right half climbs the outer edge and comes back down the inner one; the left half does the
  // reverse. They meet along the middle line without overlapping, so a translucent colour is not
  // laid twice.
  for (const bool right : {true, false}) {
    std::vector<Vec2> band;
    band.push_back({middle, right ? o.bottom : o.top});
    band.insert(band.end(), outer.begin() + (right ? 0 : static_cast<std::ptrdiff_t>(half)),
                outer.begin() + static_cast<std::ptrdiff_t>(right ? half : outer.size()));
    band.push_back({middle, right ? o.top : o.bottom});
    band.push_back({middle, right ? i.top : i.bottom});
    // Counted apart from the outer half: a thickness of at least the radius makes the inner
    // outline sharp, with 4 points against 28.
    const std::size_t innerHalf = inner.size() / 2;
    const auto innerBegin = inner.begin() + (right ? 0 : static_cast<std::ptrdiff_t>(innerHalf));
    const auto innerEnd =
        inner.begin() + static_cast<std::ptrdiff_t>(right ? innerHalf : inner.size());
    // Reversed, so that the path returns along the hole instead of crossing itself.
    band.insert(band.end(), std::make_reverse_iterator(innerEnd),
                std::make_reverse_iterator(innerBegin));
    band.push_back({middle, right ? i.bottom : i.top});
    d.polygon(std::move(band), color);
  }
}

void roundedBox(VectorDrawing& d, const Vec2 cornerA, const Vec2 cornerB, const Vec2 radius,
                const Color color) {
  d.polygon(boxOutline(boxOf(cornerA, cornerB, radius)), color);
}

// Shapes keep their order, and so what covers what. Radii and line widths scale along with
// positions. A new kind of shape needs its own branch here, or it is passed over silently.
void appendPlaced(VectorDrawing& into, const VectorDrawing& drawing, const Vec2 origin,
                  const float factor) {
  for (const VectorShape& shape : drawing.shapes()) {
    if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
      into.polygon(placed(polygon->points, origin, factor), polygon->color);
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      into.circle(add(origin, scale(circle->center, factor)), circle->radius * factor,
                  circle->color);
    } else if (const auto* line = std::get_if<LineShape>(&shape)) {
      into.line(add(origin, scale(line->from, factor)), add(origin, scale(line->to, factor)),
                line->width * factor, line->color);
    }
  }
}

float Scatter::next() {
  // xorshift32: tiny, and fixed across compilers and standard libraries.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result reaches 0 but never 1. The sequence depends
  // only on the seed: one more draw in the middle of a picture shifts everything drawn from it
  // afterwards.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

} // namespace mw::art
