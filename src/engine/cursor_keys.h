#pragma once

namespace mw {

// The keys that play the board without a pointer: the arrows move a cursor from cell to cell,
// Press (Enter, Space) taps the cell it is on. Drivers turn their key events into these; what
// a key does is the front end's business, and a script never sends one.
enum class CursorKey { Left, Right, Up, Down, Press };

} // namespace mw
