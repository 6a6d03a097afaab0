#include "render/canvas_layout.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui_components.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Every object is asked every frame; by type name is much cheaper than dynamic_cast, and the
// rect's class is final.
const RectTransform* rectOf(const GameObject& object) {
  // The cast is unchecked, so it relies on this type name belonging to RectTransform alone; a
  // missing component stays null.
  return static_cast<const RectTransform*>(object.findComponent(RectTransform::kTypeName));
}

Vec2 plus(const Vec2 a, const Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
Vec2 minus(const Vec2 a, const Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
Vec2 times(const Vec2 a, const Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// An element's rect in its own layout space, and how that space reaches the window:
// window = offset + scale * local, with y up from the window's bottom edge, so that layout
// and window share a direction until the very last step.
struct Frame {
  Vec2 offset;
  Vec2 scale{1, 1};
  Vec2 rectMin;
  Vec2 rectSize;
  // What a stretched child spans: the rect itself, but for the canvas the whole window, out
  // under a phone's cut-outs where the anchors do not go.
  Vec2 spanMin;
  Vec2 spanSize;
};

// Where an element sits in its parent: its anchor and pivot, and its size, with a stretched
// axis spanning the parent's rect.
struct Placement {
  Vec2 anchor;
  Vec2 pivot;
  Vec2 size;
};

// The point of the parent's rect the anchor names, and on a stretched axis the middle of
// what the parent lets its children span.
Placement placementIn(const RectTransform& rect, const Frame& parent, Vec2& anchorPoint) {
  Placement p{rect.anchor, rect.pivot, rect.size};
  anchorPoint = plus(parent.rectMin, times(rect.anchor, parent.rectSize));
  if (rect.stretchWidth) {
    p.anchor.x = p.pivot.x = 0.5f;
    p.size.x = parent.spanSize.x + rect.size.x;
    anchorPoint.x = parent.spanMin.x + parent.spanSize.x / 2;
  }
  if (rect.stretchHeight) {
    p.anchor.y = p.pivot.y = 0.5f;
    p.size.y = parent.spanSize.y + rect.size.y;
    anchorPoint.y = parent.spanMin.y + parent.spanSize.y / 2;
  }
  return p;
}

// The element's pivot goes to `pivotPoint` of `space`; its scale stretches around that point.
Frame placed(const Frame& space, const Vec2 pivotPoint, const Placement& place,
             const Vec2 stretch) {
  Frame frame;
  frame.scale = times(space.scale, stretch);
  frame.offset =
      plus(space.offset, times(space.scale, minus(pivotPoint, times(stretch, pivotPoint))));
  frame.rectMin = minus(pivotPoint, times(place.pivot, place.size));
  frame.rectSize = place.size;
  frame.spanMin = frame.rectMin;
  frame.spanSize = frame.rectSize;
  return frame;
}

Vec2 planarScale(const Vec3 scale) {
  return {scale.x, scale.y};
}

Frame childFrame(const Frame& parent, const GameObject& child) {
  const auto* rect = rectOf(child);
  if (rect == nullptr) {
    return parent;
  }
  Vec2 anchorPoint;
  const Placement place = placementIn(*rect, parent, anchorPoint);
  return placed(parent, plus(anchorPoint, rect->anchoredPosition), place,
                planarScale(child.transform().localScale()));
}

// The canvas is the window's safe area, at the scale the whole window gives: a phone's
// cut-outs move the anchors inwards but shrink no fingertip.
Frame canvasFrame(const Vec2 windowSize, const Screen& screen) {
  const float scale = canvasScale(windowSize, screen.pixelsPerPoint);
  Frame frame;
  frame.scale = {scale, scale};
  if (!(scale > 0)) {
    return frame;
  }
  // The cut-outs are the screen's pixels; a window drawn at another size (a picture of the
  // screen in points) has them in proportion.
  const SafeInsets& cut = screen.safeInsets;
  const float across = screen.width > 0 ? windowSize.x / static_cast<float>(screen.width) : 1;
  const float down = screen.height > 0 ? windowSize.y / static_cast<float>(screen.height) : 1;
  const float left = std::clamp(cut.left * across, 0.0f, windowSize.x);
  const float right = std::clamp(cut.right * across, 0.0f, windowSize.x - left);
  const float top = std::clamp(cut.top * down, 0.0f, windowSize.y);
  const float bottom = std::clamp(cut.bottom * down, 0.0f, windowSize.y - top);
  // Layout pixels with y up from the window's bottom edge, as the frames have them.
  frame.rectMin = {left / scale, bottom / scale};
  frame.rectSize = {(windowSize.x - left - right) / scale, (windowSize.y - top - bottom) / scale};
  frame.spanSize = {windowSize.x / scale, windowSize.y / scale};
  return frame;
}

WindowRect windowRect(const Frame& frame, const float windowHeight) {
  const Vec2 a = plus(frame.offset, times(frame.scale, frame.rectMin));
  const Vec2 b = plus(frame.offset, times(frame.scale, plus(frame.rectMin, frame.rectSize)));
  // A negative scale swaps the corners, so the edges are sorted to keep width and height from
  // going negative. The flip to y down comes last: in a window 1080 high, y from 980 to 1060
  // becomes top 20, height 80.
  const float top = std::max(a.y, b.y);
  const float left = std::min(a.x, b.x);
  return {left, windowHeight - top, std::max(a.x, b.x) - left, top - std::min(a.y, b.y)};
}

// Looking at activeSelf is enough during the walk, because a child is reached only through parents
// that have already passed.
bool drawable(const GameObject& object) {
  return !object.isTemplate() && !object.isDestroyPending() && object.activeSelf();
}

// Pre-order, so parents come before children and earlier siblings before later ones.
void layOutTree(GameObject& object, const Frame& frame, const float windowHeight,
                std::vector<LaidOutElement>& out) {
  // The vertical scale is taken without its sign, so a mirrored element still gets a usable factor
  // for its font size.
  out.push_back({&object, windowRect(frame, windowHeight), std::fabs(frame.scale.y)});
  for (const ObjectRef& childRef : object.children()) {
    GameObject* child = childRef.get();
    if (child != nullptr && drawable(*child)) {
      layOutTree(*child, childFrame(frame, *child), windowHeight, out);
    }
  }
}

const GameObject& topAncestor(const GameObject& object) {
  const GameObject* top = &object;
  while (const GameObject* parent = top->parent().get()) {
    top = parent;
  }
  return *top;
}

// A rect whose parent has none and that is not somewhere under a canvas starts a world tree.
bool isWorldElementRoot(const GameObject& object) {
  if (rectOf(object) == nullptr) {
    return false;
  }
  const GameObject* parent = object.parent().get();
  if (parent != nullptr && rectOf(*parent) != nullptr) {
    return false;
  }
  // Under a canvas, a rect below a parent without one is already reached by the canvas's own walk,
  // so it must not start a world tree as well.
  return !isCanvasRoot(topAncestor(object));
}

Frame worldRootFrame(const CameraView& view, const GameObject& object) {
  Frame world;
  world.scale = {view.pixelsPerUnit, view.pixelsPerUnit};
  // Puts the camera's centre in the middle of the window. At 60 pixels per unit, width 800 and
  // centre x 2, the offset is 400 - 120 = 280, and world x 2 maps to 280 + 120 = 400.
  world.offset = {view.windowSize.x / 2 - view.center.x * view.pixelsPerUnit,
                  view.windowSize.y / 2 - view.center.y * view.pixelsPerUnit};
  const Transform& t = object.transform();
  const Vec3 position = t.position();
  const RectTransform& rect = *rectOf(object);
  // World position and accumulated scale are used because no frame has been carried down from the
  // ancestors. There is no parent rect either, so the stretch flags are not consulted and the size
  // is taken as it stands.
  return placed(world, {position.x, position.y}, Placement{rect.anchor, rect.pivot, rect.size},
                planarScale(t.lossyScale()));
}

} // namespace

bool WindowRect::contains(const Vec2 windowPoint) const {
  return windowPoint.x >= left && windowPoint.x < right() && windowPoint.y >= top &&
         windowPoint.y < bottom();
}

std::optional<CameraView> CameraView::of(const World& world, const Vec2 windowSize) {
  const Camera* camera = world.mainCamera();
  // The negated comparisons also reject NaN, and the size test keeps the division below from
  // meeting zero.
  if (camera == nullptr || !(windowSize.x > 0) || !(windowSize.y > 0) ||
      !(camera->orthographicSize > 0)) {
    return std::nullopt;
  }
  const Vec3 position = camera->transform().position();
  return CameraView{
      windowSize, {position.x, position.y}, windowSize.y / (2 * camera->orthographicSize)};
}

bool isCanvasRoot(const GameObject& object) {
  return !object.parent() && object.name() == "Canvas" && rectOf(object) != nullptr;
}

void CanvasLayout::build(const World& world, const Vec2 windowSize, const CameraView* worldView) {
  screen_.clear();
  world_.clear();
  for (GameObject* object : world.liveObjects()) {
    if (object->isDestroyPending() || !object->activeInHierarchy()) {
      continue;
    }
    if (isCanvasRoot(*object)) {
      layOutTree(*object, canvasFrame(windowSize, world.screen()), windowSize.y, screen_);
    } else if (worldView != nullptr && isWorldElementRoot(*object)) {
      layOutTree(*object, worldRootFrame(*worldView, *object), windowSize.y, world_);
    }
  }
}

std::optional<WindowRect> elementWindowRect(const GameObject& element, const Vec2 windowSize) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &element; o != nullptr; o = o->parent().get()) {
    chain.push_back(o);
  }
  if (!isCanvasRoot(*chain.back())) {
    return std::nullopt;
  }
  Frame frame = canvasFrame(windowSize, element.world().screen());
  for (std::size_t i = chain.size() - 1; i-- > 0;) {
    frame = childFrame(frame, *chain[i]);
  }
  return windowRect(frame, windowSize.y);
}

} // namespace mw
