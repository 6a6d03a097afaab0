#pragma once

#include "engine/persistent_store.h"
#include "game_api/match_payments.h"
#include "replay/replay_library.h"

#include <cstdint>
#include <optional>
#include <string_view>

// What the store keeps of matches the game stopped in, apart from the game's own progress and
// settings: which match last paid its gems, and which one the player chose not to go on with.
// Each holds a match's mark (`matchMark`); a key never written reads 0, which no mark is.
namespace mw::resume_key {

// Integer: the mark of the last match that paid its gems, written in the same transaction.
inline constexpr std::string_view kPaidMatch = "Resume.PaidMatch";
// Integer: the mark of the last unfinished match the player declined to go on with.
inline constexpr std::string_view kDeclinedMatch = "Resume.DeclinedMatch";

} // namespace mw::resume_key

namespace mw {

// A match told apart from every other a library keeps: its replay's id (the moment it began
// and a sequence) with where its random generator began, never 0.
std::int32_t matchMark(std::string_view id, const ReplayStart& start);

// Notes which match pays its gems: the one the library records.
class PaidMatches final : public MatchPayments {
public:
  // The library must outlive this.
  explicit PaidMatches(ReplayLibrary& library) : library_(library) {}
  void paying(PersistentStore& store) override;

private:
  ReplayLibrary& library_;
};

// The newest replay, when it is a match the game stopped in that the game can go on with: the
// rules it was played by are this game's, it never paid its gems (game over, or leaving the
// extra wave), and the player did not decline it.
std::optional<ReplayLibrary::Unfinished>
resumableMatch(ReplayLibrary& library, PersistentStore& store, std::uint32_t rulesVersion);

// The player chose not to go on with it: it is never offered again.
void declineMatch(const ReplayLibrary::Unfinished& match, PersistentStore& store);

} // namespace mw
