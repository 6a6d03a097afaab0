/*
 * Opens the game's window, sorts its events, draws and shows pictures, and keeps the time between
 * frames. open() is the only way to get a GameWindow, and the SdlWindow it creates supplies the
 * renderer that the rasteriser draws with. pollEvents() only notes requests such as a screenshot;
 * the caller acts on them, for example by giving present() a path. tick() and pace() share
 * lastTick_, which only tick() moves. findAssetsDirectory() works without a window.
 */
#include "app/game_window.h"

#include "build_settings.h"
#include "drivers/sdl/sdl_screenshot.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

namespace mw {
namespace {

constexpr double kLongestFrame = 0.1;
constexpr Color kBackground{0, 0, 0, 255};

bool hasSounds(const std::filesystem::path& assets) {
  std::error_code ec;
  return std::filesystem::is_directory(assets / "Sounds", ec);
}

} // namespace

std::string findAssetsDirectory(std::ostream& log) {
  std::vector<std::filesystem::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path folder(base);
    SDL_free(base);
    // Normalising works on the text alone, so /a/bin/../share becomes /a/share whether or not it
    // exists.
    candidates.push_back((folder / settings::kInstalledDataFromExecutable).lexically_normal());
    candidates.push_back((folder / "assets").lexically_normal());
  }
  for (const std::filesystem::path& candidate : candidates) {
    if (hasSounds(candidate)) {
      return candidate.string();
    }
  }
  log << "mergewave: the game's sounds are missing";
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    log << (i == 0 ? " (looked in " : " and ") << candidates[i].string();
  }
  log << (candidates.empty() ? "" : ")") << "; it plays without them\n";
  // The caller gets a path even when nothing was found; with no base path from SDL it is the
  // relative folder assets.
  return candidates.empty() ? std::string("assets") : candidates.front().string();
}

std::unique_ptr<GameWindow> GameWindow::open(const int width, const int height,
                                             const bool fullscreen, std::ostream& log,
                                             std::ostream& notes) {
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::open("Mergewave", width, height, notes, error);
  if (!window) {
    log << "mergewave: " << error << "\n";
    return nullptr;
  }
  // Whoever asked for the size should hear why it is another, not only the log.
  if (!window->sizeNote().empty() && &log != &notes) {
    log << "mergewave: " << window->sizeNote() << "\n";
  }
  if (fullscreen) {
    window->toggleFullscreen();
  }
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(window), log, notes));
}

// The window is declared before the rasteriser, so it exists when its renderer is passed on and is
// destroyed after the rasteriser. The clock starts here, so the first tick() measures from the
// opening.
GameWindow::GameWindow(std::unique_ptr<SdlWindow> window, std::ostream& log, std::ostream& notes)
    : window_(std::move(window)), rasteriser_(window_->renderer(), kDefaultFontPath, log),
      log_(log), notes_(notes), lastTick_(SDL_GetPerformanceCounter()),
      frequency_(SDL_GetPerformanceFrequency()) {}

Vec2 GameWindow::pixelSize() const {
  const WindowMetrics m = window_->metrics();
  return {static_cast<float>(m.pixelWidth), static_cast<float>(m.pixelHeight)};
}

WindowRequests GameWindow::pollEvents(const std::function<void(const SDL_Event&)>& other) {
  WindowRequests requests;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      requests.quit = true;
    } else if (window_->handleFullscreenKey(event)) {
      // Only an event taken as the full-screen key stops here; closing, F12 and window events are
      // noted and still reach `other`.
      continue;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 &&
               event.key.repeat == 0) {
      requests.screenshot = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      requests.redraw = true;
    }
    if (other) {
      other(event);
    }
  }
  return requests;
}

bool GameWindow::present(const DrawList& list, const std::string& screenshotPath,
                         const DrawList& over) {
  SDL_Renderer& renderer = window_->renderer();
  const bool covered = over.size() > 0;
  bool saved = true;
  if (!screenshotPath.empty()) {
    // Drawn without `over`, so that the saved picture lacks the notices. It must be saved before
    // the present, after which the back buffer's contents are not to be relied on.
    rasteriser_.drawFrame(list, kBackground);
    std::string error;
    saved = saveScreenshot(renderer, screenshotPath, error);
    if (saved) {
      notes_ << "mergewave: saved " << screenshotPath << "\n";
    } else {
      log_ << "mergewave: no screenshot: " << error << "\n";
    }
  }
  if (covered) {
    covered_ = list;
    covered_.append(over);
    rasteriser_.drawFrame(covered_, kBackground);
  } else if (screenshotPath.empty()) {
    // Skipped after a screenshot with nothing on top, because the frame drawn for saving is the
    // one to show.
    rasteriser_.drawFrame(list, kBackground);
  }
  SDL_RenderPresent(&renderer);
  ++presented_;
  return saved;
}

float GameWindow::tick() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastTick_) / static_cast<double>(frequency_);
  lastTick_ = now;
  // Time beyond the limit is dropped, not carried over: a stall of 2 s returns 0.1, and the next
  // call counts from now.
  return static_cast<float>(std::min(seconds, kLongestFrame));
}

void GameWindow::pace(const double seconds) {
  const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) /
                       static_cast<double>(frequency_);
  const double spare = seconds - since;
  // SDL_Delay takes whole milliseconds, and a negative remainder must not reach the unsigned cast.
  // With 0.016 s asked for and 0.0055 s gone, 0.0105 s is left and the sleep is 10 ms.
  if (spare > 0.001) {
    SDL_Delay(static_cast<Uint32>(spare * 1000));
  }
}

} // namespace mw
