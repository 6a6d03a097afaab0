/*
 * Wires one world to scriptable wrappers around the drivers' services and runs it in one of two
 * modes. While a person plays, startPlaying creates the session; each step then advances the
 * progress keeper, carries out a resume asked for on a card, runs the game or a replay, and offers
 * an unfinished match once a frame has run. beginScript moves to the other mode: it drops the
 * person's session, turns the services to scripted answers and puts the world at its start.
 * scripted_ is the switch between the two, and nothing here sets it back to false.
 */
#include "frontend/front_end.h"

#include "frontend/resume_offer.h"
#include "frontend/shown_language.h"
#include "replay/match_resumption.h"
#include "replay/recorded_level.h"
#include "replay/replay_playback.h"
#include "replay/resumable_match.h"
#include "script/script_line_session.h"
#include "session/session_recorder.h"

namespace mw {
namespace {

// Long enough for every load under way to finish.
constexpr double kAllLoadsDone = 1e9;

} // namespace

// Runs from the constructor's initialiser list, so it is static and is handed the member it fills.
// The reference returned may point into `reads`, which therefore has to stay in place for as long
// as the world uses its store.
PersistentStore& FrontEnd::gameStore(const FrontEndDrivers& drivers,
                                     std::optional<StoreReadRecorder>& reads) {
  if (drivers.sessionRecorder == nullptr) {
    return drivers.store;
  }
  reads.emplace(drivers.store, *drivers.sessionRecorder);
  return *reads;
}

// Members are built in the order the class declares them, and later ones lean on earlier ones:
// cards_ comes before the services that show cards, and storeReads_ and replays_ come before
// world_, whose services pass through both. A new service has to be declared before world_ too.
FrontEnd::FrontEnd(const ReplayGame& game, const FrontEndDrivers& drivers)
    : sessionRecorder_(drivers.sessionRecorder), store_(drivers.store), houseAds_(cards_),
      confirmPurchases_(cards_), ads_(houseAds_), purchases_(confirmPurchases_),
      links_(drivers.links), audio_(drivers.audio),
      replays_(std::make_unique<PlayerReplays>(game, ReplayFrontEnd{drivers.replayStorage,
                                                                    drivers.sharing, cards_,
                                                                    drivers.audio, drivers.clock})),
      world_(replays_->services().wrap(
          PlatformServices{gameStore(drivers, storeReads_), ads_, links_, audio_, purchases_})),
      keeper_(drivers.store, cards_) {
  if (drivers.backupSharing != nullptr) {
    backups_ = std::make_unique<PlayerBackups>(game, drivers.store, *drivers.backupSharing, cards_,
                                               drivers.clock, [this] { showChosenLanguage(); });
  }
  if (game.registerAssets) {
    game.registerAssets(world_.resources());
  }
  world_.setSceneCatalog(game.scenes);
  cards_.setTexts(&texts_);
  lendLanguageListener(world_, &languageHeard_);
  // No override and no device languages are known yet, so this first choice has only the stored
  // one to go by; setLanguages chooses again.
  showChosenLanguage();
}

void FrontEnd::setLanguages(std::string override, std::vector<std::string> deviceLanguages) {
  languageOverride_ = std::move(override);
  deviceLanguages_ = std::move(deviceLanguages);
  showChosenLanguage();
}

// The code is passed as the override, with 0 as the stored choice and no device languages, so the
// person's own settings have no say.
void FrontEnd::drawScriptIn(const std::string_view code) {
  texts_.setTranslator(shownLanguage(code, 0, {}));
  scriptRenderer_.setTexts(&texts_);
}

// A script returns early here, which keeps the translator that beginScript or drawScriptIn has
// set.
void FrontEnd::showChosenLanguage() {
  if (scripted_) {
    return;
  }
  texts_.setTranslator(
      shownLanguage(languageOverride_, store_.getInt(kLanguageChoiceKey), deviceLanguages_));
}

// Members are destroyed in reverse order, so world_ would go before replays_ and backups_. Both
// are detached here, while the world they are attached to still exists.
FrontEnd::~FrontEnd() {
  lendLanguageListener(world_, nullptr);
  if (backups_ != nullptr) {
    backups_->detach();
  }
  // The session's router hook points into the session; the match under way is kept, and the
  // recorder lets go of the world before the world goes.
  player_.reset();
  replays_->detach();
  lendMatchPayments(world_, nullptr);
}

// Replays and backups are attached before the session starts, so they are in place from its first
// scene on. The offer to resume is only noted here, and step makes it.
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
  if (backups_ != nullptr) {
    backups_->attach(world_);
  }
  offerPending_ = true;
  return player_->start(seed, scene);
}

bool FrontEnd::step(const PointerFrame& pointer, const float seconds) {
  if (player_ == nullptr || scripted_) {
    return false;
  }
  keeper_.advance(seconds);
  // The card's button only raises this flag, so the match is resumed between frames and not from
  // inside the card's callback. Clearing it first makes one press one try, even when resume fails.
  if (resumeAsked_) {
    resumeAsked_ = false;
    resume();
  }
  const bool boardShows = !cards_.isOpen() && !replays_->watching();
  const bool ran = replays_->step(*player_, keyboard_.pass(world_, pointer, boardShows), seconds);
  // Over the menu as it shows, not over a menu that has not yet run a frame.
  if (offerPending_ && world_.framesRun() > 0) {
    offerPending_ = false;
    offerResuming();
  }
  return ran;
}

std::optional<ReplayLibrary::Unfinished> FrontEnd::resumable() {
  std::optional<ReplayLibrary::Unfinished> match =
      resumableMatch(replays_->library(), store_, replays_->game().rulesVersion);
  if (match && !scripted_ && !match->replay.start.pointerRouter) {
    return std::nullopt;
  }
  return match;
}

// step has already cleared offerPending_, so an offer that finds a match being recorded, a card
// open or a replay watched is dropped, not put off.
void FrontEnd::offerResuming() {
  if (replays_->recorder().recording() || cards_.isOpen() || replays_->watching()) {
    return;
  }
  std::optional<ReplayLibrary::Unfinished> match = resumable();
  if (!match) {
    return;
  }
  // Where the match stood: its recording played again on a world of its own, unheard.
  ScriptableAudioOutput silence(audio_);
  silence.beginScript();
  MatchFigures figures;
  {
    // The scope ends the playback before the card opens and keeps only its figures. The whole
    // match is played within this one call, so the pass that makes the offer lasts that much
    // longer.
    ReplayPlayback playback(std::make_shared<const Replay>(match->replay), replays_->game(),
                            silence);
    playback.runToEnd();
    figures = playback.figures();
  }
  replays_->library().spare(match->id);
  const ReplayClock& clock = replays_->clock();
  // A clock may come without a `now` function; the card then gets 0 as the present time.
  const std::int64_t now = clock.now ? clock.now() : 0;
  const std::optional<BalanceLevel> level = recordedLevel(replays_->game(), match->replay.start);
  // The card stays open after this call returns, so the decline callback carries its own copy of
  // the match.
  cards_.open(resumeOfferCard(
      level ? level->caption : "", figures, match->replay.start.startedAt, now,
      [this] { resumeAsked_ = true; },
      [this, declined = *match] {
        declineMatch(declined, store_);
        replays_->library().spare({});
      }));
}

bool FrontEnd::resume() {
  // A script whose matches are not kept goes on with none, as it keeps none.
  if (scripted_ && !keepsScriptMatches_) {
    return false;
  }
  const std::optional<ReplayLibrary::Unfinished> match = resumable();
  if (!match) {
    return false;
  }
  // Under a script player_ is null, and the front end's own router stands in for the session's.
  UiPointerRouter& router = player_ != nullptr ? player_->router() : scriptRouter_;
  const ResumptionParts parts{world_, replays_->library(), replays_->recorder(),
                              replays_->services(), router};
  // Playing the match again would repeat its sounds and links to the person, so both are hushed
  // and released together.
  const bool resumed = resumeMatch(*match, parts, [this](const bool quiet) {
    if (quiet) {
      audio_.hush();
    } else {
      audio_.unhush();
    }
    links_.hush(quiet);
  });
  offerPending_ = false;
  if (resumed && player_ != nullptr) {
    player_->matchResumed();
  }
  return resumed;
}

void FrontEnd::savePending() {
  replays_->recorder().flush();
  store_.savePending();
}

void FrontEnd::key(const CursorKey key) {
  if (!scripted_) {
    keyboard_.key(key);
  }
}

void FrontEnd::beginScript(const std::uint64_t seed, const ScriptMatches matches,
                           const ScriptSound sound) {
  scripted_ = true;
  keepsScriptMatches_ = matches == ScriptMatches::Kept;
  // Everything of the replays comes off the world first; the recorder alone goes back on below
  // when matches are kept.
  replays_->detach();
  if (backups_ != nullptr) {
    backups_->detach();
  }
  // A script's matches are recorded, but the game's menu lists no replays, as the runner's.
  if (keepsScriptMatches_) {
    replays_->recorder().attach(world_);
    lendMatchPayments(world_, &replays_->payments());
  }
  offerPending_ = false;
  resumeAsked_ = false;
  player_.reset();
  // A fresh keyboard forgets keys and taps the person left waiting.
  keyboard_ = KeyboardPlay();
  // Whatever the device's language, a script sees and prints what the runner does.
  lendLanguageListener(world_, nullptr);
  texts_.setTranslator(Translator());
  cards_.setTexts(nullptr);
  ads_.beginScript();
  purchases_.beginScript();
  links_.beginScript();
  if (sound == ScriptSound::Silent) {
    audio_.beginScript();
  }
  // Comes last, so that whatever the start runs already meets the scripted services and the
  // untranslated texts.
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
  // There is no session before startPlaying or once a script drives; both cases use the script's
  // renderer.
  if (player_ != nullptr) {
    replays_->draw(*player_, canvasSize, out);
  } else {
    scriptRenderer_.build(world_, canvasSize, out);
  }
}

} // namespace mw
