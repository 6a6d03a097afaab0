/*
 * Plays one match on a headless world and gathers its result. The Match constructor prepares the
 * world and loads the match scene; play() then runs frames, letting the strategy act between them,
 * samples the board as waves begin and ends the match at a loss or a limit. The strategy acts
 * through PlayerView, while the figures come straight from the GameController and the store. With
 * a replay folder, the recorder wraps the platform's services and hears the view's taps and
 * clicks.
 */
#include "simulate/match_runner.h"

#include "drivers/sqlite/sqlite_store.h"
#include "frontend/headless/headless_platform.h"
#include "game/balance/lever_table.h"
#include "game/board/tile_map_controller.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/menu/progress_keys.h"
#include "game/towers/tower_display.h"
#include "replay/match_recorder.h"
#include "replay/replay_storage.h"
#include "services/recorded_services.h"
#include "simulate/match_screen.h"
#include "simulate/player_view.h"
#include "simulate/strategy.h"

namespace mw {
namespace {

// A match that outlasts this many frames (four hours) ends where it stands.
constexpr std::int32_t kFrameCap = 4 * 60 * 60 * 60;
constexpr std::int32_t kFramesPerSecond = 60;

WaveSample sample(const World& world, const GameController& controller) {
  WaveSample s;
  s.hitPoints = controller.playerHitPoints();
  s.gold = controller.goldCoins();
  s.mana = controller.manaCoins();
  s.energy = controller.energyCoins();
  double damagePerSecond = 0;
  for (const GameObject* const o : world.objects()) {
    const TowerDisplay* const tower =
        o->isTemplate() || o->isDestroyPending() ? nullptr : o->getComponent<TowerDisplay>();
    if (tower == nullptr) {
      continue;
    }
    // A tower dealing 10 to 20 with a delay of 0.5 adds 15 / 0.5 = 30; a delay of 0 is passed
    // over, as it cannot be divided by.
    if (tower->attackDelay > 0) {
      damagePerSecond += (static_cast<double>(tower->minDmg) + tower->maxDmg) / 2 /
                         static_cast<double>(tower->attackDelay);
    }
    // The merge table knows the first five tiers by their tower keys; the top tier has none.
    const std::optional<std::size_t> next =
        TileMapController::mergeTierIndex(tower->TowerSellCost, controller.balance().sellPrices);
    // The index is that of the tier a merge leads to: a first-tier tower gives 1 and counts in
    // entry 0, and no index means the top tier, entry 5.
    s.towersByTier[next ? *next - 1 : kTowerTiers - 1] += 1;
  }
  s.towerDamagePerSecond = static_cast<float>(damagePerSecond);
  return s;
}

// A simulated match kept as a replay under one name.
class NamedReplay final : public ReplayDestination {
public:
  NamedReplay(const std::string& folder, std::string name)
      : storage_(folder), name_(std::move(name)) {}
  std::unique_ptr<ReplaySink> newReplay(const ReplayStart&) override {
    return storage_.create(name_);
  }
  void replayFinished() override {}

private:
  FolderReplayStorage storage_;
  std::string name_;
};

// Everything a recorded match needs, made before its world.
struct MatchRecording {
  // Members are built in the order declared below: the recorder needs game and destination, and
  // services needs the recorder. The callback gives 0 each time, so no real time enters through
  // it.
  MatchRecording(const SceneCatalog& scenes, const std::string& folder, std::string name)
      : game(gameReplays(scenes)), destination(folder, std::move(name)),
        recorder(game, destination, [] { return std::int64_t{0}; }), services(recorder) {}

  ReplayGame game;
  NamedReplay destination;
  MatchRecorder recorder;
  RecordedServices services;
};

std::string replayName(const std::string_view strategy, const std::uint64_t seed,
                       const LeverValues& levers) {
  std::string name = std::string(strategy) + "-" + std::to_string(seed);
  for (const LeverValue& lever : levers) {
    name += "-" + describeLever(lever);
  }
  return name;
}

class Match {
public:
  Match(const std::string_view strategy, const std::uint64_t seed, const MatchSettings& settings,
        const SceneCatalog& scenes, std::ostream& warnings, const std::string* replayFolder,
        const LeverValues& levers)
      : levers_(changedFromNormal(levers)),
        recording_(replayFolder == nullptr
                       ? nullptr
                       : std::make_unique<MatchRecording>(scenes, *replayFolder,
                                                          replayName(strategy, seed, levers))),
        platform_(SqliteStore::openInMemory(warnings),
                  [this](const PlatformServices& services) {
                    return recording_ ? recording_->services.wrap(services) : services;
                  }),
        view_(platform_.world(), recording_ ? &recording_->recorder : nullptr),
        player_(makeStrategy(strategy)) {
    result_.strategy = std::string(strategy);
    result_.seed = seed;
    result_.settings = settings;
    result_.levers = levers;
    World& world = platform_.world();
    lendBalanceLevers(world, &levers_);
    registerGameAssets(world.resources());
    world.setSceneCatalog(scenes);
    world.random().reseed(seed);
    world.screen() = Screen{1920, 1080};
    if (recording_) {
      recording_->recorder.attach(world);
    }
    // Levers, seed, screen and recorder are in place before the scene loads, so its objects start
    // under them.
    world.loadSceneNow(kMatchScene);
    controller_ = world.findWithTag("GameController")->getComponent<GameController>();
  }

  MatchResult play() {
    std::int32_t extraUntil = -1;
    while (result_.frames < kFrameCap) {
      // The player acts before frames 0, 3, 6 and so on; with a null player_ the match just runs.
      if (result_.frames % kFramesPerLook == 0 && player_) {
        player_->act(view_);
      }
      frame();
      GameController* const c = controller_.get();
      if (c == nullptr) {
        break;
      }
      // Checked before the wave, so a loss in the very frame a wave begins does not count as
      // clearing. A loss during the extra wave leaves both cleared and lost set.
      if (view_.shows(screen::kGameOver)) {
        result_.lost = true;
        break;
      }
      // One sample is kept per wave begun, so a WaveIndex above their number marks a new wave;
      // index 0 adds none.
      if (c->WaveIndex > static_cast<std::int32_t>(result_.waves.size())) {
        result_.waves.push_back(sample(platform_.world(), *c));
        if (c->WaveIndex > result_.settings.lastWave) {
          result_.cleared = true;
          // With lastWave 10 the match ends as wave 11 begins. With lastWave 30 and 300 extra
          // seconds it runs 300 * 60 = 18000 frames more.
          if (c->WaveIndex < screen::kExtraWave || result_.settings.extraSeconds <= 0) {
            break;
          }
          extraUntil = result_.frames + result_.settings.extraSeconds * kFramesPerSecond;
        }
      }
      if (extraUntil >= 0 && result_.frames >= extraUntil) {
        leave();
        break;
      }
    }
    finish();
    if (recording_) {
      recording_->recorder.detach();
    }
    return result_;
  }

private:
  void frame() {
    platform_.world().runFrame(kSimulatedFrame);
    view_.passTime(kSimulatedFrame);
    ++result_.frames;
  }

  // Past wave 30 the match has no end of its own: the player leaves it for the main menu.
  void leave() {
    // Takes the figures while the controller is still there; if leaving removes it, the finish()
    // at the end of play() renews only the gems, banked by then.
    finish();
    view_.click(screen::kPause);
    // A click does nothing on a button that is not showing, so the pause menu gets a frame to
    // open. Both frames here count in the result.
    frame();
    view_.click(screen::kLeaveToMenu);
    frame();
  }

  void finish() {
    if (const GameController* const c = controller_.get()) {
      result_.wave = c->WaveIndex;
      result_.score = c->currentScore();
      result_.extraScore = c->_extraScore;
      result_.kills = c->totalMobsKilled;
      result_.hitPoints = c->playerHitPoints();
    }
    result_.gems = platform_.store().getInt(progress::kGems);
  }

  // Lent to the world, so made before it.
  BalanceLevers levers_;
  // Declared before platform_, whose service callback reads it during construction, and so
  // destroyed after the world.
  std::unique_ptr<MatchRecording> recording_;
  HeadlessPlatform platform_;
  PlayerView view_;
  std::unique_ptr<Strategy> player_;
  ComponentRef<GameController> controller_;
  MatchResult result_;
};

} // namespace

MatchResult playMatch(const std::string_view strategy, const std::uint64_t seed,
                      const MatchSettings& settings, const SceneCatalog& scenes,
                      std::ostream& warnings, const std::string* replayFolder,
                      const LeverValues& levers) {
  return Match(strategy, seed, settings, scenes, warnings, replayFolder, levers).play();
}

} // namespace mw
