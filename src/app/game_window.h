#pragma once

#include "drivers/sdl/sdl_rasteriser.h"
#include "drivers/sdl/sdl_window.h"
#include "engine/vector_math.h"
#include "render/draw_list.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace mw {

// What a pass over the window's events asked for besides the pointer.
struct WindowRequests {
  bool quit = false;
  bool screenshot = false;
  // The window showed, grew or was uncovered: its picture must be drawn again even if the
  // game's has not changed.
  bool redraw = false;
};

// Where the game's files (its sounds) are, found from the executable and never from the working
// folder: the installed data folder (share/mergewave beside bin/), else the assets folder that the
// build links beside the executable. When neither holds them, says so on `log` once and names
// the first.
std::string findAssetsDirectory(std::ostream& log);

// The game's window with its rasteriser: what live play and script playback share.
class GameWindow {
public:
  // Null, with the reason on `log`, when there is no window to be had. What is only worth
  // knowing (the renderer taken, a screenshot saved) goes to `notes`. Both must outlive it.
  static std::unique_ptr<GameWindow> open(int width, int height, bool fullscreen, std::ostream& log,
                                          std::ostream& notes);

  SdlWindow& window() { return *window_; }
  // Where the window's own problems are reported.
  std::ostream& log() { return log_; }
  // The drawable size; zero while minimised.
  Vec2 pixelSize() const;

  // Handles the window's own keys (full screen, F12, closing); every other event goes to
  // `other`.
  WindowRequests pollEvents(const std::function<void(const SDL_Event&)>& other);

  // Draws the list over the background, saves it first when `screenshotPath` is not empty,
  // then shows it with `over` drawn on top (the window's own notices, which are never part of
  // a saved picture). False when the picture could not be saved.
  bool present(const DrawList& list, const std::string& screenshotPath, const DrawList& over = {});
  // How many pictures were shown.
  std::size_t presented() const { return presented_; }

  // Seconds since the previous call, at most 0.1, so a hitch never teleports anything.
  float tick();
  // Sleeps what is left of `seconds` since the last tick (nothing when vsync already waited).
  void pace(double seconds);

private:
  GameWindow(std::unique_ptr<SdlWindow> window, std::ostream& log, std::ostream& notes);

  std::unique_ptr<SdlWindow> window_;
  SdlRasteriser rasteriser_;
  std::ostream& log_;
  std::ostream& notes_;
  std::uint64_t lastTick_;
  std::uint64_t frequency_;
  std::size_t presented_ = 0;
  // The list and what goes over it, when something does.
  DrawList covered_;
};

} // namespace mw
