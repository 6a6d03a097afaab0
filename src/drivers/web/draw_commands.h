#pragma once

#include "render/draw_list.h"
#include "render/sprite_shapes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// A draw list flattened for the page's painter, which reads it straight out of the module's
// memory: one pass over 32-bit words instead of a call across the boundary per shape.
//
// Every command starts with its opcode and its colour (RGBA, red in the low byte); floats are
// stored as their bits, so the page reads the same words as a Float32Array:
//   polygon: op, colour, n, then n points as x y
//   line:    op, colour, width, x0 y0, x1 y1
//   circle:  op, colour, radius, cx cy
//   text:    op, colour, left top width height, pixel size, align, byte offset, byte length
// Texts are UTF-8 in a byte buffer of their own. Nothing invisible is encoded: fully
// transparent entries, polygons of fewer than three points, circles without a radius, and
// anything wholly outside the canvas (the board reaches far beyond the camera's view). A
// polygon drops the points that lie closer than kFinestStep canvas pixels to the point kept
// before them: a shape a few pixels wide needs no 28-point outline, and the page's time goes
// on the points it traces.
class DrawCommands {
public:
  enum Opcode : std::uint32_t { kPolygon = 1, kLine = 2, kCircle = 3, kText = 4 };
  static constexpr float kFinestStep = 0.75f;

  void encode(const DrawList& list, Vec2 canvasSize);

  const std::vector<std::uint32_t>& words() const { return words_; }
  // Where each command starts in words().
  const std::vector<std::uint32_t>& commandStarts() const { return starts_; }
  const std::string& textBytes() const { return textBytes_; }
  std::uint32_t commandCount() const { return static_cast<std::uint32_t>(starts_.size()); }

  static std::uint32_t packColor(Color color);

private:
  void encodeEntry(const DrawList& list, const DrawList::Entry& entry, Vec2 canvasSize);
  void pushFloat(float value);
  void pushPoint(Vec2 point);

  std::vector<std::uint32_t> words_;
  std::string textBytes_;
  std::vector<std::uint32_t> starts_;
  SpriteShapes spriteShapes_;
  DrawList spriteScratch_;
};

} // namespace mw
