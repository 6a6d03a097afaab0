#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/feedback/achievement_banner.h"
#include "game/match/game_controller.h"

#include <cstdint>

namespace mw {

class World;

// What a match adds to the player's records and achievements. It watches the match after each
// frame and keeps what it saw in memory, announcing each achievement the moment it is earned;
// when the match ends (game over, or the player leaves it) everything goes to the store at once,
// in the transaction of that end. A match the game stops in without its end adds nothing, and
// one gone on with after a kill sees its frames played again, so it counts once.
class MatchRecords final : public ComponentOf<MatchRecords> {
public:
  static constexpr std::string_view kTypeName = "MatchRecords";
  // The tag of the object that carries it, by which the match's end finds it.
  static constexpr std::string_view kTag = "MatchRecords";

  void reflect(Reflection& r) override;
  void start() override;
  void lateUpdate() override;

  // Writes the match's records and achievements, in a transaction of its own that joins the
  // caller's; the first call of a match only.
  void matchEnded();

  ComponentRef<GameController> controller;
  ComponentRef<AchievementBanner> banner;

private:
  void look(const GameController& c);
  void earn(Achievement achievement, bool earned);
  void keepDailyMatch(PersistentStore& store);

  std::int32_t level_ = 0;
  // What the store held as the match began, which the thresholds over every match add to.
  std::uint32_t earnedBefore_ = 0;
  std::int32_t mergesBefore_ = 0;
  std::int32_t stoppedBefore_ = 0;
  // Earned in this match.
  std::uint32_t earned_ = 0;
  std::int32_t hitPoints_ = 0;
  bool lostHitPoint_ = false;
  std::int32_t wave_ = 0;
  std::int32_t highestTier_ = 0;
  float extraWaveSeconds_ = 0;
  bool ended_ = false;
};

// The match in `world` ends: its records are written, once, inside the caller's transaction
// (game over's, or leaving's); nothing where the match has no records.
void recordMatchEnd(World& world);

} // namespace mw
