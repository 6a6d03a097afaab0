#pragma once

#include "render/canvas_layout.h"
#include "render/draw_list.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mw {

class LineRenderer;
class SpriteRenderer;
class VectorDrawing;
class World;

// Turns a world into one frame's draw list for a window. First the world through the main
// camera: every active SpriteRenderer whose sprite has a drawing and every active LineRenderer,
// by sortingOrder, ties in creation order; then the rects placed in the world (health bars),
// then the canvas on top, each in hierarchy order. An Image shows its sprite's drawing, or a
// plain rect without a sprite, cut at its fill amount from the left; a Label shows its text;
// a Button draws nothing of its own. Inactive objects and templates are never drawn.
//
// One renderer serves frame after frame: its buffers, and those of the list it fills, keep
// their capacity.
class SceneRenderer {
public:
  SceneRenderer();

  void build(const World& world, Vec2 windowSize, DrawList& out);

private:
  static constexpr int kCircleSegments = 32;

  // Maps a drawing's square onto the window: origin + x * xAxis + y * yAxis.
  struct Placement {
    Vec2 origin;
    Vec2 xAxis;
    Vec2 yAxis;

    Vec2 apply(Vec2 p) const;
    // How much lengths grow, on average over directions.
    float lengthScale() const;
    bool keepsCircles() const;
  };
  struct WorldItem {
    std::int32_t sortingOrder;
    std::uint32_t sequence;
    const SpriteRenderer* sprite;
    const LineRenderer* line;
  };

  void drawWorld(const World& world, const CameraView& view, DrawList& out);
  void drawSprite(const SpriteRenderer& renderer, const CameraView& view, DrawList& out);
  void drawElements(const std::vector<LaidOutElement>& elements, DrawList& out);
  // Everything right of `fillRight` (in the drawing's own square) is cut away.
  void drawShapes(const VectorDrawing& drawing, const Placement& placement, Color tint,
                  float fillRight, DrawList& out);
  void drawPolygon(const std::vector<Vec2>& points, const Placement& placement, Color color,
                   float fillRight, DrawList& out);

  std::vector<WorldItem> items_;
  CanvasLayout layout_;
  std::vector<Vec2> outline_;
  std::vector<Vec2> clipped_;
  std::array<Vec2, kCircleSegments> unitCircle_;
};

} // namespace mw
