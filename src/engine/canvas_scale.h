#pragma once

#include "engine/vector_math.h"

namespace mw {

// The interface is designed for this many layout pixels.
inline constexpr Vec2 kDesignResolution{1920, 1080};

// Window pixels per layout pixel. The design layout always fits (at most the smaller of
// width / 1920 and height / 1080) and, where the window allows, shows a quarter more canvas
// than that, so that the interface takes less of a large screen; but a layout pixel never gets
// smaller than a third of a point while the layout fits, so that 132 layout pixels are always a
// fingertip (44 points) and 36 a readable line (12 points). On a window of another aspect the
// canvas gains layout pixels along the longer axis; anchors sit on the canvas edges, which are
// the window's edges (less a phone's cut-outs), so corner elements stay in the corners on wide
// and narrow windows. The layout (render/canvas_layout.h) uses it, and so does what the game
// places over the board by where things show.
float canvasScale(Vec2 windowSize, float pixelsPerPoint);

// The layout pixels that make a fingertip, and the smallest readable text.
inline constexpr float kFingerLayoutPixels = 132;
inline constexpr float kSmallestTextLayoutPixels = 36;

} // namespace mw
