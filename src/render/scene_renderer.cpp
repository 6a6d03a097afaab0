#include "render/scene_renderer.h"

#include "engine/game_object.h"
#include "engine/render_components.h"
#include "engine/ui_components.h"
#include "engine/vector_drawing.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace mw {
namespace {

constexpr float kNoFill = std::numeric_limits<float>::infinity();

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

// Keeps the part of a closed outline left of x = `right`. Cutting a concave outline can leave
// edges doubling back along the cut, which fill as nothing.
void clipRightOf(const std::vector<Vec2>& points, const float right, std::vector<Vec2>& out) {
  out.clear();
  const std::size_t count = points.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 previous = points[(i + count - 1) % count];
    const Vec2 current = points[i];
    const bool previousInside = previous.x <= right;
    const bool currentInside = current.x <= right;
    if (previousInside != currentInside) {
      const float t = (right - previous.x) / (current.x - previous.x);
      out.push_back({right, previous.y + t * (current.y - previous.y)});
    }
    if (currentInside) {
      out.push_back(current);
    }
  }
}

float maxX(const std::vector<Vec2>& points) {
  float most = -kNoFill;
  for (const Vec2 p : points) {
    most = std::max(most, p.x);
  }
  return most;
}

} // namespace

Vec2 SceneRenderer::Placement::apply(const Vec2 p) const {
  return {origin.x + p.x * xAxis.x + p.y * yAxis.x, origin.y + p.x * xAxis.y + p.y * yAxis.y};
}

float SceneRenderer::Placement::lengthScale() const {
  return std::sqrt(std::fabs(xAxis.x * yAxis.y - xAxis.y * yAxis.x));
}

bool SceneRenderer::Placement::keepsCircles() const {
  const float xx = xAxis.x * xAxis.x + xAxis.y * xAxis.y;
  const float yy = yAxis.x * yAxis.x + yAxis.y * yAxis.y;
  const float xy = xAxis.x * yAxis.x + xAxis.y * yAxis.y;
  const float tolerance = 1e-4f * std::max(xx, yy);
  return std::fabs(xx - yy) <= tolerance && std::fabs(xy) <= tolerance;
}

SceneRenderer::SceneRenderer() {
  constexpr float kTurn = 6.28318530717959f;
  for (int i = 0; i < kCircleSegments; ++i) {
    const float angle = kTurn * static_cast<float>(i) / kCircleSegments;
    unitCircle_[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
  }
}

void SceneRenderer::build(const World& world, const Vec2 windowSize, DrawList& out) {
  out.clear();
  const std::optional<CameraView> view = CameraView::of(world, windowSize);
  if (view) {
    drawWorld(world, *view, out);
  }
  layout_.build(world, windowSize, view ? &*view : nullptr);
  drawElements(layout_.worldElements(), out);
  drawElements(layout_.screenElements(), out);
}

void SceneRenderer::drawWorld(const World& world, const CameraView& view, DrawList& out) {
  items_.clear();
  std::uint32_t sequence = 0;
  for (const GameObject* object : world.liveObjects()) {
    if (object->isDestroyPending() || !object->activeInHierarchy()) {
      continue;
    }
    for (const auto& component : object->components()) {
      if (const auto* sprite = engineComponent<SpriteRenderer>(*component)) {
        if (sprite->sprite && sprite->sprite->drawing() != nullptr) {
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
    if (item.sprite != nullptr) {
      drawSprite(*item.sprite, view, out);
    } else if (visible(item.line->color) && item.line->width > 0) {
      const LineRenderer& line = *item.line;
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
  const Placement placement{view.toWindow({position.x, position.y}),
                            {xAxis.x * ppu, -xAxis.y * ppu},
                            {yAxis.x * ppu, -yAxis.y * ppu}};
  if (placement.lengthScale() > 0) {
    drawShapes(*renderer.sprite->drawing(), placement, renderer.color, kNoFill, out);
  }
}

void SceneRenderer::drawElements(const std::vector<LaidOutElement>& elements, DrawList& out) {
  for (const LaidOutElement& element : elements) {
    const GameObject& object = *element.object;
    const WindowRect& rect = element.rect;
    if (const auto* image = engineComponent<Image>(object)) {
      const float fill = image->fillAmount();
      const Placement placement{{rect.left + rect.width / 2, rect.top + rect.height / 2},
                                {rect.width, 0},
                                {0, -rect.height}};
      if (fill > 0 && placement.lengthScale() > 0) {
        const float fillRight = fill >= 1 ? kNoFill : fill - 0.5f;
        if (!image->sprite) {
          outline_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
          drawPolygon(outline_, placement, image->color, fillRight, out);
        } else if (const VectorDrawing* drawing = image->sprite->drawing()) {
          drawShapes(*drawing, placement, image->color, fillRight, out);
        }
      }
    }
    if (const auto* label = engineComponent<Label>(object)) {
      if (!label->text.empty() && visible(label->color)) {
        out.add(TextRun{label->text,
                        {rect.left, rect.top},
                        {rect.width, rect.height},
                        label->fontSize * element.pixelsPerUnit,
                        label->alignment,
                        label->color});
      }
    }
  }
}

void SceneRenderer::drawShapes(const VectorDrawing& drawing, const Placement& placement,
                               const Color tint, const float fillRight, DrawList& out) {
  for (const VectorShape& shape : drawing.shapes()) {
    if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
      drawPolygon(polygon->points, placement, tinted(polygon->color, tint), fillRight, out);
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      const Color color = tinted(circle->color, tint);
      if (!visible(color) || circle->center.x - circle->radius >= fillRight) {
        continue;
      }
      if (circle->center.x + circle->radius <= fillRight && placement.keepsCircles()) {
        out.add(FilledCircle{placement.apply(circle->center),
                             circle->radius * placement.lengthScale(), color});
        continue;
      }
      // Cut or stretched into an ellipse: drawn as its outline.
      outline_.clear();
      for (const Vec2 p : unitCircle_) {
        outline_.push_back(
            {circle->center.x + circle->radius * p.x, circle->center.y + circle->radius * p.y});
      }
      drawPolygon(outline_, placement, color, fillRight, out);
    } else if (const auto* line = std::get_if<LineShape>(&shape)) {
      const Color color = tinted(line->color, tint);
      Vec2 from = line->from;
      Vec2 to = line->to;
      if (!visible(color) || (from.x > fillRight && to.x > fillRight)) {
        continue;
      }
      if (from.x > fillRight) {
        std::swap(from, to);
      }
      if (to.x > fillRight) {
        const float t = (fillRight - from.x) / (to.x - from.x);
        to = {fillRight, from.y + t * (to.y - from.y)};
      }
      out.add(LineSegment{placement.apply(from), placement.apply(to),
                          line->width * placement.lengthScale(), color});
    }
  }
}

void SceneRenderer::drawPolygon(const std::vector<Vec2>& points, const Placement& placement,
                                const Color color, const float fillRight, DrawList& out) {
  if (!visible(color)) {
    return;
  }
  const std::vector<Vec2>* kept = &points;
  if (maxX(points) > fillRight) {
    clipRightOf(points, fillRight, clipped_);
    kept = &clipped_;
  }
  if (kept->size() < 3) {
    return;
  }
  FilledPolygon polygon;
  polygon.points.reserve(kept->size());
  for (const Vec2 p : *kept) {
    polygon.points.push_back(placement.apply(p));
  }
  polygon.color = color;
  out.add(std::move(polygon));
}

} // namespace mw
