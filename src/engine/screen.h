#pragma once

#include "engine/vector_math.h"

namespace mw {

// Window pixels along each edge that a phone's cut-outs take (a notch, rounded corners, the
// bar that brings the home screen back): the picture may run under them, the interface keeps
// out of them. A desktop window has none.
struct SafeInsets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const SafeInsets&) const = default;
};

struct Screen {
  int width = 1920;
  int height = 1080;
  // Pixels per point, the unit a person's finger and eyes are measured in: a page's device
  // pixel ratio, or a desktop window's drawable pixels per window unit.
  float pixelsPerPoint = 1;
  SafeInsets safeInsets{};

  float aspect() const {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  }

  // The pointer travels in window pixels (origin top-left, y down), as drivers report it and
  // the interface is laid out; the camera measures screen pixels (origin bottom-left, y up),
  // and so do scripts and stored replays, which is where these two turn one into the other.
  Vec2 fromWindow(const Vec2 windowPoint) const {
    return {windowPoint.x, static_cast<float>(height) - windowPoint.y};
  }
  Vec2 toWindow(const Vec2 screenPoint) const {
    return {screenPoint.x, static_cast<float>(height) - screenPoint.y};
  }
};

} // namespace mw
