#pragma once

#include "engine/color.h"
#include "engine/text_align.h"
#include "engine/vector_math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// What a rasteriser draws, in window pixels with the origin at the top-left corner and y
// growing downward. Every backend draws the same list, so the list is the whole contract
// between the scene and the screen.
struct FilledPolygon {
  // Convex or concave, not self-intersecting, in order around the outline.
  std::vector<Vec2> points;
  Color color;
};

struct LineSegment {
  Vec2 from;
  Vec2 to;
  float width = 1;
  Color color;
};

struct FilledCircle {
  Vec2 center;
  float radius = 1;
  Color color;
};

struct TextRun {
  std::string text;
  // The box the text is laid out in; text is centred vertically inside it.
  Vec2 topLeft;
  Vec2 size;
  float pixelSize = 16;
  TextAlign align = TextAlign::Center;
  Color color;
};

// Entries keep their order: later entries are drawn over earlier ones.
class DrawList {
public:
  enum class Kind : std::uint8_t { Polygon, Line, Circle, Text };
  struct Entry {
    Kind kind;
    std::uint32_t index;
  };

  void clear();
  void add(FilledPolygon polygon);
  void add(LineSegment line);
  void add(FilledCircle circle);
  void add(TextRun text);

  const std::vector<Entry>& entries() const { return entries_; }
  const FilledPolygon& polygon(const Entry& entry) const { return polygons_[entry.index]; }
  const LineSegment& line(const Entry& entry) const { return lines_[entry.index]; }
  const FilledCircle& circle(const Entry& entry) const { return circles_[entry.index]; }
  const TextRun& text(const Entry& entry) const { return texts_[entry.index]; }
  std::size_t size() const { return entries_.size(); }

private:
  std::vector<Entry> entries_;
  std::vector<FilledPolygon> polygons_;
  std::vector<LineSegment> lines_;
  std::vector<FilledCircle> circles_;
  std::vector<TextRun> texts_;
};

} // namespace mw
