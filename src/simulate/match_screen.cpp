/*
 * Turns the text of the match's labels and buttons into numbers for the strategies, with a
 * fallback wherever the text is hidden or holds none.
 */
#include "simulate/match_screen.h"

#include "engine/number_format.h"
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

std::int32_t price(PlayerView& view, const std::string_view button, const std::int32_t otherwise) {
  const std::optional<std::string> caption = view.read(std::string(button) + " Text");
  const std::size_t line = caption ? caption->find('\n') : std::string::npos;
  if (line == std::string::npos) {
    return otherwise;
  }
  // For "Tower\n170 gold" the rest is "170 gold", cut at the space to "170"; without a space the
  // whole rest must parse.
  const std::string_view rest = std::string_view(*caption).substr(line + 1);
  std::int32_t number = 0;
  return parseInt32(rest.substr(0, rest.find(' ')), number) ? number : otherwise;
}

} // namespace mw::screen
