#pragma once

#include "engine/lent_part.h"
#include "game_api/match_figures.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class World;

// One kept match as the menu lists it.
struct ReplayEntry {
  std::string id;
  // When the match began, as the player's calendar and clock show it.
  std::string when;
  MatchFigures figures;
  bool daily = false;
  // False when the game stopped during the match: it plays up to there, with no result.
  bool finished = true;
};

// The front end's keeping of replays, as the game's menu asks for them: every match is kept
// by the front end; the game only lists, asks to watch, share or open one, and starts the
// daily match. Watching, sharing and opening happen outside the game's own frames.
class ReplayShelf : public LentPart {
public:
  // Newest first.
  virtual std::vector<ReplayEntry> replays() = 0;
  virtual void watch(std::string_view id) = 0;
  // To a file or a link, as the platform shares things.
  virtual void share(std::string_view id) = 0;
  // A replay from outside: a file or a link the player gives.
  virtual void openFromOutside() = 0;

  // Days since 1 January 1970 of the player's calendar date.
  virtual std::int32_t today() = 0;
  // The next match to begin is the daily match of `day`.
  virtual void nextMatchIsDaily(std::int32_t day) = 0;
  // The day of the daily match under way, as its scene loads and from then on; nothing for any
  // other match, and nothing where no daily matches are kept.
  virtual std::optional<std::int32_t> dailyMatch() = 0;
  virtual std::optional<std::int32_t> bestDailyScore(std::int32_t day) = 0;
};

// A front end that keeps no replays (the script runner, the simulator): an empty shelf on
// the first day of the calendar, so that a script means the same everywhere.
class NoReplayShelf final : public ReplayShelf {
public:
  std::vector<ReplayEntry> replays() override { return {}; }
  void watch(std::string_view) override {}
  void share(std::string_view) override {}
  void openFromOutside() override {}
  std::int32_t today() override { return 0; }
  void nextMatchIsDaily(std::int32_t) override {}
  std::optional<std::int32_t> dailyMatch() override { return std::nullopt; }
  std::optional<std::int32_t> bestDailyScore(std::int32_t) override { return std::nullopt; }
};

// The shelf the front end lent the world, or an empty one when it keeps no replays.
ReplayShelf& replayShelf(World& world);
// Lends `shelf` to the game (null ends the loan); it must outlive the loan.
void lendReplayShelf(World& world, ReplayShelf* shelf);

} // namespace mw
