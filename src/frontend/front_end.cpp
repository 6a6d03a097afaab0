#include "frontend/front_end.h"

#include "script/script_line_session.h"
#include "session/session_recorder.h"

namespace mw {
namespace {

// Long enough for every load under way to finish.
constexpr double kAllLoadsDone = 1e9;

} // namespace

PersistentStore& FrontEnd::gameStore(const FrontEndDrivers& drivers,
                                     std::optional<StoreReadRecorder>& reads) {
  if (drivers.sessionRecorder == nullptr) {
    return drivers.store;
  }
  reads.emplace(drivers.store, *drivers.sessionRecorder);
  return *reads;
}

FrontEnd::FrontEnd(const ReplayGame& game, const FrontEndDrivers& drivers)
    : sessionRecorder_(drivers.sessionRecorder), houseAds_(cards_), confirmPurchases_(cards_),
      ads_(houseAds_), purchases_(confirmPurchases_), links_(drivers.links), audio_(drivers.audio),
      replays_(std::make_unique<PlayerReplays>(game, ReplayFrontEnd{drivers.replayStorage,
                                                                    drivers.sharing, cards_,
                                                                    drivers.audio, drivers.clock})),
      world_(replays_->services().wrap(
          PlatformServices{gameStore(drivers, storeReads_), ads_, links_, audio_, purchases_})),
      keeper_(drivers.store, cards_) {
  if (game.registerAssets) {
    game.registerAssets(world_.resources());
  }
  world_.setSceneCatalog(game.scenes);
}

FrontEnd::~FrontEnd() {
  // The session's router hook points into the session; the match under way is kept, and the
  // recorder lets go of the world before the world goes.
  player_.reset();
  replays_->detach();
}

bool FrontEnd::startPlaying(const std::uint64_t seed, const int scene, const int bannerScene) {
  if (scripted_) {
    return false;
  }
  PlayerSessionParts parts{world_, cards_};
  parts.houseAds = &houseAds_;
  parts.purchases = &confirmPurchases_;
  parts.recorder = sessionRecorder_;
  player_ = std::make_unique<PlayerSession>(parts);
  player_->setBannerScene(bannerScene);
  replays_->attach(world_);
  return player_->start(seed, scene);
}

bool FrontEnd::step(const PointerFrame& pointer, const float seconds) {
  if (player_ == nullptr || scripted_) {
    return false;
  }
  keeper_.advance(seconds);
  return replays_->step(*player_, pointer, seconds);
}

void FrontEnd::beginScript(const std::uint64_t seed, const ScriptMatches matches,
                           const ScriptSound sound) {
  scripted_ = true;
  keepsScriptMatches_ = matches == ScriptMatches::Kept;
  replays_->detach();
  // A script's matches are recorded, but the game's menu lists no replays, as the runner's.
  if (keepsScriptMatches_) {
    replays_->recorder().attach(world_);
  }
  player_.reset();
  ads_.beginScript();
  purchases_.beginScript();
  links_.beginScript();
  if (sound == ScriptSound::Silent) {
    audio_.beginScript();
  }
  prepareScriptStart(world_, seed);
}

void FrontEnd::scriptLineRan(const std::string_view line) {
  if (keepsScriptMatches_) {
    replays_->recorder().scriptLine(line);
  }
}

void FrontEnd::completeAdLoads() {
  if (scripted_) {
    ads_.completeScriptLoads();
  } else {
    houseAds_.advance(kAllLoadsDone);
  }
}

void FrontEnd::draw(const Vec2 canvasSize, DrawList& out) {
  if (player_ != nullptr) {
    replays_->draw(*player_, canvasSize, out);
  } else {
    scriptRenderer_.build(world_, canvasSize, out);
  }
}

} // namespace mw
