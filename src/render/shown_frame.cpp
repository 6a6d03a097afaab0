/*
 * Remembers the list and size last shown, to tell when a new frame differs.
 */
#include "render/shown_frame.h"

#include <utility>

namespace mw {

bool ShownFrame::differs(const DrawList& list, const Vec2 size) const {
  return !(showing_ && size == size_ && list == list_);
}

void ShownFrame::show(DrawList& list, const Vec2 size) {
  std::swap(list, list_);
  size_ = size;
  showing_ = true;
}

} // namespace mw
