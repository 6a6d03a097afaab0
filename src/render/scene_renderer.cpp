/*
 * Fills a draw list from a world in painting order, so later entries cover earlier ones. World
 * sprites and lines are collected, sorted and placed through the camera view; then the layout
 * turns interface objects into window rects, which are drawn as images and labels. Sprites and
 * images with a drawing meet in drawDrawing, which chooses between separate shapes and one quad.
 * The item, outline and layout buffers are members refilled by each build, so one renderer cannot
 * run two builds at once.
 */
#include "render/scene_renderer.h"

#include "engine/game_object.h"
#include "engine/render_components.h"
#include "engine/ui_components.h"
#include "engine/vector_drawing.h"
#include "engine/world.h"

#include <algorithm>
#include <variant>

namespace mw {
namespace {

// The fillRight value that cuts nothing away.
constexpr float kNoFill = SpriteShapes::kNoCut;

// By type name rather than dynamic_cast: the engine's component classes are final and their
// names unique, and this runs for every object every frame.
template <class T> const T* engineComponent(const Component& component) {
  return component.typeName() == T::kTypeName ? static_cast<const T*>(&component) : nullptr;
}
template <class T> const T* engineComponent(const GameObject& object) {
  const Component* found = object.findComponent(T::kTypeName);
  return found != nullptr ? static_cast<const T*>(found) : nullptr;
}

bool visible(const Color color) {
  return color.a > 0;
}

// A few circles (a projectile, a glow) cost no more drawn as circles than as a picture, and
// stay exact wherever they stand and however they turn.
bool fewCircles(const VectorDrawing& drawing) {
  constexpr std::size_t kMostCircles = 4;
  const std::vector<VectorShape>& shapes = drawing.shapes();
  // A drawing without shapes passes as well, since all_of holds for an empty range.
  return shapes.size() <= kMostCircles &&
         std::all_of(shapes.begin(), shapes.end(), [](const VectorShape& shape) {
           return std::holds_alternative<CircleShape>(shape);
         });
}

} // namespace

void SceneRenderer::build(const World& world, const Vec2 windowSize, DrawList& out) {
  build(world, windowSize, CameraView::of(world, windowSize), out);
}

void SceneRenderer::build(const World& world, const Vec2 windowSize,
                          const std::optional<CameraView>& view, DrawList& out) {
  out.clear();
  if (view) {
    drawWorld(world, *view, out);
  }
  // Without a view only the world pass is skipped: the layout still runs, with a null camera, so
  // that the screen's interface is drawn.
  layout_.build(world, windowSize, view ? &*view : nullptr);
  const float pixelsPerPoint = world.screen().pixelsPerPoint;
  drawElements(layout_.worldElements(), pixelsPerPoint, true, out);
  drawElements(layout_.screenElements(), pixelsPerPoint, false, out);
}

void SceneRenderer::buildBoard(const World& world, const Vec2 windowSize,
                               const std::optional<CameraView>& view, DrawList& out) {
  out.clear();
  if (!view) {
    return;
  }
  drawWorld(world, *view, out);
  layout_.build(world, windowSize, &*view);
  drawElements(layout_.worldElements(), world.screen().pixelsPerPoint, true, out);
}

void SceneRenderer::drawWorld(const World& world, const CameraView& view, DrawList& out) {
  // The items point into the world, so they are gathered anew on every call and not read after it.
  items_.clear();
  std::uint32_t sequence = 0;
  for (const GameObject* object : world.liveObjects()) {
    if (object->isDestroyPending() || !object->activeInHierarchy()) {
      continue;
    }
    for (const auto& component : object->components()) {
      if (const auto* sprite = engineComponent<SpriteRenderer>(*component)) {
        if (sprite->sprite && sprite->sprite->drawing() != nullptr) {
          // The sequence number makes ties come out in the order they were collected, which
          // std::sort alone does not promise. Sprites without a drawing are left out here, so
          // drawSprite can dereference both without checking.
          items_.push_back({sprite->sortingOrder, sequence++, sprite, nullptr});
        }
      } else if (const auto* line = engineComponent<LineRenderer>(*component)) {
        items_.push_back({line->sortingOrder, sequence++, nullptr, line});
      }
    }
  }
  std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                            : a.sequence < b.sequence;
  });
  for (const WorldItem& item : items_) {
    // Each item has exactly one of its two pointers set, so a null sprite means a line.
    if (item.sprite != nullptr) {
      drawSprite(*item.sprite, view, out);
    } else if (visible(item.line->color) && item.line->width > 0) {
      const LineRenderer& line = *item.line;
      // Width is in world units like the end points, so it needs the same scaling: 0.1 wide at 50
      // pixels a unit is 5 pixels.
      out.add(LineSegment{view.toWindow({line.start.x, line.start.y}),
                          view.toWindow({line.end.x, line.end.y}), line.width * view.pixelsPerUnit,
                          line.color});
    }
  }
}

void SceneRenderer::drawSprite(const SpriteRenderer& renderer, const CameraView& view,
                               DrawList& out) {
  const Transform& t = renderer.transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  const Vec3 scale = t.lossyScale();
  // The square's axes in the world, seen from the camera: a turn about z turns the picture,
  // other turns foreshorten it as they would on screen.
  const Vec3 xAxis = rotate(rotation, {scale.x * renderer.size.x, 0, 0});
  const Vec3 yAxis = rotate(rotation, {0, scale.y * renderer.size.y, 0});
  const float ppu = view.pixelsPerUnit;
  // World y grows upwards and window y downwards, hence the negated y parts. A sprite one unit
  // wide, turned a quarter counterclockwise at 50 pixels a unit, has the x axis (0, 1) in the
  // world and (0, -50) in the window.
  const DrawingPlacement placement{view.toWindow({position.x, position.y}),
                                   {xAxis.x * ppu, -xAxis.y * ppu},
                                   {yAxis.x * ppu, -yAxis.y * ppu}};
  if (placement.lengthScale() > 0) {
    drawDrawing(*renderer.sprite->drawing(), placement, renderer.color, kNoFill, out);
  }
}

std::optional<TextRun> SceneRenderer::labelRun(const LaidOutElement& element,
                                               const float pixelsPerPoint, const bool inWorld) {
  const auto* label = engineComponent<Label>(*element.object);
  if (label == nullptr || label->text.empty() || !visible(label->color)) {
    return std::nullopt;
  }
  // The floor is set in points and the fitting works in pixels: 10 points in the world at 2 pixels
  // a point make a floor of 20.
  const float smallest =
      (inWorld ? ShownTexts::kSmallestWorldPoints : ShownTexts::kSmallestPoints) * pixelsPerPoint;
  return texts_->run(label->text, element.rect, label->fontSize * element.pixelsPerUnit,
                     label->alignment, label->color, smallest);
}

void SceneRenderer::drawElements(const std::vector<LaidOutElement>& elements,
                                 const float pixelsPerPoint, const bool inWorld, DrawList& out) {
  for (const LaidOutElement& element : elements) {
    const GameObject& object = *element.object;
    const WindowRect& rect = element.rect;
    // The image is added before the label, so an object with both shows its text over its picture.
    if (const auto* image = engineComponent<Image>(object)) {
      const float fill = image->fillAmount();
      // The drawing's square is centred on its origin with sides of one, so the origin goes to the
      // rect's middle and the axes span its full width and height. The y axis is negative because
      // the square's y points up.
      const DrawingPlacement placement{{rect.left + rect.width / 2, rect.top + rect.height / 2},
                                       {rect.width, 0},
                                       {0, -rect.height}};
      if (fill > 0 && placement.lengthScale() > 0) {
        // The square runs from -0.5 to 0.5, so a fill of 0.25 cuts at -0.25. A full image gets no
        // cut at all, as one at 0.5 would also trim whatever the drawing has beyond the square's
        // right side.
        const float fillRight = fill >= 1 ? kNoFill : fill - 0.5f;
        if (!image->sprite) {
          outline_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
          shapes_.addPolygon(outline_, placement, image->color, fillRight, out);
        } else if (const VectorDrawing* drawing = image->sprite->drawing()) {
          // A sprite that has no drawing shows nothing; the plain rect is only for images without
          // a sprite.
          drawDrawing(*drawing, placement, image->color, fillRight, out);
        }
      }
    }
    if (std::optional<TextRun> run = labelRun(element, pixelsPerPoint, inWorld)) {
      out.add(std::move(*run));
    }
  }
}

void SceneRenderer::drawDrawing(const VectorDrawing& drawing, const DrawingPlacement& placement,
                                const Color tint, const float fillRight, DrawList& out) {
  // Drawings of a few circles take this path in either mode, so a backend asking for sprites must
  // still be able to draw shapes.
  if (drawings_ == Drawings::AsShapes || fewCircles(drawing)) {
    shapes_.add(drawing, placement, tint, fillRight, out);
  } else if (visible(tint)) {
    // The quad keeps a pointer to the drawing, not a copy, so the drawing must outlive the list's
    // use.
    out.add(
        SpriteQuad{&drawing, placement.origin, placement.xAxis, placement.yAxis, tint, fillRight});
  }
}

} // namespace mw
