#include "drivers/sdl/sdl_window.h"

#include "drivers/sdl/renderer_choice.h"
#include "drivers/sdl/video_driver.h"
#include "drivers/sdl/window_room.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

namespace mw {

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
  // A held key sends repeated presses, which would flip the screen back and forth.
  if (key.type != SDL_KEYDOWN || key.repeat != 0) {
    return false;
  }
  const SDL_Keycode code = key.keysym.sym;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  return code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

namespace {

// The GL_RENDERER of the OpenGL context an OpenGL renderer has made current; empty for others.
std::string glRendererOf(const SDL_RendererInfo& info) {
  if (std::string_view(info.name).substr(0, 6) != "opengl" ||
      SDL_GL_GetCurrentContext() == nullptr) {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* const name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

GraphicsDevices graphicsDevices() {
  GraphicsDevices devices;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    devices.deviceFiles =
        devices.deviceFiles || name.starts_with("card") || name.starts_with("renderD");
  }
  devices.deviceFiles = devices.deviceFiles || std::filesystem::exists("/dev/nvidia0", ec);
  const char* const forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  devices.softwareForced = forced != nullptr && *forced != '\0' &&
                           std::string_view(forced) != "0" && std::string_view(forced) != "false";
  return devices;
}

// Accelerated with vsync, without, or SDL's software renderer: the first that can be made,
// unless the accelerated one only rasterises on the processor, where our own software path
// is the cheaper one (renderer_choice.h). The window is then made afresh without OpenGL, so
// that SDL unloads the software OpenGL driver (some 50 MB of code and data it had touched).
SDL_Renderer* makeRenderer(SDL_Window*& window, const std::function<SDL_Window*()>& newWindow,
                           std::ostream& log) {
  const char* const named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool driverNamed = named != nullptr && *named != '\0';
  const char* const video = SDL_GetCurrentVideoDriver();
  if (const std::optional<RendererChoice> early =
          chooseBeforeTrying(video != nullptr ? video : "", graphicsDevices(), driverNamed)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* const renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer != nullptr) {
      log << "mergewave: drawing with " << early->reason << "\n";
    }
    return renderer;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  SDL_RendererInfo info{};
  const bool made = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0;
  const RendererChoice choice =
      chooseRenderer(made ? info.name : "", made ? glRendererOf(info) : std::string(), driverNamed);
  if (choice.software && made && std::string_view(info.name) != "software") {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0) {
      if (SDL_Window* const fresh = newWindow()) {
        SDL_DestroyWindow(window);
        window = fresh;
      }
    }
    // Else SDL shows the window's surface as a texture through that same rasteriser, which
    // costs more than the whole frame we draw; the display takes the pixels as they are.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer != nullptr) {
    log << "mergewave: drawing with " << choice.reason << "\n";
  }
  return renderer;
}

} // namespace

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
  // Hidden until its renderer is settled, which may take a window made afresh.
  const auto newWindow = [&] {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            fitted.width, fitted.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  };
  SDL_Window* window = newWindow();
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* const renderer = makeRenderer(window, newWindow, log);
  if (renderer == nullptr) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_ShowWindow(window);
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
  // On a high-density display an 800 by 600 window may have 1600 by 1200 pixels. If SDL cannot
  // say, the two sizes are taken as equal.
  if (SDL_GetRendererOutputSize(renderer_, &m.pixelWidth, &m.pixelHeight) != 0) {
    m.pixelWidth = m.width;
    m.pixelHeight = m.height;
  }
  return m;
}

bool SdlWindow::isFullscreen() const {
  // The desktop full screen flag includes this bit, so the test sees that mode too.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::handleFullscreenKey(const SDL_Event& event) {
  // SDL_Event is a union, so the type is checked before `key` is read.
  if (event.type != SDL_KEYDOWN || !isFullscreenToggle(event.key)) {
    return false;
  }
  toggleFullscreen();
  return true;
}

} // namespace mw
