#pragma once

#include "engine/world_observer.h"
#include "game_api/replay_game.h"
#include "replay/replay_writer.h"
#include "services/service_answers.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mw {

class GameObject;

// Where finished and unfinished recordings are kept (the replay library).
class ReplayDestination {
public:
  virtual ~ReplayDestination() = default;
  // A sink for the replay of a match that begins now.
  virtual std::unique_ptr<ReplaySink> newReplay(const ReplayStart& start) = 0;
  // The replay last begun is complete.
  virtual void replayFinished() = 0;
};

// Records every match a world plays, from the moment the match scene loads to the moment
// another scene (or the match again) replaces it, or the recorder is told the game stops.
// It watches the world's frames: what the frame was given (pointer, zoom, pause, the screen,
// whether the pointer is over the interface) before the frame, the frame itself after. What
// a driver does to the world directly between frames it must tell: a script's lines, a
// simulated player's taps and clicks. The recorded services (RecordedServices) tell it, as their
// ServiceAnswers, what the store, the ads and the purchases answered.
class MatchRecorder final : public WorldObserver, public ServiceAnswers {
public:
  // `now` gives seconds since 1970 (UTC). Both references must outlive the recorder.
  MatchRecorder(const ReplayGame& game, ReplayDestination& destination,
                std::function<std::int64_t()> now);
  ~MatchRecorder() override;
  MatchRecorder(const MatchRecorder&) = delete;
  MatchRecorder& operator=(const MatchRecorder&) = delete;

  // Watches `world` from now on, or stops watching it.
  void attach(World& world);
  void detach();
  bool recording() const { return writer_ != nullptr; }

  void nextMatchIsDaily(std::int32_t day) { nextDaily_ = day; }
  // The day of the daily match recorded now (or caught up with), from the moment it begins.
  std::optional<std::int32_t> dailyMatch() const { return matchDaily_; }

  // Direct acts between frames.
  void scriptLine(std::string_view line);
  void tapped(const GameObject& object, bool overUi);
  void clicked(const GameObject& object);

  void storeRead(std::string_view key, std::int32_t value) override;
  void storeRead(std::string_view key, float value) override;
  void storeWritten(std::string_view key) override;
  void adLoadedAnswer(bool loaded) override;
  void adsInitialised(bool immediate) override;
  void purchaseAnswered(bool granted, bool immediate) override;

  // The game is stopping: the match under way ends where it stands.
  void finishMatch();
  // Writes out what the replay holds so far, as after every frame.
  void flush();

  // The match of `recorded`, whose first `blocks` blocks `sink` holds, goes on in the world
  // watched: `catchUp` brings the world to where the recording ends, unwatched (only what it
  // reads of the store is noted, as the recording noted it), and from then on the match records
  // on into the same replay. Without a sink the match goes on unrecorded. Either way it plays
  // with the levers it was recorded with, lent to the world until the next scene loads (a
  // restart too: the player's choice of level may have changed since), whatever the world
  // would otherwise play.
  void continueMatch(const Replay& recorded, std::size_t blocks, std::unique_ptr<ReplaySink> sink,
                     const std::function<void()>& catchUp);

  void beforeFrame(World& world) override;
  void afterFrame(World& world) override;
  void beforeSceneLoad(World& world, int index) override;

private:
  void begin(World& world);
  void end(World& world);
  void endResumedLevers();
  // Writes what changed in the world's screen and pointer since the last event.
  void catchUp(const World& world);
  void event(const ReplayEvent& event);
  bool firstTouch(std::string_view key);
  // The object's place in the world's creation order, which a replay's world shares.
  std::optional<std::uint32_t> placeOf(const GameObject& object) const;

  const ReplayGame& game_;
  ReplayDestination& destination_;
  std::function<std::int64_t()> now_;
  World* world_ = nullptr;
  std::unique_ptr<ReplaySink> sink_;
  std::unique_ptr<ReplayWriter> writer_;
  std::optional<std::int32_t> nextDaily_;
  std::optional<std::int32_t> matchDaily_;
  // The levers of a match gone on with, while they are lent.
  std::unique_ptr<BalanceLevers> resumedLevers_;
  std::set<std::string, std::less<>> touched_;
  Screen screen_;
  bool overUi_ = false;
  bool inFrame_ = false;
  // The match began at the end of the frame still running: that frame was not the match's.
  bool begunInFrame_ = false;
  bool catchingUp_ = false;
};

} // namespace mw
