#pragma once

#include "cards/overlay_cards.h"
#include "engine/audio.h"
#include "engine/cursor_keys.h"
#include "engine/link_opener.h"
#include "engine/persistent_store.h"
#include "engine/world.h"
#include "frontend/progress_keeper.h"
#include "game_api/language_choice.h"
#include "game_api/replay_game.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "render/shown_texts.h"
#include "render/ui_pointer_router.h"
#include "replay/replay_library.h"
#include "replay/replay_storage.h"
#include "script/script_host.h"
#include "services/ads/house_ad_service.h"
#include "services/ads/scriptable_ad_service.h"
#include "services/audio/scriptable_audio_output.h"
#include "services/links/scriptable_link_opener.h"
#include "services/purchases/confirm_purchase_service.h"
#include "services/purchases/scriptable_purchase_service.h"
#include "services/store/store_read_recorder.h"
#include "session/keyboard_play.h"
#include "session/player_backups.h"
#include "session/player_replays.h"
#include "session/player_session.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace mw {

class SessionRecorder;

// What a platform's drivers give the game: where progress is kept, how sounds are heard and
// links opened, where matches are kept as replays and how replays and backups are shared.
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
  // Optional: how backups of the progress are handed on and brought in; without it the
  // settings back up and restore nothing.
  BackupSharing* backupSharing = nullptr;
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
  // Null when the platform shares no backups.
  PlayerBackups* backups() { return backups_.get(); }
  OverlayCards& cards() { return cards_; }
  const OverlayCards& cards() const { return cards_; }

  // A person plays from `scene` on, on a world seeded with `seed`; the banner shows in
  // `bannerScene` only. False without such a scene, or once a script drives.
  bool startPlaying(std::uint64_t seed, int scene, int bannerScene);
  // One pass of the platform's loop while a person plays: the pointer as the pass's events left
  // it, and the real time since the previous pass. True when the game or a replay ran a frame.
  bool step(const PointerFrame& pointer, float seconds);
  // A person's key for the board's cursor, heard in the next pass; a script hears none.
  void key(CursorKey key);
  // Taps asked for from the keyboard, given to the game in the next pass (KeyboardPlay).
  KeyboardPlay& keyboard() { return keyboard_; }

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

  // The newest replay, when it is a match the game stopped in that this game can go on with
  // (its rules, never paid, not declined) and the one playing could go on with it: a person
  // only with a match played through the interface router, as a person plays.
  std::optional<ReplayLibrary::Unfinished> resumable();
  // Goes on with that match: played again up to where its recording ends and handed over
  // paused, to the person or the script; it records on into the same replay. False when there
  // is none, or its replay cannot be written.
  bool resume();
  // Whatever the game writes out only now and then goes out now: the page is hidden or closes.
  void savePending();

  // The frame for a canvas of that pixel size, with any card or replay on top.
  void draw(Vec2 canvasSize, DrawList& out);

  // The languages the device asks for, most wanted first (the page's navigator.languages, the
  // desktop's environment), and a hidden override that wins over everything (it may be the
  // pseudo-language); see shownLanguage. A script always sees English.
  void setLanguages(std::string override, std::vector<std::string> deviceLanguages);
  // The language a person sees the game in now ("de", "pt-BR", "pseudo").
  std::string_view languageCode() const { return texts_.code(); }
  // While a script drives: the window shows its labels in that language (for pictures of the
  // game in it); what the script reads and prints stays English.
  void drawScriptIn(std::string_view code);
  ShownTexts& texts() { return texts_; }

  std::vector<std::string> drainAdCalls() override { return ads_.drainCalls(); }
  void completeAdLoads() override;
  std::vector<std::string> drainOpenedLinks() override { return links_.drainOpened(); }
  std::vector<std::string> drainPurchases() override { return purchases_.drainRequested(); }
  bool refuseNextPurchase() override { return purchases_.refuseNext(); }

private:
  class LanguageHeard final : public LanguageListener {
  public:
    explicit LanguageHeard(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}
    void languageChosen() override { frontEnd_.showChosenLanguage(); }

  private:
    FrontEnd& frontEnd_;
  };

  void showChosenLanguage();

  // Offers the match the game stopped in, once the menu shows.
  void offerResuming();
  static PersistentStore& gameStore(const FrontEndDrivers& drivers,
                                    std::optional<StoreReadRecorder>& reads);

  SessionRecorder* sessionRecorder_;
  // Read for the choice of language directly: it is no part of what a session recorded.
  PersistentStore& store_;
  ShownTexts texts_;
  std::string languageOverride_;
  std::vector<std::string> deviceLanguages_;
  LanguageHeard languageHeard_{*this};
  OverlayCards cards_;
  HouseAdService houseAds_;
  ConfirmPurchaseService confirmPurchases_;
  ScriptableAdService ads_;
  ScriptablePurchaseService purchases_;
  ScriptableLinkOpener links_;
  ScriptableAudioOutput audio_;
  std::optional<StoreReadRecorder> storeReads_;
  std::unique_ptr<PlayerReplays> replays_;
  std::unique_ptr<PlayerBackups> backups_;
  // A script's interface router for a resumed match that had one, as a replay's would be.
  UiPointerRouter scriptRouter_;
  World world_;
  ProgressKeeper keeper_;
  std::unique_ptr<PlayerSession> player_;
  KeyboardPlay keyboard_;
  SceneRenderer scriptRenderer_{SceneRenderer::Drawings::AsSprites};
  bool scripted_ = false;
  bool keepsScriptMatches_ = false;
  bool offerPending_ = false;
  bool resumeAsked_ = false;
};

} // namespace mw
