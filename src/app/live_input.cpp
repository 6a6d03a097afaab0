/*
 * Passes events on as they come, gathering the pointer's state in seen_ until step() hands it
 * over.
 */
#include "app/live_input.h"

#include "drivers/sdl/sdl_cursor_keys.h"
#include "frontend/front_end.h"

namespace mw {

void LiveInput::handle(const SDL_Event& event) {
  if (const std::optional<CursorKey> key = cursorKeyOf(event)) {
    frontEnd_.key(*key);
  }
  // A cursor key's event goes here too.
  pointer_.handle(event, seen_, frontEnd_.world().screen());
}

bool LiveInput::step(const float realSeconds) {
  seen_.beginFrame();
  return frontEnd_.step(PointerFrame::of(seen_), realSeconds);
}

} // namespace mw
