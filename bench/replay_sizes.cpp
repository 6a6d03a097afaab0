// How large replays are: a person-like whole match (mouse moves and taps at uneven frame
// times, drags, zooms, pauses, on a window) beside the same session written as a script by
// `play --record`, the reference; then the simulator's players over whole matches. Each with
// what the loader's bounds weigh (src/replay/replay_bounds.h); given files, those of the files.
//
//   build/ci/mergewave_replay_sizes [FILE...]
#include "cards/overlay_cards.h"
#include "drivers/headless/silent_audio_output.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/ui_components.h"
#include "game/board/tile_map_controller.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "render/canvas_layout.h"
#include "replay/replay_format.h"
#include "replay/replay_link.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"
#include "services/ads/dummy_ad_service.h"
#include "services/links/dummy_link_opener.h"
#include "services/purchases/dummy_purchase_service.h"
#include "session/player_replays.h"
#include "session/session_recorder.h"
#include "simulate/match_runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace mw {
namespace {

// What the loader's bounds weigh: frames, events in all, the most events between two frames,
// the longest script line, the lines and keys in all.
std::string loadOf(const std::vector<std::uint8_t>& bytes) {
  const ParsedReplay parsed = parseReplay(bytes);
  if (!parsed.replay) {
    return "unreadable: " + parsed.error;
  }
  std::size_t busiest = 0;
  std::size_t sinceFrame = 0;
  std::size_t longestLine = 0;
  std::size_t text = 0;
  for (const ReplayEvent& e : parsed.replay->events) {
    if (std::holds_alternative<FramesEvent>(e)) {
      sinceFrame = 0;
      continue;
    }
    busiest = std::max(busiest, ++sinceFrame);
    if (const auto* line = std::get_if<ScriptLineEvent>(&e)) {
      longestLine = std::max(longestLine, line->line.size());
      text += line->line.size();
    } else if (const auto* read = std::get_if<StoreReadEvent>(&e)) {
      text += read->key.size();
    }
  }
  return std::to_string(parsed.replay->frameCount()) + " frames, " +
         std::to_string(parsed.replay->events.size()) + " events, at most " +
         std::to_string(busiest) + " between two frames, longest script line " +
         std::to_string(longestLine) + " bytes, " + std::to_string(text) +
         " bytes of lines and keys";
}

// Meets the replay front end's need for a sharing service without doing anything: share returns an
// empty string and askForReplay calls neither callback.
class NoSharing final : public ReplaySharing {
public:
  std::string share(std::span<const std::uint8_t>, std::string_view) override { return {}; }
  void askForReplay(const std::function<void(std::vector<std::uint8_t>, std::string)>&,
                    const std::function<void(std::string)>&) override {}
};

// A person at a 1280 x 720 window with a mouse: it moves to what it means to press, presses,
// wobbles, lets go, waits; now and then drags the board, zooms, or is called away.
class Person {
public:
  // The world is built on the services that replays has wrapped, so replays must exist first. The
  // clock gives the same time on every call, so results do not depend on when the bench is run.
  Person()
      : replays(game,
                ReplayFrontEnd{storage, sharing, cards, audio,
                               ReplayClock{[] { return std::int64_t{1714572000}; }, nullptr}}),
        world(replays.services().wrap(PlatformServices{*store, ads, links, audio, purchases})),
        script(text), session(PlayerSessionParts{world, cards, nullptr, nullptr, &script}) {
    // Assets, scenes, screen, upgrades and the attached replays are all in place before
    // session.start, which names the first scene to open.
    registerGameAssets(world.resources());
    world.setSceneCatalog(scenes);
    world.screen() = Screen{1280, 720, 1};
    // A player who has bought every upgrade.
    store->setInt("privacy", 1);
    for (const char* pack : {"buy1", "buy2", "buy3", "buy4"}) {
      store->setInt(pack, 1);
    }
    store->setFloat("BonusAttack", 100);
    store->setInt("BonusSell", 65);
    store->setInt("BonusHP", 30);
    store->setInt("BonusGold", 520);
    replays.attach(world);
    session.start(2024, kMainMenuScene);
  }
  // Runs before any field is destroyed, so replays lets go while the world still exists.
  ~Person() { replays.detach(); }

  // Real time between two pictures: mostly a 60 Hz display, now and then a slow frame.
  float pictureSeconds() {
    const float jitter = random.rangeFloat(-0.002f, 0.002f);
    return random.rangeInt(0, 40) == 0 ? 1.0f / 30.0f : 1.0f / 60.0f + jitter;
  }
  void pass(const bool pressed, const bool held, const int zoom = 0, const bool pause = false) {
    session.step(PointerFrame{pressed, at, held, at, zoom, pause}, pictureSeconds());
  }
  void wait(const int passes) {
    for (int i = 0; i < passes; ++i) {
      pass(false, false);
    }
  }
  static Vec2 mousePoint(const Vec2 p) { return {std::floor(p.x) + 0.5f, std::floor(p.y) + 0.5f}; }
  void moveTo(const Vec2 target, const bool held) {
    const int steps = random.rangeInt(4, 12);
    const Vec2 from = at;
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      at = mousePoint({from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
      pass(false, held);
    }
  }
  // Its hand drifts up the window as it drifted up the screen when it aimed in screen pixels,
  // so that it plays the match it always played and the sizes stay comparable.
  void press(const Vec2 target) {
    moveTo({target.x + random.rangeFloat(-6, 6), target.y - random.rangeFloat(-6, 6)}, false);
    pass(true, true);
    for (int i = random.rangeInt(0, 3); i > 0; --i) {
      at = mousePoint(
          {at.x + random.rangeFloat(-1.5f, 1.5f), at.y - random.rangeFloat(-1.5f, 1.5f)});
      pass(false, true);
    }
    pass(false, false);
    wait(random.rangeInt(15, 50));
  }
  GameObject* shown(const std::string& name) {
    for (GameObject* const o : world.objects()) {
      if (!o->isTemplate() && o->name() == name && o->activeInHierarchy()) {
        return o;
      }
    }
    return nullptr;
  }
  bool pressShown(const std::string& name) {
    GameObject* const o = shown(name);
    const std::optional<WindowRect> r = o ? elementWindowRect(*o, {1280, 720}) : std::nullopt;
    if (!r) {
      return false;
    }
    press({r->left + r->width / 2, r->top + r->height / 2});
    return true;
  }
  void pressCell(GameObject& cell) {
    const Vec3 p = world.mainCamera()->worldToScreen(cell.transform().position());
    press(world.screen().toWindow({p.x, p.y}));
  }
  void drag() {
    moveTo({640, 300}, false);
    pass(true, true);
    const Vec2 by{random.rangeFloat(-200, 200), -random.rangeFloat(-120, 120)};
    moveTo({at.x + by.x, at.y + by.y}, true);
    moveTo({at.x - by.x, at.y - by.y}, true);
    pass(false, false);
  }
  GameController* controller() {
    const ObjectRef o = world.findWithTag("GameController");
    return o ? o->getComponent<GameController>() : nullptr;
  }

  // A whole match: build whenever the gold is there, merge whatever can be merged.
  void playMatch() {
    wait(60);
    pressShown("Play Button");
    for (int cycle = 0; controller() != nullptr; ++cycle) {
      GameController& c = *controller();
      if (shown("Game Over Panel") != nullptr || c.WaveIndex > 30) {
        break;
      }
      // An open panel is dealt with before anything else, and Close is tried only when no Merge
      // button is shown. The next cycle then looks at the board anew.
      if (pressShown("Merge Button") || pressShown("Close Button")) {
        continue;
      }
      // Sorted again each cycle, since building and merging change which cells are taken.
      std::vector<GameObject*> free;
      std::vector<GameObject*> taken;
      for (const ObjectRef& cell : world.findAllWithTag("TowerCell")) {
        (cell->getComponent<TileMapController>()->isOccupied() ? taken : free)
            .push_back(cell.get());
      }
      // The first branch that fits wins: cycle 349 suits both the drag and the zoom, and drags.
      if (cycle % 50 == 49) {
        drag();
      } else if (cycle % 70 == 69) {
        pass(false, false, random.rangeInt(0, 2) == 0 ? -1 : 1);
      } else if (cycle % 300 == 299) {
        pass(false, false, 0, true);
        wait(random.rangeInt(60, 400));
        // The button press stands last because it acts: it happens only with enough gold and a
        // free cell. If the button is not shown, the later branches still get their turn.
        pressShown("Resume Button");
      } else if (c.goldCoins() >= 170 && !free.empty() && pressShown("Build Tower")) {
        // The upper end of rangeInt is left out, so the index stays inside the list, which is not
        // empty here.
        pressCell(*free[static_cast<std::size_t>(
            random.rangeInt(0, static_cast<std::int32_t>(free.size())))]);
      } else if (!taken.empty() && cycle % 3 == 0) {
        pressCell(*taken[static_cast<std::size_t>(
            random.rangeInt(0, static_cast<std::int32_t>(taken.size())))]);
      } else {
        wait(random.rangeInt(30, 120));
      }
    }
    // The person closes the game in the extra wave; the match is kept as it stands.
    replays.recorder().finishMatch();
    // person() measures the length of this text, so it has to be complete by then.
    script.flush();
  }

  GameScenes scenes;
  ReplayGame game = gameReplays(scenes);
  MemoryReplayStorage storage;
  NoSharing sharing;
  OverlayCards cards;
  SilentAudioOutput audio;
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory(std::cerr);
  DummyAdService ads;
  DummyLinkOpener links;
  DummyPurchaseService purchases;
  PlayerReplays replays;
  World world;
  std::ostringstream text;
  SessionRecorder script;
  PlayerSession session;
  Random random{7};
  // Window pixels, as a mouse reports them.
  Vec2 at{640.5f, 359.5f};
};

void person() {
  Person p;
  p.playMatch();
  const std::vector<ReplayEntry> kept = p.replays.replays();
  if (kept.empty()) {
    std::cout << "the person's match was not kept\n";
    return;
  }
  const std::vector<std::uint8_t> bytes = *p.replays.library().bytes(kept[0].id);
  const Replay replay = *parseReplay(bytes).replay;
  std::size_t moves = 0;
  std::size_t presses = 0;
  for (const ReplayEvent& e : replay.events) {
    if (const auto* pointer = std::get_if<PointerEvent>(&e)) {
      (pointer->kind == Input::EventKind::Down ? presses : moves) += 1;
    }
  }
  SilentAudioOutput silence;
  const Verification v = verifyReplay(bytes, p.game, silence);
  std::cout << "person-like match: wave " << kept[0].figures.waves << ", score "
            << kept[0].figures.score << ", " << replay.frameCount() << " frames ("
            << replay.frameCount() / 3600 << " min), " << presses << " presses, " << moves
            << " other pointer events\n"
            << "  replay: " << bytes.size()
            << " bytes; as a link: " << replayLink("https://example.org/", bytes).size()
            << " characters; played again: " << describeVerification(v) << "\n"
            << "  reference, the same session as a script (play --record): " << p.text.str().size()
            << " bytes\n"
            << "  load: " << loadOf(bytes) << "\n";
}

void players() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "mergewave-replay-sizes";
  std::filesystem::remove_all(folder);
  const std::string where = folder.string();
  const GameScenes scenes;
  for (const char* strategy : {"sensible", "merger", "simple"}) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
      const MatchResult result =
          playMatch(strategy, seed, MatchSettings{}, scenes, std::cerr, &where);
      const std::vector<std::uint8_t> bytes = *readWholeFile(
          (folder / (std::string(strategy) + "-" + std::to_string(seed) + ".mwreplay")).string());
      std::cout << strategy << " player, seed " << seed << ": wave " << result.wave << ", "
                << result.frames << " frames, replay " << bytes.size() << " bytes, link "
                << replayLink("https://example.org/", bytes).size() << " characters\n"
                << "  load: " << loadOf(bytes) << "\n";
    }
  }
}

// Replay files given on the command line (a scripted match's, a long extra wave's).
void files(const int count, char** paths) {
  for (int i = 0; i < count; ++i) {
    if (const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(paths[i])) {
      std::cout << paths[i] << ": " << bytes->size() << " bytes, " << loadOf(*bytes) << "\n";
    }
  }
}

} // namespace
} // namespace mw

int main(int argc, char** argv) {
  if (argc > 1) {
    mw::files(argc - 1, argv + 1);
    return 0;
  }
  mw::person();
  mw::players();
  return 0;
}
