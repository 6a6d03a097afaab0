/*
 * Plays a recorded match in a world of its own, one frame per runFrame(), with services and levers
 * taken from the recording. It ends when the match loads another scene, which Watch passes to
 * matchEnded(), or when the feed runs out of frames. Either sets over_, after which runFrame()
 * does nothing.
 */
#include "replay/replay_playback.h"

#include "engine/world_observer.h"

namespace mw {

// Notices the match leaving its scene at the end of the frame that left it.
class ReplayPlayback::Watch final : public WorldObserver {
public:
  explicit Watch(ReplayPlayback& playback) : playback_(playback) {}
  void beforeFrame(World&) override {}
  void afterFrame(World&) override {}
  void beforeSceneLoad(World&, int) override { playback_.matchEnded(); }

private:
  ReplayPlayback& playback_;
};

std::optional<std::string> replayRefusal(const Replay& replay, const std::uint32_t rulesVersion) {
  const std::uint32_t recorded = replay.start.rulesVersion;
  if (recorded == rulesVersion) {
    return std::nullopt;
  }
  const std::string which = recorded < rulesVersion ? "an older" : "a newer";
  return "This replay was recorded with " + which + " version of the game's rules (" +
         std::to_string(recorded) + "; this game plays version " + std::to_string(rulesVersion) +
         "), so it would not show the same match. Sorry!";
}

ReplayPlayback::ReplayPlayback(std::shared_ptr<const Replay> replay, const ReplayGame& game,
                               AudioOutput& audio)
    : replay_(std::move(replay)), game_(game), services_(*replay_), levers_(replay_->start.levers),
      world_(PlatformServices{services_.store, services_.ads, links_, audio, services_.purchases}),
      feed_(*replay_, world_, services_), watch_(std::make_unique<Watch>(*this)),
      frameCount_(replay_->frameCount()) {
  lendBalanceLevers(world_, &levers_);
  if (game_.registerAssets) {
    game_.registerAssets(world_.resources());
  }
  world_.setSceneCatalog(game_.scenes);
  // A match that cannot be started is over at once, so runFrame() returns false from the first
  // call.
  if (!startAsRecorded(world_, replay_->start, router_)) {
    over_ = true;
    return;
  }
  // Set only after the start, so a scene loaded while starting is not taken for the match's end.
  world_.setObserver(watch_.get());
}

ReplayPlayback::~ReplayPlayback() {
  world_.setObserver(nullptr);
  world_.setPointerRouter({});
}

void ReplayPlayback::matchEnded() {
  if (over_) {
    return;
  }
  feed_.stop();
  // Stored before the callback and kept, so figures() still gives the match's end once another
  // scene has replaced it.
  endFigures_ = game_.figures(world_);
  if (onMatchEnd_) {
    onMatchEnd_(world_);
  }
  over_ = true;
}

bool ReplayPlayback::runFrame() {
  if (over_) {
    return false;
  }
  // Running out leaves endFigures_ empty and does not call onMatchEnd_; figures() then reads the
  // world as it stands.
  if (!feed_.runFrame()) {
    // A match the game stopped in ends with its recording.
    over_ = true;
    return false;
  }
  return true;
}

void ReplayPlayback::runToEnd() {
  while (runFrame()) {
  }
}

MatchFigures ReplayPlayback::figures() {
  return endFigures_ ? *endFigures_ : game_.figures(world_);
}

} // namespace mw
