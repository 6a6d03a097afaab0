/*
 * Wires one world to services that can switch from a person to a script, and sends each frame to
 * whichever side is in charge. startPlaying builds the session in player_; beginScript drops it
 * and sets scripted_, which nothing here clears, so from then on startPlaying and step return
 * false.
 */
#include "drivers/web/web_platform.h"

#include "drivers/web/web_replay_storage.h"
#include "script/script_line_session.h"
#include "session/system_replay_clock.h"

namespace mw {
namespace {

// Long enough for every load under way to finish.
constexpr double kAllLoadsDone = 1e9;

std::unique_ptr<ReplayStorage> replayStorageOn(KeyValueStorage* const storage) {
  if (storage == nullptr) {
    return std::make_unique<MemoryReplayStorage>();
  }
  return std::make_unique<WebReplayStorage>(*storage);
}

} // namespace

// Several members are built from earlier ones: the ad and purchase services from cards_, the
// scriptable services from the player's, and world_ from the services that replays_ wraps. Members
// are built in the order the class declares them, so that order must hold.
WebPlatform::WebPlatform(const WebDrivers& drivers)
    : store_(drivers.storage, drivers.warnings, drivers.onProgressKept), houseAds_(cards_),
      confirmPurchases_(cards_), ads_(houseAds_), purchases_(confirmPurchases_),
      links_(drivers.links), audio_(drivers.audio),
      replayStorage_(replayStorageOn(drivers.storage)),
      replays_(std::make_unique<PlayerReplays>(
          drivers.replayGame, ReplayFrontEnd{*replayStorage_, drivers.sharing, cards_,
                                             drivers.audio, systemReplayClock()})),
      world_(
          replays_->services().wrap(PlatformServices{store_, ads_, links_, audio_, purchases_})) {}

WebPlatform::~WebPlatform() {
  // The session's router hook points into the session.
  player_.reset();
  replays_->detach();
}

bool WebPlatform::startPlaying(const std::uint64_t seed, const int scene) {
  if (scripted_) {
    return false;
  }
  PlayerSessionParts parts{world_, cards_};
  parts.houseAds = &houseAds_;
  parts.purchases = &confirmPurchases_;
  player_ = std::make_unique<PlayerSession>(parts);
  player_->setBannerScene(kBannerScene);
  replays_->attach(world_);
  return player_->start(seed, scene);
}

bool WebPlatform::step(const PointerFrame& pointer, const float seconds) {
  return player_ != nullptr && !scripted_ && replays_->step(*player_, pointer, seconds);
}

void WebPlatform::beginScript(const std::uint64_t seed) {
  scripted_ = true;
  replays_->detach();
  player_.reset();
  // The services switch before prepareScriptStart, so whatever the start asks of them already goes
  // to the script's side.
  ads_.beginScript();
  purchases_.beginScript();
  links_.beginScript();
  audio_.beginScript();
  prepareScriptStart(world_, seed);
}

void WebPlatform::completeAdLoads() {
  if (scripted_) {
    ads_.completeScriptLoads();
  } else {
    houseAds_.advance(kAllLoadsDone);
  }
}

void WebPlatform::draw(const Vec2 canvasSize, DrawList& out) {
  // Before startPlaying and after beginScript there is no session, and the script's renderer draws
  // the world.
  if (player_ != nullptr) {
    replays_->draw(*player_, canvasSize, out);
  } else {
    scriptRenderer_.build(world_, canvasSize, out);
  }
}

} // namespace mw
