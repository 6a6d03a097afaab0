#include "app/window_loop.h"

#include <utility>

namespace mw {
namespace {

// A play that has ended only needs to keep its picture up.
constexpr double kEndedPictureSeconds = 1.0 / 30.0;

} // namespace

bool runWindow(GameWindow& window, WindowPlay& play, const WindowRun& run) {
  DrawList list;
  // What the window shows now, and at what size: a picture that would draw the same again is
  // not drawn, so a still menu or a paused match costs next to nothing.
  DrawList shown;
  Vec2 shownSize;
  bool showing = false;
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
      const bool unchanged = showing && size == shownSize && list == shown && !requests.redraw;
      if (!unchanged || !saveTo.empty() || last) {
        saved = window.present(list, saveTo);
        std::swap(list, shown);
        shownSize = size;
        showing = true;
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
