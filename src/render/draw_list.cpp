/*
 * Keeps each shape in its kind's vector and the drawing order in entries_, as pairs of kind and
 * index. Both sides must grow and empty together, or an index would name the wrong shape.
 */
#include "render/draw_list.h"

namespace mw {

void DrawList::clear() {
  entries_.clear();
  polygons_.clear();
  lines_.clear();
  circles_.clear();
  texts_.clear();
  sprites_.clear();
}

void DrawList::add(FilledPolygon polygon) {
  // Taken before the push, the size is the slot the polygon will fill.
  entries_.push_back({Kind::Polygon, static_cast<std::uint32_t>(polygons_.size())});
  polygons_.push_back(std::move(polygon));
}

void DrawList::add(LineSegment line) {
  entries_.push_back({Kind::Line, static_cast<std::uint32_t>(lines_.size())});
  lines_.push_back(line);
}

void DrawList::add(FilledCircle circle) {
  entries_.push_back({Kind::Circle, static_cast<std::uint32_t>(circles_.size())});
  circles_.push_back(circle);
}

void DrawList::add(TextRun text) {
  entries_.push_back({Kind::Text, static_cast<std::uint32_t>(texts_.size())});
  texts_.push_back(std::move(text));
}

void DrawList::add(const SpriteQuad& sprite) {
  entries_.push_back({Kind::Sprite, static_cast<std::uint32_t>(sprites_.size())});
  sprites_.push_back(sprite);
}

// Copies through add, which gives each entry a fresh index: with three polygons here, the other
// list's polygon 0 becomes 3.
void DrawList::append(const DrawList& other) {
  for (const Entry& entry : other.entries_) {
    switch (entry.kind) {
    case Kind::Polygon:
      add(other.polygon(entry));
      break;
    case Kind::Line:
      add(other.line(entry));
      break;
    case Kind::Circle:
      add(other.circle(entry));
      break;
    case Kind::Text:
      add(other.text(entry));
      break;
    case Kind::Sprite:
      add(other.sprite(entry));
      break;
    }
  }
}

} // namespace mw
