#pragma once

#include "engine/audio.h"
#include "game_api/replay_game.h"
#include "game_api/replay_shelf.h"
#include "render/draw_list.h"
#include "replay/match_recorder.h"
#include "replay/replay_library.h"
#include "replay/resumable_match.h"
#include "services/recorded_services.h"
#include "session/player_session.h"
#include "session/replay_viewer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class OverlayCards;

// How a platform hands a replay on and brings one in.
class ReplaySharing {
public:
  virtual ~ReplaySharing() = default;
  // Hands the replay on (a file, a link); what to tell the player, or nothing when the
  // platform tells them itself.
  virtual std::string share(std::span<const std::uint8_t> replay, std::string_view name) = 0;
  // The player asked to open a replay from outside: `open` takes one that is to hand now (the
  // clipboard), `tell` what to say otherwise. A platform that asks for a file itself may call
  // neither and bring the file in later through PlayerReplays::open.
  virtual void askForReplay(const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
                            const std::function<void(std::string)>& tell) = 0;
};

// The clock a front end keeps replays by.
struct ReplayClock {
  // Seconds since 1970, UTC.
  std::function<std::int64_t()> now;
  // How far the player's clock is east of UTC at that moment, in seconds.
  std::function<std::int32_t(std::int64_t)> utcOffset;
};

struct ReplayFrontEnd {
  ReplayStorage& storage;
  ReplaySharing& sharing;
  OverlayCards& cards;
  // What the viewer's match sounds through.
  AudioOutput& audio;
  ReplayClock clock;
};

// A player's replays in a front end: every match of the world it is attached to is recorded
// into the library; the menu's shelf lists, watches, shares and opens them, and starts the
// daily match; while a replay shows, the front end's passes go to the viewer instead of the
// player's session. The world must be made on `services().wrap(...)`.
class PlayerReplays final : public ReplayShelf {
public:
  // Everything must outlive this.
  PlayerReplays(const ReplayGame& game, const ReplayFrontEnd& frontEnd);
  ~PlayerReplays() override;
  PlayerReplays(const PlayerReplays&) = delete;
  PlayerReplays& operator=(const PlayerReplays&) = delete;

  RecordedServices& services() { return services_; }
  MatchRecorder& recorder() { return recorder_; }
  ReplayLibrary& library() { return library_; }
  // What notes in the store which match paid its gems; lent to the world with the shelf.
  PaidMatches& payments() { return payments_; }
  const ReplayClock& clock() const { return frontEnd_.clock; }
  const ReplayGame& game() const { return game_; }
  void attach(World& world);
  // The match under way ends where it stands, kept; nothing is recorded from then on.
  void detach();

  // One pass of the front end, to the viewer while a replay shows, else to the session. True
  // when a frame of either ran.
  bool step(PlayerSession& session, const PointerFrame& pointer, float seconds);
  void draw(PlayerSession& session, Vec2 windowSize, DrawList& out);
  bool watching() const { return viewer_ != nullptr; }
  ReplayViewer* viewer() { return viewer_.get(); }

  // A replay from outside (a file's bytes, or a text with a link): watched, or a card says
  // politely why not.
  void open(std::span<const std::uint8_t> given, std::string_view from);

  std::vector<ReplayEntry> replays() override;
  void watch(std::string_view id) override;
  void share(std::string_view id) override;
  void openFromOutside() override;
  std::int32_t today() override;
  void nextMatchIsDaily(std::int32_t day) override { recorder_.nextMatchIsDaily(day); }
  std::optional<std::int32_t> dailyMatch() override { return recorder_.dailyMatch(); }
  std::optional<std::int32_t> bestDailyScore(std::int32_t day) override;

private:
  void tell(std::string title, std::string text);
  void startViewer(Replay replay, std::string title);
  std::string when(std::int64_t unixSeconds) const;

  const ReplayGame& game_;
  ReplayFrontEnd frontEnd_;
  ReplayLibrary library_;
  MatchRecorder recorder_;
  RecordedServices services_;
  PaidMatches payments_{library_};
  World* world_ = nullptr;
  std::unique_ptr<ReplayViewer> viewer_;
};

} // namespace mw
