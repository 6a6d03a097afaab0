#pragma once

#include "drivers/sdl/sdl_input.h"
#include "engine/input.h"

#include <SDL.h>

namespace mw {

class FrontEnd;

// A person's input at the window, handed to the front end a pass at a time: the pointer, the
// zoom and the pause requests as SdlPointerInput reads them, and the keys that play the board
// (the arrows and Enter move and press the board's cursor).
class LiveInput {
public:
  // Both must outlive this.
  LiveInput(FrontEnd& frontEnd, SdlPointerInput& pointer)
      : frontEnd_(frontEnd), pointer_(pointer) {}

  void handle(const SDL_Event& event);
  // One pass: what the events since the last left, and the real time since then. True when the
  // game or a replay ran a frame.
  bool step(float realSeconds);

private:
  FrontEnd& frontEnd_;
  SdlPointerInput& pointer_;
  // The pointer as the window's events leave it; the front end decides who hears of it.
  Input seen_;
};

} // namespace mw
