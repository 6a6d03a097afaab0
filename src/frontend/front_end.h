#pragma once

#include "cards/overlay_cards.h"
#include "engine/audio.h"
#include "engine/link_opener.h"
#include "engine/persistent_store.h"
#include "engine/world.h"
#include "frontend/progress_keeper.h"
#include "game_api/replay_game.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "replay/replay_storage.h"
#include "script/script_host.h"
#include "services/ads/house_ad_service.h"
#include "services/ads/scriptable_ad_service.h"
#include "services/audio/scriptable_audio_output.h"
#include "services/links/scriptable_link_opener.h"
#include "services/purchases/confirm_purchase_service.h"
#include "services/purchases/scriptable_purchase_service.h"
#include "services/store/store_read_recorder.h"
#include "session/player_replays.h"
#include "session/player_session.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace mw {

class SessionRecorder;

// What a platform's drivers give the game: where progress is kept, how sounds are heard and
// links opened, where matches are kept as replays and how replays are shared.
struct FrontEndDrivers {
  PersistentStore& store;
  AudioOutput& audio;
  LinkOpener& links;
  ReplayStorage& replayStorage;
  ReplaySharing& sharing;
  ReplayClock clock;
  // Optional: the session written as a script for the runner, with the stored values it
  // started from.
  SessionRecorder* sessionRecorder = nullptr;
};

// The one place that puts the game together around a world, for every way of playing: the
// world on the drivers' services, every match kept as a replay, house ads and purchase
// confirmations as cards over the game, the progress keeper, and a person's session. A person
// plays until a script takes over (at once in the window that plays a script, on request in the
// page); from then on the services answer exactly as the headless runner's do, so a script
// prints the same everywhere. Adding a service or a card changes this file.
class FrontEnd final : public ScriptHost {
public:
  // Everything given must outlive the front end.
  FrontEnd(const ReplayGame& game, const FrontEndDrivers& drivers);
  ~FrontEnd() override;
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  World& world() override { return world_; }
  PlayerReplays& replays() { return *replays_; }
  OverlayCards& cards() { return cards_; }
  const OverlayCards& cards() const { return cards_; }

  // A person plays from `scene` on, on a world seeded with `seed`; the banner shows in
  // `bannerScene` only. False without such a scene, or once a script drives.
  bool startPlaying(std::uint64_t seed, int scene, int bannerScene);
  // One pass of the platform's loop while a person plays: the pointer as the pass's events left
  // it, and the real time since the previous pass. True when the game or a replay ran a frame.
  bool step(const PointerFrame& pointer, float seconds);

  // Whether a script's matches are kept as replays, as a person's are.
  enum class ScriptMatches { Kept, NotKept };
  // Whether a script is heard, as in the window that plays one, or silent, as in the page.
  enum class ScriptSound { Heard, Silent };
  // From now on a script drives: the platform runs no frames of its own, the services answer as
  // the runner's, the person's session and its pointer router go, and the world is put where
  // the runner starts. Sound changes nothing a script prints.
  void beginScript(std::uint64_t seed, ScriptMatches matches,
                   ScriptSound sound = ScriptSound::Silent);
  bool scripted() const { return scripted_; }
  // A line of the script that acts on the world directly, for the replay of the match.
  void scriptLineRan(std::string_view line);

  // The frame for a canvas of that pixel size, with any card or replay on top.
  void draw(Vec2 canvasSize, DrawList& out);

  std::vector<std::string> drainAdCalls() override { return ads_.drainCalls(); }
  void completeAdLoads() override;
  std::vector<std::string> drainOpenedLinks() override { return links_.drainOpened(); }
  std::vector<std::string> drainPurchases() override { return purchases_.drainRequested(); }
  bool refuseNextPurchase() override { return purchases_.refuseNext(); }

private:
  static PersistentStore& gameStore(const FrontEndDrivers& drivers,
                                    std::optional<StoreReadRecorder>& reads);

  SessionRecorder* sessionRecorder_;
  OverlayCards cards_;
  HouseAdService houseAds_;
  ConfirmPurchaseService confirmPurchases_;
  ScriptableAdService ads_;
  ScriptablePurchaseService purchases_;
  ScriptableLinkOpener links_;
  ScriptableAudioOutput audio_;
  std::optional<StoreReadRecorder> storeReads_;
  std::unique_ptr<PlayerReplays> replays_;
  World world_;
  ProgressKeeper keeper_;
  std::unique_ptr<PlayerSession> player_;
  SceneRenderer scriptRenderer_{SceneRenderer::Drawings::AsSprites};
  bool scripted_ = false;
  bool keepsScriptMatches_ = false;
};

} // namespace mw
