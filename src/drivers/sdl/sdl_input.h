#pragma once

#include "drivers/sdl/window_metrics.h"
#include "engine/input.h"
#include "engine/screen.h"

#include <SDL.h>
#include <functional>
#include <utility>
#include <vector>

namespace mw {

// Turns SDL events into the engine's primary pointer: the left mouse button, or the first
// finger on a touch screen. Positions go out in window pixels from the top-left corner, y down.
// A second finger makes it a pinch: the pointer is cancelled (no tap, no drag) and every change
// of a quarter in the fingers' distance is a zoom step, until all fingers lift; the mouse wheel
// steps the zoom too. Losing focus or being minimised asks for a pause; Escape and the back key
// are a back request, which the game decides about.
class SdlPointerInput {
public:
  // Asked for the window's current size when it changes.
  using MetricsSource = std::function<WindowMetrics()>;

  explicit SdlPointerInput(MetricsSource metrics);

  // Reads the window's size into `screen`; for the start, before any size event.
  void refreshScreen(Screen& screen);
  // Queues what `event` means for the pointer; a size change also resizes `screen`.
  void handle(const SDL_Event& event, Input& input, Screen& screen);

private:
  enum class Holder { None, Mouse, Finger, Pinch };

  void fingerDown(const SDL_TouchFingerEvent& finger, Input& input);
  void fingerMoved(const SDL_TouchFingerEvent& finger, Input& input);
  void fingerUp(const SDL_TouchFingerEvent& finger, Input& input);
  float pinchDistance() const;

  Vec2 fromWindowPoint(int x, int y) const;
  Vec2 fromTouch(float x, float y) const;
  void release(Input& input);

  MetricsSource source_;
  WindowMetrics metrics_;
  Holder holder_ = Holder::None;
  SDL_TouchID touch_ = 0;
  SDL_FingerID finger_ = 0;
  // Fingers down on the pointer's touch device, in window pixels.
  std::vector<std::pair<SDL_FingerID, Vec2>> fingers_;
  float pinchStart_ = 0;
  float wheel_ = 0;
};

} // namespace mw
