/*
 * Runs the window's pictures until the play stops, a quit is requested, the picture limit is
 * reached or an unattended play has ended. Each pass takes events, advances the play by the time
 * passed, draws and saves where needed, and then paces. The picture last presented is remembered,
 * so an unchanged one is not presented again. A notice set in one pass is first drawn in the next.
 */
#include "app/window_loop.h"

#include "app/pictures_folder.h"
#include "app/window_notice.h"
#include "render/shown_frame.h"

#include <filesystem>
#include <utility>

namespace mw {
namespace {

// A play that has ended only needs to keep its picture up.
constexpr double kEndedPictureSeconds = 1.0 / 30.0;

// Where F12's picture goes, or why it goes nowhere.
std::optional<std::filesystem::path> screenshotPath(std::string& error) {
  const std::optional<std::filesystem::path> folder =
      picturesFolder(processEnvironment(), readTextFromDisk());
  if (!folder) {
    error = "no folder for pictures is known (HOME is not set)";
    return std::nullopt;
  }
  return freeScreenshotPath(*folder, error);
}

} // namespace

bool runWindow(GameWindow& window, WindowPlay& play, const WindowRun& run) {
  DrawList list;
  // The notice is drawn over the game and never saved with it, so it is a list of its own.
  ShownFrame shown;
  WindowNotice notice;
  DrawList over;
  DrawList shownOver;
  window.tick();
  for (int picture = 1;; ++picture) {
    const WindowRequests requests =
        window.pollEvents([&play](const SDL_Event& event) { play.handle(event); });
    const float seconds = window.tick();
    notice.advance(seconds);
    const WindowPlay::Next next = play.advance(seconds);
    if (next == WindowPlay::Next::Stop) {
      return true;
    }
    const bool ended = next == WindowPlay::Next::Ended;
    // Pictures count from 1, so a limit of 3 ends with the third.
    const bool last =
        requests.quit || (run.pictures > 0 && picture >= run.pictures) || (ended && run.unattended);
    std::string saveTo;
    std::string noShot;
    if (requests.screenshot) {
      const std::optional<std::filesystem::path> path = screenshotPath(noShot);
      saveTo = path ? path->string() : "";
    }
    // Kept apart because the run's own path may replace saveTo on the last picture; comparing the
    // two below tells whether F12's file was the one written.
    const std::string screenshot = saveTo;
    if (last && run.screenshotPath) {
      saveTo = *run.screenshotPath;
    }
    const Vec2 size = window.pixelSize();
    // The battery saver shows pictures 1, 3, 5 and skips 2, 4, 6, unless one is the last, is to be
    // saved or must be redrawn.
    const bool showsPicture =
        !play.savesBattery() || picture % 2 == 1 || last || !saveTo.empty() || requests.redraw;
    bool saved = true;
    if (size.x > 0 && size.y > 0 && showsPicture) {
      list.clear();
      play.draw(size, list);
      over.clear();
      notice.draw(size, over);
      if (requests.redraw) {
        shown.forget();
      }
      // The file is written by present, so a picture to save goes through it even when nothing
      // changed.
      if (shown.differs(list, size) || over != shownOver || !saveTo.empty() || last) {
        saved = window.present(list, saveTo, over);
        shown.show(list, size);
        std::swap(over, shownOver);
      }
    } else if (!saveTo.empty()) {
      // A path to save to makes showsPicture true, so this branch is reached only when the window
      // has no size.
      noShot = "the window has no pixels (minimised)";
      window.log() << "mergewave: no screenshot: " << noShot << "\n";
      saved = false;
    }
    // The player pressed F12 and looks at the window, not at a terminal.
    if (requests.screenshot && screenshot.empty()) {
      notice.show(play.shownText("No screenshot: " + noShot));
    } else if (requests.screenshot && saveTo == screenshot) {
      notice.show(play.shownText(saved ? "Screenshot saved as " + screenshot
                                       : "No screenshot: it could not be saved as " + screenshot));
    }
    if (last) {
      // A failed F12 save does not fail the run; only run.screenshotPath makes a failure count.
      return saved || !run.screenshotPath;
    }
    if (!run.unattended) {
      window.pace(ended ? kEndedPictureSeconds : play.pictureSeconds());
    }
  }
}

} // namespace mw
