#pragma once

#include "drivers/sdl/window_metrics.h"

#include <SDL.h>
#include <iosfwd>
#include <memory>
#include <string>

namespace mw {

// F11, or Alt with Enter, held keys repeating excepted.
bool isFullscreenToggle(const SDL_KeyboardEvent& key);

// A resizable, high-density window with a renderer: accelerated with vsync when there is one
// that draws on a graphics card, SDL's software renderer otherwise.
class SdlWindow {
public:
  // Null, with `error` saying why, when no window or renderer can be made, or when SDL has no
  // screen to show it on that was asked for (see unseenVideoDriver). A size larger than
  // the display is shrunk to it. `log` hears of that, and of the renderer chosen and why.
  static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                         std::ostream& log, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window& window() { return *window_; }
  // Why the window is not the size asked for; empty when it is.
  const std::string& sizeNote() const { return sizeNote_; }
  SDL_Renderer& renderer() { return *renderer_; }
  bool hasVsync() const { return vsync_; }

  WindowMetrics metrics() const;
  // Switches between a window and the desktop's full screen.
  void toggleFullscreen();
  bool isFullscreen() const;
  // True when the event was the fullscreen key, which is then acted on.
  bool handleFullscreenKey(const SDL_Event& event);

private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync, std::string sizeNote);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
  std::string sizeNote_;
};

} // namespace mw
