#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

#include <cstdint>

namespace mw {

// The seed of a day's match, the same for every player on every platform: the day counted
// from 1 January 1970, mixed.
std::uint64_t dailySeed(std::int32_t day);
// The twist the day's match is played with, by its index in dailyTwists(): drawn from the day's
// seed by the game's own generator, so the same everywhere.
std::size_t dailyTwistIndex(std::int32_t day);

// The menu's daily match: today's seed and twist for everyone, today's best score on the button
// and the twist under it.
class DailyMatch final : public ComponentOf<DailyMatch> {
public:
  static constexpr std::string_view kTypeName = "DailyMatch";

  void reflect(Reflection& r) override;
  void start() override;

  void Play();

  ComponentRef<Label> bestToday;
  ComponentRef<Label> twistText;
};

} // namespace mw
