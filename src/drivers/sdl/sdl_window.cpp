#include "drivers/sdl/sdl_window.h"

#include "drivers/sdl/video_driver.h"
#include "drivers/sdl/window_room.h"

#include <ostream>

namespace mw {

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0) {
    return false;
  }
  const SDL_Keycode code = key.keysym.sym;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  return code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, const int width,
                                           const int height, std::ostream& log,
                                           std::string& error) {
  // Without this Windows scales the window up as a blurry bitmap on high-density screens.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Mouse clicks are not fingers; fingers still move the mouse, and the input ignores that.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  const char* const started = SDL_GetCurrentVideoDriver();
  const char* const asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (std::string unseen =
          unseenVideoDriver(started != nullptr ? started : "", asked != nullptr ? asked : "");
      !unseen.empty()) {
    error = std::move(unseen);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // A window past the display cannot be seen whole, and its pictures can take more memory
  // than the machine has.
  const FittedWindow fitted = fitWindow(width, height, currentWindowRoom());
  if (!fitted.error.empty()) {
    error = fitted.error;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (!fitted.note.empty()) {
    log << "mergewave: " << fitted.note << "\n";
  }
  SDL_Window* const window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fitted.width,
                       fitted.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  struct Choice {
    Uint32 flags;
    const char* name;
  };
  const Choice choices[] = {
      {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, "accelerated with vsync"},
      {SDL_RENDERER_ACCELERATED, "accelerated without vsync"},
      {SDL_RENDERER_SOFTWARE, "software"},
  };
  SDL_Renderer* renderer = nullptr;
  for (const Choice& choice : choices) {
    renderer = SDL_CreateRenderer(window, -1, choice.flags);
    if (renderer != nullptr) {
      if (&choice != &choices[0]) {
        log << "mergewave: using the " << choice.name << " renderer\n";
      }
      break;
    }
  }
  if (renderer == nullptr) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, vsync, fitted.note));
}

SdlWindow::SdlWindow(SDL_Window* const window, SDL_Renderer* const renderer, const bool vsync,
                     std::string sizeNote)
    : window_(window), renderer_(renderer), vsync_(vsync), sizeNote_(std::move(sizeNote)) {}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowMetrics SdlWindow::metrics() const {
  WindowMetrics m;
  SDL_GetWindowSize(window_, &m.width, &m.height);
  if (SDL_GetRendererOutputSize(renderer_, &m.pixelWidth, &m.pixelHeight) != 0) {
    m.pixelWidth = m.width;
    m.pixelHeight = m.height;
  }
  return m;
}

bool SdlWindow::isFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::handleFullscreenKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || !isFullscreenToggle(event.key)) {
    return false;
  }
  toggleFullscreen();
  return true;
}

} // namespace mw
