/*
 * Decides how large a window may open, from the displays and the memory of the machine.
 * currentWindowRoom gathers the limits, and fitWindow applies them without calling SDL, first
 * shrinking to the display and then checking the memory for the shrunken size. A limit of zero
 * means unknown and is not applied.
 */
#include "drivers/sdl/window_room.h"

#include <SDL.h>
#include <algorithm>
#include <string_view>

namespace mw {
namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

std::string sizeText(const int width, const int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

// Each side is cut on its own, so the proportions can change: 3000x1000 on a 1920x1080 display
// becomes 1920x1000.
FittedWindow fitWindow(const int width, const int height, const WindowRoom& room) {
  FittedWindow fitted{width, height, {}, {}};
  if (room.displayWidth > 0 && room.displayHeight > 0 &&
      (width > room.displayWidth || height > room.displayHeight)) {
    fitted.width = std::min(width, room.displayWidth);
    fitted.height = std::min(height, room.displayHeight);
    fitted.note = "a " + sizeText(width, height) + " window is larger than the display (" +
                  sizeText(room.displayWidth, room.displayHeight) + "); it opens at " +
                  sizeText(fitted.width, fitted.height);
  }
  // Widened before multiplying, so large sizes do not overflow an int. A 3840x2160 window needs
  // 265420800 bytes, reported as 253 MB.
  const std::int64_t needed = static_cast<std::int64_t>(fitted.width) *
                              static_cast<std::int64_t>(fitted.height) * kPictureBytesPerPixel;
  if (room.pictureBytes > 0 && needed > room.pictureBytes) {
    fitted.error = "a " + sizeText(fitted.width, fitted.height) + " window needs about " +
                   std::to_string(needed / kMegabyte) + " MB for its pictures, and at most " +
                   std::to_string(room.pictureBytes / kMegabyte) + " MB can go to them here";
  }
  return fitted;
}

WindowRoom currentWindowRoom() {
  WindowRoom room;
  // Drivers without a screen make up a display size; a window there (a screenshot's, a
  // test's) may be any size its pictures have room for.
  const char* const driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "";
  const bool screenless = name == "dummy" || name == "offscreen";
  // Width and height are maximised separately: displays of 1920x1200 and 2560x1080 give 2560x1200.
  // If SDL reports no displays or an error, the loop does not run and the size stays unknown.
  for (int i = 0; !screenless && i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      room.displayWidth = std::max(room.displayWidth, bounds.w);
      room.displayHeight = std::max(room.displayHeight, bounds.h);
    }
  }
  // Half the machine's memory: the game is not the only program running.
  room.pictureBytes = static_cast<std::int64_t>(SDL_GetSystemRAM()) * kMegabyte / 2;
  return room;
}

} // namespace mw
