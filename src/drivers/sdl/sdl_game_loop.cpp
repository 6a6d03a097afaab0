/*
 * Runs a windowed session on one thread, from opening the window to returning the exit code. Setup
 * goes window, audio, rasteriser, input, world, so that each piece can lean on the earlier ones
 * and is destroyed before them. A frame then passes polled events to the world's input, advances
 * the world by the clock's step, has the callback fill a reused draw list, and draws and presents
 * it. A failure during setup is logged and gives 1; after that the run ends with 0.
 */
#include "drivers/sdl/sdl_game_loop.h"

#include "drivers/sdl/sdl_input.h"
#include "drivers/sdl/sdl_rasteriser.h"
#include "drivers/sdl/sdl_screenshot.h"
#include "drivers/sdl/sdl_window.h"

#include <SDL.h>
#include <algorithm>
#include <ostream>

namespace mw {
namespace {

constexpr double kLongestFrame = 0.1;
constexpr double kPacedFrame = 1.0 / 60.0;

class FrameClock {
public:
  FrameClock() : last_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

  // Seconds since the previous call, capped.
  float tick() {
    // The whole gap is consumed even when the result is capped: after a 0.25 s stall this returns
    // 0.1, and the other 0.15 s is dropped, not made up in later frames.
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    return static_cast<float>(std::min(seconds, kLongestFrame));
  }

  // Leaves last_ alone, so pacing can ask how long the frame has taken without shortening the next
  // tick().
  double sinceTick() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - last_) /
           static_cast<double>(frequency_);
  }

private:
  Uint64 last_;
  Uint64 frequency_;
};

// A failed save is logged and the game carries on.
void save(SDL_Renderer& renderer, const std::string& path, std::ostream& log) {
  std::string error;
  if (saveScreenshot(renderer, path, error)) {
    log << "mergewave: saved " << path << "\n";
  } else {
    log << "mergewave: no screenshot: " << error << "\n";
  }
}

} // namespace

int runWindowedGame(const WindowedGameOptions& options, const WindowedGameCallbacks& callbacks,
                    std::ostream& log) {
  // Calling an empty std::function throws, so both are checked before a window appears.
  if (!callbacks.makeWorld || !callbacks.buildDrawList) {
    log << "mergewave: the windowed game needs a world and a way to draw it\n";
    return 1;
  }
  std::string error;
  const std::unique_ptr<SdlWindow> window =
      SdlWindow::open(options.title, options.width, options.height, log, error);
  if (!window) {
    log << "mergewave: " << error << "\n";
    return 1;
  }
  SdlAudioOutput audio(options.assetsDirectory, log);
  SdlRasteriser rasteriser(window->renderer(), options.fontPath, log);
  SdlPointerInput input([&window] { return window->metrics(); });
  Screen screen;
  input.refreshScreen(screen);
  const std::unique_ptr<World> world = callbacks.makeWorld(audio, screen);
  if (!world) {
    log << "mergewave: the game could not start\n";
    return 1;
  }
  // The world has a screen of its own, apart from the local one lent to makeWorld; later size
  // events update the world's.
  input.refreshScreen(world->screen());

  DrawList list;
  // Started after the world is made, so loading time does not count towards the first step.
  FrameClock clock;
  SDL_Renderer& renderer = window->renderer();
  bool running = true;
  for (int frame = 1; running; ++frame) {
    bool screenshotWanted = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        running = false;
      } else if (window->handleFullscreenKey(event)) {
        // A key the window took for itself does not reach the game's input.
        continue;
      } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 &&
                 event.key.repeat == 0) {
        screenshotWanted = true;
      }
      input.handle(event, world->input(), world->screen());
    }

    world->runFrame(clock.tick());
    for (const std::string& line : world->log().drain()) {
      log << line << "\n";
    }

    // The last frame is still run and drawn, also after a quit, so that it can be saved. With a
    // limit of 3, frames 1, 2 and 3 run and the third is the last.
    const bool last = !running || (options.frameLimit > 0 && frame >= options.frameLimit);
    const WindowMetrics size = window->metrics();
    // A minimised window has no pixels to draw on.
    const bool drawn = size.pixelWidth > 0 && size.pixelHeight > 0;
    if (drawn) {
      list.clear();
      callbacks.buildDrawList(*world, size.pixelWidth, size.pixelHeight, list);
      const Color bg = options.background;
      SDL_SetRenderDrawColor(&renderer, bg.r, bg.g, bg.b, bg.a);
      SDL_RenderClear(&renderer);
      rasteriser.draw(list);
      // Saved before presenting, since the back buffer's contents are not dependable afterwards.
      if (screenshotWanted) {
        save(renderer,
             options.screenshotDirectory + "/screenshot-" + std::to_string(frame) + ".png", log);
      }
      if (last && !options.finalScreenshotPath.empty()) {
        save(renderer, options.finalScreenshotPath, log);
      }
      SDL_RenderPresent(&renderer);
    }
    running = !last;
    // Presenting waits for vsync; anything else would spin as fast as it can.
    if (!window->hasVsync() || !drawn) {
      // If 5 ms have passed since the tick, about 11.67 ms are spare and the delay is 11 ms. Less
      // than a millisecond would truncate to no delay.
      const double spare = kPacedFrame - clock.sinceTick();
      if (spare > 0.001) {
        SDL_Delay(static_cast<Uint32>(spare * 1000));
      }
    }
  }
  return 0;
}

} // namespace mw
