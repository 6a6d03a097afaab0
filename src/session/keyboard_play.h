#pragma once

#include "engine/cursor_keys.h"
#include "session/board_cursor.h"
#include "session/player_session.h"

#include <optional>
#include <vector>

namespace mw {

class World;

// What a person does from the keyboard, given to the game as a finger's taps: the cursor keys
// move the board's cursor and tap its cell, and a button pressed through the page's mirror of
// the interface is a tap at its centre. A tap is a press and release in one pass, at the
// point, in the next frame, so that the game, the router, a card and the replay viewer take
// it as they take a quick tap, and every recording holds it as one. Nothing here reaches a
// script: keys come only from a person's driver.
class KeyboardPlay {
public:
  // Heard before the next pass.
  void key(CursorKey key) { keys_.push_back(key); }
  // A quick tap at a window point in the next pass.
  void tapAt(Vec2 windowPoint) { tap_ = windowPoint; }

  // The pass the game is given, from the driver's: with the tap asked for while the pointer is
  // up, and the pointer left where that tap was until the real one moves or presses (the game
  // never sees it jump back). A real press hides the cursor; a tap asked for while the pointer
  // is down is dropped.
  // `boardShows` says whether the board takes taps now (no card, no replay over it); keys for
  // the cursor are dropped while it does not.
  PointerFrame pass(World& world, const PointerFrame& driver, bool boardShows);

  BoardCursor& cursor() { return cursor_; }

private:
  BoardCursor cursor_;
  std::vector<CursorKey> keys_;
  std::optional<Vec2> tap_;
  // Where the driver's pointer stood when a tap was given, and where the game's was left.
  struct LeftAt {
    Vec2 driver;
    Vec2 game;
  };
  std::optional<LeftAt> leftAt_;
};

} // namespace mw
