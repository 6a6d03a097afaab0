#pragma once

#include "drivers/web/draw_commands.h"
#include "drivers/web/still_layer.h"
#include "engine/vector_math.h"

namespace mw {

// The page's canvas, drawn with the 2D context by the page's painter.
class PageCanvas {
public:
  // Sizes the canvas to the pixels it covers (its CSS size times the device pixel ratio)
  // and returns that size.
  Vec2 fitToPage();
  // The canvas pixels to a CSS pixel, as fitToPage last sized it.
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  // Whether the page asked for every sprite shape by shape (its 2D fallback, ?draw=shapes).
  static bool wantsShapes();
  // Brings the page's atlas pages up to date, clears the canvas and draws the commands over
  // it, in order, keeping or reusing the picture of their start as the plan says.
  void paint(const DrawCommands& commands, StillLayer::Plan plan);

private:
  float pixelsPerPoint_ = 1;
};

} // namespace mw
