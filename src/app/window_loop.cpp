#include "app/window_loop.h"

#include "render/shown_frame.h"

namespace mw {
namespace {

// A play that has ended only needs to keep its picture up.
constexpr double kEndedPictureSeconds = 1.0 / 30.0;

} // namespace

bool runWindow(GameWindow& window, WindowPlay& play, const WindowRun& run) {
  DrawList list;
  ShownFrame shown;
  window.tick();
  for (int picture = 1;; ++picture) {
    const WindowRequests requests =
        window.pollEvents([&play](const SDL_Event& event) { play.handle(event); });
    const WindowPlay::Next next = play.advance(window.tick());
    if (next == WindowPlay::Next::Stop) {
      return true;
    }
    const bool ended = next == WindowPlay::Next::Ended;
    const bool last =
        requests.quit || (run.pictures > 0 && picture >= run.pictures) || (ended && run.unattended);
    std::string saveTo;
    if (requests.screenshot) {
      saveTo = "screenshot-" + std::to_string(picture) + ".png";
    }
    if (last && run.screenshotPath) {
      saveTo = *run.screenshotPath;
    }
    const Vec2 size = window.pixelSize();
    bool saved = true;
    if (size.x > 0 && size.y > 0) {
      list.clear();
      play.draw(size, list);
      if (requests.redraw) {
        shown.forget();
      }
      if (shown.differs(list, size) || !saveTo.empty() || last) {
        saved = window.present(list, saveTo);
        shown.show(list, size);
      }
    } else if (!saveTo.empty()) {
      window.log() << "mergewave: no screenshot: the window has no pixels (minimised)\n";
      saved = false;
    }
    if (last) {
      return saved || !run.screenshotPath;
    }
    if (!run.unattended) {
      window.pace(ended ? kEndedPictureSeconds : play.pictureSeconds());
    }
  }
}

} // namespace mw
