#pragma once

namespace mw {

struct Screen {
  int width = 1920;
  int height = 1080;
  // Pixels per point, the unit a person's finger and eyes are measured in: a page's device
  // pixel ratio, or a desktop window's drawable pixels per window unit.
  float pixelsPerPoint = 1;

  float aspect() const {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  }
};

} // namespace mw
