#pragma once

#include "engine/audio.h"
#include "engine/world.h"
#include "game_api/balance_levers.h"
#include "game_api/replay_game.h"
#include "render/ui_pointer_router.h"
#include "replay/replay.h"
#include "replay/replay_feed.h"
#include "services/links/dummy_link_opener.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mw {

// Why a replay cannot be played by this game, politely, or nothing when it can.
std::optional<std::string> replayRefusal(const Replay& replay, std::uint32_t rulesVersion);

// A replay played on a world of its own: the world is put where the recorded one stood when the
// match began, the match scene loads, and every event goes in where the recording has it, one
// frame at a time. The match is over when the recording is, or when the world leaves the match
// scene, as the recorded one did at the same frame; what it came to is read at that moment.
class ReplayPlayback {
public:
  // The replay must be one this game can play (no refusal). Sounds go to `audio`, which must
  // outlive the playback. The replay is shared, not copied: a viewer plays it again and again.
  ReplayPlayback(std::shared_ptr<const Replay> replay, const ReplayGame& game, AudioOutput& audio);
  ~ReplayPlayback();
  ReplayPlayback(const ReplayPlayback&) = delete;
  ReplayPlayback& operator=(const ReplayPlayback&) = delete;

  // Runs the next recorded frame, with what came before it; false once the match is over.
  bool runFrame();
  void runToEnd();

  bool over() const { return over_; }
  std::uint64_t framesRun() const { return feed_.framesRun(); }
  std::uint64_t frameCount() const { return frameCount_; }
  // True once a script's line did what no player can: assigned a field, wrote the store,
  // reseeded the match, or called an operation that no button of the match calls so.
  bool alteredByScript() const { return feed_.alteredByScript(); }
  // What the match came to at its end, or stands at now.
  MatchFigures figures();
  const Replay& replay() const { return *replay_; }
  World& world() { return world_; }

  // Called with the world just before the match scene goes, for a last look at the match.
  void onMatchEnd(std::function<void(World&)> look) { onMatchEnd_ = std::move(look); }

private:
  class Watch;

  void matchEnded();

  std::shared_ptr<const Replay> replay_;
  const ReplayGame& game_;
  ReplayedServices services_;
  DummyLinkOpener links_;
  // The levers the match was played with, lent to the world, so made before it.
  BalanceLevers levers_;
  World world_;
  UiPointerRouter router_;
  ReplayFeed feed_;
  std::unique_ptr<Watch> watch_;
  std::uint64_t frameCount_ = 0;
  bool over_ = false;
  std::optional<MatchFigures> endFigures_;
  std::function<void(World&)> onMatchEnd_;
};

} // namespace mw
