/*
 * Turns the match screen's labels into plain numbers, with a fallback value wherever a label is
 * hidden or its text ends in no number.
 */
#include "simulate/match_screen.h"

#include "simulate/player_view.h"

namespace mw::screen {

std::int32_t wave(PlayerView& view) {
  if (const std::optional<std::int32_t> number = view.readNumber(kRound)) {
    return *number;
  }
  const std::optional<std::string> text = view.read(kRound);
  return text && text->ends_with("EXTRA WAVE") ? kExtraWave : 0;
}

std::int32_t amount(PlayerView& view, const std::string_view label) {
  return view.readNumber(label).value_or(0);
}

} // namespace mw::screen
