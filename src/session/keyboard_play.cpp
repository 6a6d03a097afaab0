/*
 * Folds queued keys and a requested tap into the driver's pointer frame. Keys run first, since a
 * press of the cursor may ask for the tap that the same pass then gives or drops.
 */
#include "session/keyboard_play.h"

#include <utility>

namespace mw {

PointerFrame KeyboardPlay::pass(World& world, const PointerFrame& driver, const bool boardShows) {
  if (driver.pressed) {
    cursor_.hide();
  }
  for (const CursorKey key : keys_) {
    if (!boardShows) {
      break;
    }
    if (key != CursorKey::Press) {
      cursor_.move(world, key);
    } else if (const std::optional<Vec2> at = cursor_.press(world); at && !tap_) {
      // One frame carries one press, so a tap already waiting, from tapAt or an earlier key, wins.
      tap_ = at;
    }
  }
  keys_.clear();

  PointerFrame given = driver;
  const std::optional<Vec2> tap = std::exchange(tap_, std::nullopt);
  // A finger on the screen has the pointer: a tap asked for meanwhile is dropped.
  if (tap && !driver.pressed && !driver.held) {
    given.pressed = true;
    given.pressPosition = *tap;
    given.position = *tap;
    leftAt_ = LeftAt{driver.position, *tap};
    return given;
  }
  if (leftAt_ && !driver.pressed && !driver.held && driver.position == leftAt_->driver) {
    given.position = leftAt_->game;
  } else {
    leftAt_.reset();
  }
  return given;
}

} // namespace mw
