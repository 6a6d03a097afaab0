#pragma once

#include "engine/vector_drawing.h"

#include <cstdint>
#include <vector>

// The handful of moves every family of art is drawn with: ink outlines under fills, bands that
// leave their middle open (so translucent pictures do not show their own layers), ellipses and
// copies of one drawing inside another.
namespace mw::art {

inline constexpr float kInkWidth = 0.03f;

// Darker below 1, lighter (towards white) above 1; alpha is kept.
Color shade(Color color, float factor);
Color withAlpha(Color color, std::uint8_t alpha);

std::vector<Vec2> ellipsePoints(Vec2 center, float radiusX, float radiusY, int segments,
                                float startDegrees = 0);
// The outline moved `distance` towards its inside; meant for convex or gently concave shapes.
std::vector<Vec2> inset(const std::vector<Vec2>& points, float distance);
// Reflected in the y axis, order reversed so the winding stays the same.
std::vector<Vec2> mirroredX(const std::vector<Vec2>& points);
// Each point p becomes origin + p * factor.
std::vector<Vec2> placed(const std::vector<Vec2>& points, Vec2 origin, float factor);

// The shape in ink, then the same shape `ink` smaller in `fill`.
void outlinedPolygon(VectorDrawing& d, const std::vector<Vec2>& points, Color fill,
                     float ink = kInkWidth);
void outlinedCircle(VectorDrawing& d, Vec2 center, float radius, Color fill, float ink = kInkWidth);
void outlinedRoundedRect(VectorDrawing& d, Vec2 cornerA, Vec2 cornerB, float radius, Color fill,
                         float ink = kInkWidth);
// A bar with square ends, outlined on all four sides.
void outlinedBar(VectorDrawing& d, Vec2 from, Vec2 to, float width, Color fill,
                 float ink = kInkWidth);

// The band between a rounded rectangle and the same one `thickness` smaller.
void roundedFrame(VectorDrawing& d, Vec2 cornerA, Vec2 cornerB, float radius, float thickness,
                  Color color);
// With a radius and thickness for each axis the corners are quarter ellipses: a picture that is
// shown stretched is drawn squashed the other way, so that it comes out round.
void roundedFrame(VectorDrawing& d, Vec2 cornerA, Vec2 cornerB, Vec2 radius, Vec2 thickness,
                  Color color);
void roundedBox(VectorDrawing& d, Vec2 cornerA, Vec2 cornerB, Vec2 radius, Color color);
// `drawing` shrunk by `factor` about its centre and moved to `origin`, added on top of `into`.
void appendPlaced(VectorDrawing& into, const VectorDrawing& drawing, Vec2 origin, float factor);

// A small fixed sequence of numbers in 0..1, the same on every machine, for scattering detail.
class Scatter {
public:
  explicit Scatter(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  float next();
  float between(float low, float high) { return low + (high - low) * next(); }

private:
  std::uint32_t state_;
};

} // namespace mw::art
