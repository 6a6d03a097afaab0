#pragma once

#include "engine/object_ref.h"
#include "render/canvas_layout.h"

namespace mw {

class Button;
class GameObject;
class World;

// Decides, each frame before taps reach the board, whether the pointer is over the interface,
// and turns a press and release on the same button into a click. What takes the pointer is
// any active canvas element with a Button, or with an Image that blocks the pointer; a Label
// alone lets it through. The topmost such element (the last in hierarchy order) wins, and a
// press on it counts for the nearest Button at or above it, so a button's icon and caption
// click the button. A cancelled pointer clicks nothing. A button that clicks on a press going
// through takes no pointer: it clicks when pressed, unless something that takes the pointer
// lies over it.
class UiPointerRouter {
public:
  // Runs the router in every frame of `world` from now on; it must outlive those frames.
  void install(World& world);
  void route(World& world);

  // The button that lifting the pointer at `windowPoint` would click in the coming frame, or
  // null.
  Button* wouldClick(const World& world, Vec2 windowPoint);
  // The button a press at `windowPoint` would be for, or null.
  Button* buttonAt(const World& world, Vec2 windowPoint);

  // On a layout of this frame: the element that takes the pointer at `windowPoint`, as route()
  // decides it, or null where the pointer reaches the board.
  static const LaidOutElement* targetAt(const CanvasLayout& layout, Vec2 windowPoint);
  // Whether a quick tap at `windowPoint` clicks the button on `button`: it is the button the
  // tap is for, or one that clicks on a press going through with nothing over it there.
  static bool tapClicks(const CanvasLayout& layout, const GameObject& button, Vec2 windowPoint);

private:
  const LaidOutElement* topmostAt(Vec2 windowPoint) const;
  void clickPressThroughButtons(Vec2 windowPoint);

  CanvasLayout layout_;
  // The button under the pointer when it went down; it clicks if the pointer comes up on it.
  ObjectRef pressed_;
};

} // namespace mw
