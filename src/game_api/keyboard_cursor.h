#pragma once

#include <string_view>

namespace mw {

// The board's cells, by their tag, and the highlight the keyboard moves among them: an object
// of the match scene of its own, made after every object scripts know and shown only while a
// person plays the board from the keyboard.
inline constexpr std::string_view kBoardCellTag = "TowerCell";
inline constexpr std::string_view kKeyboardCursorName = "Keyboard Cursor";

} // namespace mw
