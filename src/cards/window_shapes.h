#pragma once

#include "render/canvas_layout.h"
#include "render/draw_list.h"

namespace mw {

// What the front ends draw over the game in window pixels: cards, the replay viewer.
void addRoundedRect(const WindowRect& rect, float radius, Color color, DrawList& out);
void addRect(const WindowRect& rect, Color color, DrawList& out);

} // namespace mw
