#pragma once

#include "engine/vector_math.h"
#include "render/draw_list.h"

#include <string>

namespace mw {

// A line the window shows for a moment over the game, such as where a screenshot went. It is
// the window's own word to the player: drawn over the picture, never saved with it.
class WindowNotice {
public:
  void show(std::string text);
  // Real time passed since the last picture.
  void advance(double realSeconds);
  bool showing() const { return left_ > 0; }
  const std::string& text() const { return text_; }
  // Adds the notice to `out` while it shows.
  void draw(Vec2 windowSize, DrawList& out) const;

  static constexpr double kSeconds = 2;

private:
  std::string text_;
  double left_ = 0;
};

} // namespace mw
