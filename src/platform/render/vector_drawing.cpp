/*
 * Collects flat coloured shapes for a drawing and converts colours to and from hex text.
 * Rectangles, rounded rectangles, regular polygons and ring halves are all turned into point lists
 * that pass through polygon, while circles and lines are stored as shapes of their own. The
 * drawing methods return the drawing itself, so calls can be chained, and a shape with nothing to
 * fill is left out without breaking the chain. Shapes are appended in call order.
 */
#include "platform/render/vector_drawing.h"

#include "platform/reflection.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

constexpr float kPi = 3.14159265358979f;
// A quarter circle in 6 segments gives steps of 15 degrees and 7 points, both ends included.
constexpr int kCornerSegments = 6;
constexpr int kRingSegmentsPerHalf = 16;

Vec2 onCircle(const Vec2 center, const float radius, const float radians) {
  return {center.x + radius * std::cos(radians), center.y + radius * std::sin(radians)};
}

// The -1 for any other character lets colorFromHex tell a bad digit from a real 0.
int hexDigit(const char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

VectorDrawing& VectorDrawing::polygon(std::vector<Vec2> points, const Color color) {
  // Fewer than three points enclose no area, so they are dropped here for every caller.
  if (points.size() >= 3) {
    shapes_.emplace_back(PolygonShape{std::move(points), color});
  }
  return *this;
}

VectorDrawing& VectorDrawing::circle(const Vec2 center, const float radius, const Color color) {
  if (radius > 0) {
    shapes_.emplace_back(CircleShape{center, radius, color});
  }
  return *this;
}

VectorDrawing& VectorDrawing::line(const Vec2 from, const Vec2 to, const float width,
                                   const Color color) {
  if (width > 0) {
    shapes_.emplace_back(LineShape{from, to, width, color});
  }
  return *this;
}

VectorDrawing& VectorDrawing::rect(const Vec2 cornerA, const Vec2 cornerB, const Color color) {
  const float left = std::min(cornerA.x, cornerB.x);
  const float right = std::max(cornerA.x, cornerB.x);
  const float bottom = std::min(cornerA.y, cornerB.y);
  const float top = std::max(cornerA.y, cornerB.y);
  // Corners may come in any order, but a rectangle without width or height adds nothing.
  if (left == right || bottom == top) {
    return *this;
  }
  return polygon({{left, bottom}, {right, bottom}, {right, top}, {left, top}}, color);
}

VectorDrawing& VectorDrawing::roundedRect(const Vec2 cornerA, const Vec2 cornerB,
                                          const float cornerRadius, const Color color) {
  const float left = std::min(cornerA.x, cornerB.x);
  const float right = std::max(cornerA.x, cornerB.x);
  const float bottom = std::min(cornerA.y, cornerB.y);
  const float top = std::max(cornerA.y, cornerB.y);
  // The radius is held to half the shorter side so that opposite corners can't overlap: a 10 by 4
  // rectangle asked for radius 5 gets 2, which makes its short ends half circles.
  const float radius = std::min(cornerRadius, std::min(right - left, top - bottom) / 2);
  // Written as a negation so that a NaN radius also falls back to the plain rectangle.
  if (!(radius > 0)) {
    return rect(cornerA, cornerB, color);
  }
  // Counter-clockwise from the bottom-right corner, a quarter circle at each corner.
  const Vec2 centres[4] = {{right - radius, bottom + radius},
                           {right - radius, top - radius},
                           {left + radius, top - radius},
                           {left + radius, bottom + radius}};
  std::vector<Vec2> points;
  points.reserve(4 * (kCornerSegments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // The quarters start at -90, 0, 90 and 180 degrees, matching the order of centres. Each ends
    // at the angle where the next begins, so the straight sides appear as the joins between
    // corners.
    const float start = (static_cast<float>(corner) - 1) * kPi / 2;
    for (int step = 0; step <= kCornerSegments; ++step) {
      const float angle = start + static_cast<float>(step) * (kPi / 2) / kCornerSegments;
      points.push_back(onCircle(centres[corner], radius, angle));
    }
  }
  return polygon(std::move(points), color);
}

VectorDrawing& VectorDrawing::regularPolygon(const Vec2 center, const float radius, const int sides,
                                             const float startDegrees, const Color color) {
  if (sides < 3 || !(radius > 0)) {
    return *this;
  }
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(sides));
  const float start = startDegrees * kPi / 180;
  // The last corner is not a repeat of the first. Three sides starting at 90 degrees give corners
  // at 90, 210 and 330.
  for (int i = 0; i < sides; ++i) {
    points.push_back(onCircle(center, radius,
                              start + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides)));
  }
  return polygon(std::move(points), color);
}

VectorDrawing& VectorDrawing::ring(const Vec2 center, const float outerRadius,
                                   const float innerRadius, const Color color) {
  // Without an inner radius there is no hole, so one full circle does; an outer radius that
  // doesn't exceed the inner one adds nothing.
  if (!(innerRadius > 0)) {
    return circle(center, outerRadius, color);
  }
  if (!(outerRadius > innerRadius)) {
    return *this;
  }
  // A band with a hole is not a simple polygon, so it goes in as two half bands, each a
  // C shape that every rasteriser fills the same way.
  for (int half = 0; half < 2; ++half) {
    const float start = static_cast<float>(half) * kPi;
    std::vector<Vec2> points;
    points.reserve(2 * (kRingSegmentsPerHalf + 1));
    for (int step = 0; step <= kRingSegmentsPerHalf; ++step) {
      points.push_back(onCircle(center, outerRadius,
                                start + kPi * static_cast<float>(step) / kRingSegmentsPerHalf));
    }
    // The inner arc runs backwards so that the outline returns to its start without crossing
    // itself. Each half has 17 outer and 17 inner points, and the halves meet on the horizontal
    // diameter.
    for (int step = kRingSegmentsPerHalf; step >= 0; --step) {
      points.push_back(onCircle(center, innerRadius,
                                start + kPi * static_cast<float>(step) / kRingSegmentsPerHalf));
    }
    polygon(std::move(points), color);
  }
  return *this;
}

Color tinted(const Color color, const Color tint) {
  const auto channel = [](const std::uint8_t a, const std::uint8_t b) {
    // Adding 127 rounds to the nearest value: 128 times 127 gives 64, where plain division would
    // give 63. A tint of 255 leaves the channel unchanged. The product is computed as int, so it
    // can't overflow a byte.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
  };
  return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b),
          channel(color.a, tint.a)};
}

std::optional<Color> colorFromHex(const std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    return std::nullopt;
  }
  // Alpha starts at 255, so the seven-character form is opaque: "#FF8000" gives 255, 128, 0, 255.
  // The nine-character form overwrites it.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const int high = hexDigit(text[1 + 2 * i]);
    const int low = hexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    channels[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Alpha is written even when opaque, so the text has nine characters and colorFromHex reads back
// the same colour.
std::string hexFromColor(const Color color) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string out = "#";
  for (const std::uint8_t channel : {color.r, color.g, color.b, color.a}) {
    out += kDigits[channel / 16];
    out += kDigits[channel % 16];
  }
  return out;
}

// Both lambdas hold a reference to color, so it must outlive the registered property.
void reflectColor(Reflection& r, const std::string_view name, Color& color) {
  r.property(
      name, [&color] { return ComputedValue{hexFromColor(color)}; },
      [&color](const ComputedValue& value) {
        const auto* text = std::get_if<std::string>(&value);
        const std::optional<Color> parsed = text ? colorFromHex(*text) : std::nullopt;
        if (parsed) {
          color = *parsed;
        }
        // Text that can't be parsed, or a value that isn't text, reports false and leaves the
        // colour as it was.
        return parsed.has_value();
      },
      kPublic);
}

} // namespace mw
