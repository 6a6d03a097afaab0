#pragma once

#include "drivers/web/canvas_repaint.h"
#include "drivers/web/draw_commands.h"
#include "drivers/web/still_layer.h"
#include "engine/vector_math.h"

#include <utility>

namespace mw {

// The page's canvas, drawn with the 2D context by the page's painter.
class PageCanvas {
public:
  // Sizes the canvas to the pixels it covers (its CSS size times the device pixel ratio), or
  // the render scale's share of them, and returns the size it covers: what the game's screen
  // and everything it answers count in, whatever the scale.
  Vec2 fitToPage();
  // The share of those pixels the canvas is painted at from the next fit on.
  void setRenderScale(float scale) { renderScale_ = scale; }
  float renderScale() const { return renderScale_; }
  // Whether a fit since the last call made the canvas's pixels anew, so that they hold nothing
  // of what was painted.
  bool takeRemade() { return std::exchange(remade_, false); }
  // The share of the game's pixels the page's address asked to paint at, or 0.
  static float askedRenderScale();
  // The canvas pixels to a CSS pixel, as fitToPage last sized it.
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  // Whether the page asked for every sprite shape by shape (its 2D fallback, ?draw=shapes).
  static bool wantsShapes();
  // Brings the page's atlas pages up to date and paints the frame: where the repaint plan says
  // (all of it, or only its regions), the picture of the commands' start kept or reused as the
  // layer plan says, or the background, then the plan's commands over it, in order.
  void paint(const DrawCommands& commands, StillLayer::Plan layer,
             const CanvasRepaint::Plan& repaint);
  // Whether the canvas still shows the last frame painted: a lost and restored canvas, or its
  // kept picture, shows nothing.
  static bool keptPixels();

private:
  float pixelsPerPoint_ = 1;
  float renderScale_ = 1;
  bool remade_ = false;
};

} // namespace mw
