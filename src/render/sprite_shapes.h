#pragma once

#include "render/draw_list.h"

#include <array>
#include <limits>
#include <vector>

namespace mw {

class VectorDrawing;

// Where a drawing's square goes: origin + x * xAxis + y * yAxis.
struct DrawingPlacement {
  Vec2 origin;
  Vec2 xAxis;
  Vec2 yAxis;

  Vec2 apply(Vec2 p) const;
  // How much lengths grow, on average over directions.
  float lengthScale() const;
  bool keepsCircles() const;
};

// A drawing turned into draw list shapes, each tinted and cut at `fillRight` (in the drawing's
// own square): circles stay circles while the placement keeps them round, and become outlines
// when cut or stretched. Keeps its buffers from call to call.
class SpriteShapes {
public:
  static constexpr float kNoCut = std::numeric_limits<float>::infinity();

  SpriteShapes();

  void add(const VectorDrawing& drawing, const DrawingPlacement& placement, Color tint,
           float fillRight, DrawList& out);
  void add(const SpriteQuad& sprite, DrawList& out);
  void addPolygon(const std::vector<Vec2>& points, const DrawingPlacement& placement, Color color,
                  float fillRight, DrawList& out);

private:
  static constexpr int kCircleSegments = 32;

  std::vector<Vec2> outline_;
  std::vector<Vec2> clipped_;
  std::array<Vec2, kCircleSegments> unitCircle_;
};

} // namespace mw
