/*
 * Sorts one SDL event at a time and keeps no state, so the answer depends on that event alone.
 */
#include "drivers/sdl/sdl_cursor_keys.h"

namespace mw {

std::optional<CursorKey> cursorKeyOf(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) {
    return std::nullopt;
  }
  // Alt+Enter is the window's own (fullscreen).
  if ((event.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0) {
    return std::nullopt;
  }
  // Shift, Caps Lock and Num Lock are not in the mask, so keys pressed with them still count.
  switch (event.key.keysym.sym) {
  case SDLK_LEFT:
    return CursorKey::Left;
  case SDLK_RIGHT:
    return CursorKey::Right;
  case SDLK_UP:
    return CursorKey::Up;
  case SDLK_DOWN:
    return CursorKey::Down;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
  case SDLK_SPACE:
    return event.key.repeat == 0 ? std::optional(CursorKey::Press) : std::nullopt;
  default:
    return std::nullopt;
  }
}

} // namespace mw
