#pragma once

#include "engine/color.h"
#include "engine/text_align.h"
#include "engine/vector_math.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mw {

class VectorDrawing;

// What a rasteriser draws, in window pixels with the origin at the top-left corner and y
// growing downward. Every backend draws the same list, so the list is the whole contract
// between the scene and the screen.
struct FilledPolygon {
  // Convex or concave, not self-intersecting, in order around the outline.
  std::vector<Vec2> points;
  Color color;

  friend bool operator==(const FilledPolygon&, const FilledPolygon&) = default;
};

struct LineSegment {
  Vec2 from;
  Vec2 to;
  float width = 1;
  Color color;

  friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

struct FilledCircle {
  Vec2 center;
  float radius = 1;
  Color color;

  friend bool operator==(const FilledCircle&, const FilledCircle&) = default;
};

struct TextRun {
  std::string text;
  // The box the text is laid out in; text is centred vertically inside it.
  Vec2 topLeft;
  Vec2 size;
  float pixelSize = 16;
  TextAlign align = TextAlign::Center;
  Color color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A sprite's whole drawing, placed as one picture: the drawing's square (-0.5..0.5, y up)
// goes to origin + x * xAxis + y * yAxis in window pixels. A backend may draw it from a
// picture of the drawing made once at this size, or shape by shape (spriteShapes): the two
// agree but for anti-aliasing and for overlaps inside a translucent tint, which the picture
// fades as one.
struct SpriteQuad {
  // Owned by the sprite, which lives as long as the resources do.
  const VectorDrawing* drawing = nullptr;
  Vec2 origin;
  Vec2 xAxis;
  Vec2 yAxis;
  Color tint;
  // Everything right of this x of the drawing's square is cut away.
  float fillRight = std::numeric_limits<float>::infinity();

  friend bool operator==(const SpriteQuad&, const SpriteQuad&) = default;
};

// Entries keep their order: later entries are drawn over earlier ones.
class DrawList {
public:
  enum class Kind : std::uint8_t { Polygon, Line, Circle, Text, Sprite };
  struct Entry {
    Kind kind;
    std::uint32_t index;

    friend bool operator==(const Entry&, const Entry&) = default;
  };

  void clear();
  void add(FilledPolygon polygon);
  void add(LineSegment line);
  void add(FilledCircle circle);
  void add(TextRun text);
  void add(const SpriteQuad& sprite);
  // Every entry of `other`, after this list's own.
  void append(const DrawList& other);

  const std::vector<Entry>& entries() const { return entries_; }
  const FilledPolygon& polygon(const Entry& entry) const { return polygons_[entry.index]; }
  const LineSegment& line(const Entry& entry) const { return lines_[entry.index]; }
  const FilledCircle& circle(const Entry& entry) const { return circles_[entry.index]; }
  const TextRun& text(const Entry& entry) const { return texts_[entry.index]; }
  const SpriteQuad& sprite(const Entry& entry) const { return sprites_[entry.index]; }
  std::size_t size() const { return entries_.size(); }

  // The same pictures in the same order: a frame that draws what the last one did can be
  // skipped.
  friend bool operator==(const DrawList&, const DrawList&) = default;

private:
  std::vector<Entry> entries_;
  std::vector<FilledPolygon> polygons_;
  std::vector<LineSegment> lines_;
  std::vector<FilledCircle> circles_;
  std::vector<TextRun> texts_;
  std::vector<SpriteQuad> sprites_;
};

} // namespace mw
