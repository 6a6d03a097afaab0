#pragma once

#include "engine/color.h"

namespace mw::window_palette {

// The colours the session draws over the game with (the cards, the replay viewer, the house
// banner), kept in one place so that they read as one interface.
inline constexpr Color kCard{30, 38, 60, 255};
inline constexpr Color kText{220, 226, 240, 255};
// Titles and what buttons say.
inline constexpr Color kCaption{255, 255, 255, 255};
// The button to press, the one chosen, the banner's edge.
inline constexpr Color kAccent{60, 140, 235, 255};
// Every other button.
inline constexpr Color kButton{84, 94, 118, 255};

} // namespace mw::window_palette
