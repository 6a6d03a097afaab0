#pragma once

#include "cards/overlay_cards.h"
#include "game_api/match_figures.h"

#include <cstdint>
#include <functional>
#include <string>

namespace mw {

// "Began 5 minutes ago": how long before `now` a match began, both in seconds since 1970.
std::string howLongAgo(std::int64_t began, std::int64_t now);

// The card that offers to go on with a match the game stopped in: its level ("Difficulty:
// Hard", none when empty), where it stood (the wave, the score) and when it began, with a
// button to resume it and one to let it go.
Card resumeOfferCard(const std::string& level, const MatchFigures& figures, std::int64_t began,
                     std::int64_t now, std::function<void()> resume, std::function<void()> decline);

} // namespace mw
