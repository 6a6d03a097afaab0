#pragma once

#include "engine/cursor_keys.h"

#include <SDL.h>
#include <optional>

namespace mw {

// The window's keys for the board's cursor: the arrows (held, they repeat), and Enter, the
// keypad's Enter or Space to press (once a press). Nothing for any other event.
std::optional<CursorKey> cursorKeyOf(const SDL_Event& event);

} // namespace mw
