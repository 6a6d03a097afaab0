#pragma once

#include "engine/vector_math.h"
#include "render/draw_list.h"

namespace mw {

// What a window or a canvas shows now, and at what size. A frame whose list would draw the
// same picture again is not drawn, so a still menu or a paused match costs next to nothing.
class ShownFrame {
public:
  // Whether `list` at `size` would show something else; before anything is shown, it would.
  bool differs(const DrawList& list, Vec2 size) const;
  // `list` is what shows now, at `size`. The list is taken, and the one shown before is handed
  // back in its place, for the next frame to fill without allocating again.
  void show(DrawList& list, Vec2 size);
  // What showed is gone (the window was uncovered, the canvas lost): the next frame differs.
  void forget() { showing_ = false; }

private:
  DrawList list_;
  Vec2 size_;
  bool showing_ = false;
};

} // namespace mw
