#pragma once

#include <cstdint>
#include <string>

namespace mw {

// What a window may take: the largest display's size in screen units (0 when unknown) and the
// memory its pictures may use (0 when unknown).
struct WindowRoom {
  int displayWidth = 0;
  int displayHeight = 0;
  std::int64_t pictureBytes = 0;
};

// A window's pictures: the frame drawn, the still part kept, and the renderer's own copies.
inline constexpr std::int64_t kPictureBytesPerPixel = 32;

struct FittedWindow {
  int width = 0;
  int height = 0;
  // Why the size is not the one asked for; empty when it is.
  std::string note;
  // Why there can be no window of that size; empty when there can.
  std::string error;
};

// The size asked for, shrunk to the display where it is larger, and refused when its pictures
// would still not fit in memory.
FittedWindow fitWindow(int width, int height, const WindowRoom& room);

// The room on this machine; SDL's video must be running.
WindowRoom currentWindowRoom();

} // namespace mw
