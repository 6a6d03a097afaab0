#pragma once

#include "drivers/web/scriptable_services.h"
#include "drivers/web/web_store.h"
#include "engine/audio.h"
#include "engine/link_opener.h"
#include "engine/world.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "script/script_host.h"
#include "session/confirm_purchase_service.h"
#include "session/house_ad_service.h"
#include "session/overlay_cards.h"
#include "session/player_replays.h"
#include "session/player_session.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

namespace mw {

// What the page gives the game: where progress is kept, how sounds are heard and links opened.
struct WebDrivers {
  // Null when the browser keeps nothing for the page.
  KeyValueStorage* storage = nullptr;
  AudioOutput& audio;
  LinkOpener& links;
  std::ostream& warnings;
  // When progress stops being kept, and when it is kept again.
  std::function<void(bool kept)> onProgressKept;
  // What replays need of the game, and how the page shares them.
  const ReplayGame& replayGame;
  ReplaySharing& sharing;
};

// The game in a browser page: the world on the page's services, played by a person (house ads
// and purchase confirmations as cards over the game) until a script takes over, from when on it
// behaves as `mergewave script` does. Backend-neutral: the page's drivers come in as WebDrivers.
class WebPlatform final : public ScriptHost {
public:
  // The drivers must outlive the platform.
  explicit WebPlatform(const WebDrivers& drivers);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  World& world() override { return world_; }
  WebStore& store() { return store_; }
  const WebStore& store() const { return store_; }

  // A person plays from `scene` on, on a world seeded with `seed`. False without such a scene.
  bool startPlaying(std::uint64_t seed, int scene);
  // One animation frame while a person plays: the pointer as the frame's events left it, and
  // the real time since the previous frame. True when the game ran a frame (no card was open).
  bool step(const PointerFrame& pointer, float seconds);
  // From now on a script drives: the page runs no frames of its own, the services answer as
  // the runner's, the pointer router goes, and the world is put where the runner starts.
  void beginScript(std::uint64_t seed);
  bool scripted() const { return scripted_; }
  // Every match a person plays is kept; a script's are not.
  PlayerReplays& replays() { return *replays_; }
  const OverlayCards& cards() const { return cards_; }

  // The frame for a canvas of that pixel size, with any card on top.
  void draw(Vec2 canvasSize, DrawList& out);

  std::vector<std::string> drainAdCalls() override { return ads_.drainCalls(); }
  void completeAdLoads() override;
  std::vector<std::string> drainOpenedLinks() override { return links_.drainOpened(); }
  std::vector<std::string> drainPurchases() override { return purchases_.drainRequested(); }
  bool refuseNextPurchase() override { return purchases_.refuseNext(); }

  // The banner shows in this scene only (the menu), where it covers nothing.
  static constexpr int kBannerScene = 0;

private:
  WebStore store_;
  OverlayCards cards_;
  HouseAdService houseAds_;
  ConfirmPurchaseService confirmPurchases_;
  ScriptableAdService ads_;
  ScriptablePurchaseService purchases_;
  ScriptableLinkOpener links_;
  ScriptableAudioOutput audio_;
  std::unique_ptr<ReplayStorage> replayStorage_;
  std::unique_ptr<PlayerReplays> replays_;
  World world_;
  std::unique_ptr<PlayerSession> player_;
  SceneRenderer scriptRenderer_{SceneRenderer::Drawings::AsSprites};
  bool scripted_ = false;
};

} // namespace mw
