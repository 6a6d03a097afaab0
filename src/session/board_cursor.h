#pragma once

#include "engine/cursor_keys.h"
#include "engine/object_ref.h"
#include "engine/vector_math.h"

#include <optional>
#include <vector>

namespace mw {

class GameObject;
class World;

// The keyboard's cursor on the board: the match scene's own highlight object, moved from cell
// to cell by the arrow keys. It keeps to the cells a finger could tap now: in the window and
// clear of the interface. It never moves the camera; a cell out of view is reached by zooming
// or dragging as a finger would. Outside the match there is nothing to move.
class BoardCursor {
public:
  // Shows the cursor, on the cell it was on when that is still in reach, else on the cell
  // nearest the middle of the window; once it shows, the arrows take it to the nearest cell in
  // reach that way, if there is one.
  void move(World& world, CursorKey direction);
  // Where a tap on the cursor's cell goes, in window pixels: its centre, while the cursor shows
  // on a cell in reach. A hidden cursor is shown instead, and nothing is tapped.
  std::optional<Vec2> press(World& world);
  void hide();
  // The cell it shows on, or null while hidden.
  const GameObject* cell(World& world);

  struct CellInReach;

private:
  GameObject* highlight(World& world);
  bool showing(World& world);
  void showOn(World& world, const GameObject& cell);
  const CellInReach* shownIn(World& world, const std::vector<CellInReach>& cells);

  ObjectRef highlight_;
  ObjectRef cell_;
};

} // namespace mw
