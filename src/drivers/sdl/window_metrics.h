#pragma once

namespace mw {

// A window's size in the units its events use (points) and in drawable pixels; the two differ
// on high-density displays.
struct WindowMetrics {
  int width = 0;
  int height = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

} // namespace mw
