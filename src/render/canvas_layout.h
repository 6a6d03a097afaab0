#pragma once

#include "engine/canvas_scale.h"
#include "engine/vector_math.h"

#include <optional>
#include <vector>

namespace mw {

class GameObject;
class World;

// Window pixels, origin at the top-left corner, y down, as in the draw list.
struct WindowRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;

  float right() const { return left + width; }
  float bottom() const { return top + height; }
  // Left and top edges inside, right and bottom outside, so neighbours never share a point.
  bool contains(Vec2 windowPoint) const;
};

// How the main camera shows the world on a window: as Camera::worldToScreen, orthographic,
// 2 × orthographicSize world units tall, centred on the camera.
struct CameraView {
  Vec2 windowSize;
  Vec2 center;
  float pixelsPerUnit = 1;

  // Nothing without an active camera, or for an empty window.
  static std::optional<CameraView> of(const World& world, Vec2 windowSize);
  Vec2 toWindow(Vec2 worldPoint) const {
    return {windowSize.x / 2 + (worldPoint.x - center.x) * pixelsPerUnit,
            windowSize.y / 2 - (worldPoint.y - center.y) * pixelsPerUnit};
  }
};

struct LaidOutElement {
  GameObject* object = nullptr;
  WindowRect rect;
  // Window pixels per unit of the element's own measures (layout pixels on a canvas, world
  // units in the world): what its font size is multiplied by.
  float pixelsPerUnit = 1;
};

// Where every interface element is this frame. An element is placed by its RectTransform in
// its parent's rect: the anchor point inside that rect, plus anchoredPosition, is where the
// element's pivot goes; its transform's x and y scale stretch it (and its children) around
// that point. A child without a RectTransform spans its parent's rect. Rotation is ignored.
//
// Screen elements hang under a "Canvas" root object, whose rect is the whole window.
// World elements are rects outside any canvas, measured in world units, with their pivot on
// their transform's position (an enemy's health bar).
class CanvasLayout {
public:
  // Lays out every active element, parents before children and siblings in order; world
  // elements only with a view to place them by.
  void build(const World& world, Vec2 windowSize, const CameraView* worldView = nullptr);

  const std::vector<LaidOutElement>& screenElements() const { return screen_; }
  const std::vector<LaidOutElement>& worldElements() const { return world_; }

private:
  std::vector<LaidOutElement> screen_;
  std::vector<LaidOutElement> world_;
};

bool isCanvasRoot(const GameObject& object);

// An element's window rect, active or not; nothing when it is not under a canvas.
std::optional<WindowRect> elementWindowRect(const GameObject& element, Vec2 windowSize);

} // namespace mw
