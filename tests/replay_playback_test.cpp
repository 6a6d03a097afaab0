#include "cards/overlay_cards.h"
#include "drivers/headless/silent_audio_output.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/reflection.h"
#include "engine/world.h"
#include "game/board/tile_map_controller.h"
#include "game/camera/camera_controller.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/menu/daily_match.h"
#include "game/records/achievements.h"
#include "game/records/record_keys.h"
#include "render/canvas_layout.h"
#include "replay/replay_format.h"
#include "replay/replay_playback.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"
#include "replay/replay_writer.h"
#include "replay_fixture.h"
#include "services/ads/dummy_ad_service.h"
#include "services/links/dummy_link_opener.h"
#include "services/purchases/dummy_purchase_service.h"
#include "session/player_replays.h"
#include "session/replay_viewer.h"
#include "simulate/match_runner.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

namespace mw {
namespace {

std::filesystem::path freshFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

Verification verified(const std::vector<std::uint8_t>& bytes) {
  const GameScenes scenes;
  SilentAudioOutput silence;
  return verifyReplay(bytes, gameReplays(scenes), silence);
}

// The simulator's players, seed after seed: each match's replay plays again to what the match
// came to, and a replay whose inputs were changed (a tap on the board taken out) does not.
TEST(ReplayPlaybackTest, ScriptedPlayersMatchesPlayAgainToTheSameEnd) {
  const std::filesystem::path folder = freshFolder("mergewave-replay-players");
  const std::string where = folder.string();
  const GameScenes scenes;
  MatchSettings settings;
  settings.lastWave = 5;
  for (const std::string strategy : {"sensible", "merger", "simple"}) {
    for (const std::uint64_t seed : {1u, 2u}) {
      const MatchResult played = playMatch(strategy, seed, settings, scenes, std::cerr, &where);
      const std::optional<std::vector<std::uint8_t>> bytes =
          readWholeFile((folder / (strategy + "-" + std::to_string(seed) + ".mwreplay")).string());
      ASSERT_TRUE(bytes) << strategy << seed;
      const Verification v = verified(*bytes);
      EXPECT_EQ(v.outcome, Verification::Outcome::Agrees) << describeVerification(v);
      EXPECT_EQ(v.replayed, (MatchFigures{played.score, played.wave, 0}))
          << strategy << " " << seed;

      // As a cheat would: the same file with no tap on the board, checked as valid.
      Replay altered = *parseReplay(*bytes).replay;
      const std::size_t taps = std::erase_if(
          altered.events, [](const ReplayEvent& e) { return std::holds_alternative<TapEvent>(e); });
      ASSERT_GT(taps, 0u);
      const Verification changed = verified(encodeReplay(altered));
      EXPECT_EQ(changed.outcome, Verification::Outcome::Disagrees) << describeVerification(changed);
    }
  }
}

// A person's session: a window on the menu, the pointer pressed and moved in passes of
// uneven length, a drag and a pinch, a match left paused for the menu (which then runs at
// time scale 0) and a second match. Both play again exactly.
class LiveSession {
public:
  LiveSession()
      : replays(game, ReplayFrontEnd{storage, sharing, cards, audio,
                                     ReplayClock{[this] { return now; }, nullptr}}),
        world(replays.services().wrap(PlatformServices{*store, ads, links, audio, purchases})),
        session(PlayerSessionParts{world, cards}) {
    registerGameAssets(world.resources());
    world.setSceneCatalog(scenes);
    world.screen() = Screen{1280, 720, 1};
    store->setInt("privacy", 1);
    store->setInt("Gems", 77);
    store->setFloat("BonusAttack", 30);
    replays.attach(world);
    session.start(99, kMainMenuScene);
  }
  ~LiveSession() { replays.detach(); }

  // 1/60 s, now and then a slow one, unless the pass says.
  void pass(const PointerFrame& pointer, const std::optional<float> real = std::nullopt) {
    seconds = real ? *real : passes % 17 == 0 ? 0.05f : passes % 5 == 0 ? 0.011f : 1.0f / 60.0f;
    ++passes;
    replays.step(session, pointer, seconds);
  }
  void idle(const int count) {
    for (int i = 0; i < count; ++i) {
      pass(PointerFrame{false, {}, false, at, 0, false});
    }
  }
  Vec2 windowPointOf(const std::string& name) {
    for (GameObject* const o : world.objects()) {
      if (!o->isTemplate() && o->name() == name && o->activeInHierarchy()) {
        const Vec2 size{static_cast<float>(world.screen().width),
                        static_cast<float>(world.screen().height)};
        const std::optional<WindowRect> r = elementWindowRect(*o, size);
        if (r) {
          return {r->left + r->width / 2, r->top + r->height / 2};
        }
        const Vec3 p = world.mainCamera()->worldToScreen(o->transform().position());
        return world.screen().toWindow({p.x, p.y});
      }
    }
    ADD_FAILURE() << "nothing shows as " << name;
    return {};
  }
  // Down, a finger's wobble, up.
  void tap(const std::string& name) {
    at = windowPointOf(name);
    pass(PointerFrame{true, at, true, at, 0, false});
    at.x += 0.75f;
    pass(PointerFrame{false, {}, true, at, 0, false});
    pass(PointerFrame{false, {}, false, at, 0, false});
    idle(20);
  }
  void drag(const Vec2 from, const Vec2 by) {
    at = from;
    pass(PointerFrame{true, at, true, at, 0, false});
    for (int i = 0; i < 30; ++i) {
      at = {at.x + by.x / 30, at.y + by.y / 30};
      pass(PointerFrame{false, {}, true, at, 0, false});
    }
    pass(PointerFrame{false, {}, false, at, 0, false});
  }
  // A button of the card that asks, as a finger presses it.
  void answerCard(const std::size_t button) {
    ASSERT_TRUE(cards.isOpen());
    const Vec2 size{static_cast<float>(world.screen().width),
                    static_cast<float>(world.screen().height)};
    const WindowRect r = OverlayCards::layOut(*cards.front(), size, 1).buttons[button];
    at = {r.left + r.width / 2, r.top + r.height / 2};
    pass(PointerFrame{true, at, true, at, 0, false});
    pass(PointerFrame{false, {}, false, at, 0, false});
    idle(20);
  }
  void zoom(const int steps) { pass(PointerFrame{false, {}, false, at, steps, false}); }
  // Escape, or the back button.
  void back() {
    pass(PointerFrame{false, {}, false, at, 0, false, true});
    idle(20);
  }

  GameScenes scenes;
  ReplayGame game = gameReplays(scenes);
  MemoryReplayStorage storage;
  test::KeptSharing sharing;
  OverlayCards cards;
  SilentAudioOutput audio;
  std::int64_t now = 1714572000;
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory(std::cerr);
  DummyAdService ads;
  DummyLinkOpener links;
  DummyPurchaseService purchases;
  PlayerReplays replays;
  World world;
  PlayerSession session;
  Vec2 at;
  int passes = 0;
  float seconds = 0;
};

TEST(ReplayPlaybackTest, APersonsMatchesPlayAgainFromWhereTheMenuLeftTheWorld) {
  LiveSession live;
  live.idle(30);
  live.tap("Play Button");
  live.idle(400);
  live.tap("Build Tower");
  live.tap("Cell 1");
  live.zoom(2);
  live.drag({640, 360}, {-120, -45.5f});
  live.idle(900);
  live.tap("Build Tower");
  live.tap("Cell 5");
  live.idle(600);
  live.tap("Pause Button");
  live.tap("Menu Button");
  live.answerCard(0);
  live.now += 300;
  live.idle(60);
  live.tap("Play Button");
  live.idle(300);
  live.tap("Build Tower");
  live.tap("Cell 2");
  live.idle(1200);
  live.replays.recorder().finishMatch();

  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 2u);
  for (const ReplayEntry& entry : kept) {
    const std::vector<std::uint8_t> bytes = *live.replays.library().bytes(entry.id);
    const Verification v = verified(bytes);
    EXPECT_EQ(v.outcome, Verification::Outcome::Agrees)
        << entry.id << ": " << describeVerification(v);
    EXPECT_GT(v.replayed.waves, 0);
  }
  const Replay second = *parseReplay(*live.replays.library().bytes(kept[0].id)).replay;
  EXPECT_EQ(second.start.clock.timeScale, 0.0f) << "the first match was left paused";
  EXPECT_EQ(kept[0].when, "2024-05-01 14:05");
}

// Escape and back go into the replay as what they are, and the game decides there as it did:
// with nothing open the match paused, on the pause panel it resumed.
TEST(ReplayPlaybackTest, APersonsBackRequestsPlayAgainAsBackRequests) {
  LiveSession live;
  live.tap("Play Button");
  live.idle(300);
  live.back();
  ASSERT_EQ(live.world.findWithTag("GameController")->getComponent<GameController>()->SpeedGame, 0);
  live.idle(200);
  live.back();
  live.idle(700);
  live.replays.recorder().finishMatch();
  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 1u);
  const std::vector<std::uint8_t> bytes = *live.replays.library().bytes(kept[0].id);
  const Replay replay = *parseReplay(bytes).replay;
  EXPECT_EQ(
      std::count_if(replay.events.begin(), replay.events.end(),
                    [](const ReplayEvent& e) { return std::holds_alternative<BackEvent>(e); }),
      2);
  EXPECT_EQ(
      std::count_if(replay.events.begin(), replay.events.end(),
                    [](const ReplayEvent& e) { return std::holds_alternative<PauseEvent>(e); }),
      0);
  const Verification v = verified(bytes);
  EXPECT_EQ(v.outcome, Verification::Outcome::Agrees) << describeVerification(v);
}

// Leaving from the pause panel shows the progress panel on the way out; the replay of such a
// match ends on the board alone under the viewer's card: no panel the watcher never opened,
// one way out ("Close", the viewer's own) and none that answers nothing.
TEST(ReplayPlaybackTest, AMatchLeftFromThePausePanelEndsOnTheBoardUnderTheEndCard) {
  LiveSession live;
  live.tap("Play Button");
  live.idle(200);
  live.tap("Pause Button");
  live.tap("Menu Button");
  live.answerCard(0);
  ASSERT_EQ(live.world.currentScene(), kMainMenuScene);
  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 1u);
  const Replay replay = *parseReplay(*live.replays.library().bytes(kept[0].id)).replay;

  const Vec2 window{1280, 720};
  ReplayViewer viewer(std::make_shared<const Replay>(replay), live.game, live.audio, "A replay");
  viewer.press(ReplayViewer::Control::Speed8);
  for (int i = 0; i < 10000 && !viewer.playback().over(); ++i) {
    viewer.step({}, 1.0f / 60.0f, window, 1, {});
  }
  ASSERT_TRUE(viewer.playback().over());
  DrawList drawn;
  viewer.draw(window, 1, {}, drawn);
  std::map<std::string, int> texts;
  for (const DrawList::Entry& e : drawn.entries()) {
    if (e.kind == DrawList::Kind::Text) {
      ++texts[drawn.text(e).text];
    }
  }
  EXPECT_EQ(texts["Replay over"], 1);
  EXPECT_EQ(texts["Close"], 1);
  EXPECT_EQ(texts["Progress"], 0);
  EXPECT_EQ(texts["Paused"], 0);
  EXPECT_EQ(texts["Main menu"], 0);
}

// A release and a move after it can reach the game in one frame (a fast display runs passes
// without a frame between them); where that frame leaves the pointer decides whether the
// release clicks, so the replay keeps that move although the pointer is up.
TEST(ReplayPlaybackTest, AMoveAfterAReleaseInTheSameFrameIsKept) {
  LiveSession live;
  live.tap("Play Button");
  live.idle(200);
  live.tap("Pause Button");
  live.tap("Menu Button");
  ASSERT_TRUE(live.cards.isOpen());
  const Vec2 size{1280, 720};
  const WindowRect yes = OverlayCards::layOut(*live.cards.front(), size, 1).buttons[0];
  live.at = {yes.left + yes.width / 2, yes.top + yes.height / 2};
  live.pass(PointerFrame{true, live.at, true, live.at, 0, false});
  live.pass(PointerFrame{false, {}, false, live.at, 0, false});
  // The held release goes to the game in a pass too short for a frame, the move in the next.
  live.pass(PointerFrame{false, {}, false, live.at, 0, false}, 0.001f);
  live.at = {live.at.x + 150, live.at.y - 90};
  live.pass(PointerFrame{false, {}, false, live.at, 0, false});
  live.idle(60);
  const bool left = live.world.currentScene() == kMainMenuScene;
  live.replays.recorder().finishMatch();

  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 1u);
  const Replay replay = *parseReplay(*live.replays.library().bytes(kept[0].id)).replay;
  SilentAudioOutput silence;
  ReplayPlayback playback(std::make_shared<const Replay>(replay), live.game, silence);
  playback.runToEnd();
  EXPECT_EQ(playback.framesRun(), playback.frameCount());
  EXPECT_EQ(playback.world().currentScene() == kMainMenuScene, left);
}

// Where the camera last read the held pointer, in screen pixels, as a script reads it.
Vec2 heldPointerOnScreen(World& world) {
  Reflection r;
  world.mainCamera()->gameObject().getComponent<CameraController>()->reflect(r);
  const FieldInfo* field = r.findField("current_position");
  const Vec3 at = field != nullptr ? *std::get<Vec3*>(field->target) : Vec3{};
  return {at.x, at.y};
}

// The window's pointer keeps its window pixel when the window changes height, and a replay's
// its screen pixel, as replays always had it: a drag held across a change of height plays again
// to the view it left, and a replay that has no word of the window's pixel (as older ones do
// not) keeps the screen pixel.
TEST(ReplayPlaybackTest, ADragHeldAcrossAChangeOfHeightPlaysAgainAsItWasPlayed) {
  LiveSession live;
  live.tap("Play Button");
  live.idle(200);
  live.at = {640, 400};
  live.pass(PointerFrame{true, live.at, true, live.at, 0, false});
  live.at = {600, 380};
  live.pass(PointerFrame{false, {}, true, live.at, 0, false});
  live.world.screen() = Screen{1280, 600, 1};
  for (int i = 0; i < 5; ++i) {
    live.pass(PointerFrame{false, {}, true, live.at, 0, false});
  }
  live.pass(PointerFrame{false, {}, false, live.at, 0, false});
  live.idle(30);
  const Vec3 view = live.world.mainCamera()->transform().position();
  ASSERT_EQ(heldPointerOnScreen(live.world), (Vec2{600, 220}));
  live.replays.recorder().finishMatch();

  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 1u);
  Replay replay = *parseReplay(*live.replays.library().bytes(kept[0].id)).replay;
  SilentAudioOutput silence;
  {
    ReplayPlayback playback(std::make_shared<const Replay>(replay), live.game, silence);
    playback.runToEnd();
    EXPECT_EQ(playback.world().mainCamera()->transform().position(), view);
    EXPECT_EQ(heldPointerOnScreen(playback.world()), (Vec2{600, 220}));
  }

  // What the recorder adds after the change, and an older one did not write.
  const auto change = std::find_if(replay.events.begin(), replay.events.end(), [](const auto& e) {
    return std::holds_alternative<ScreenEvent>(e);
  });
  ASSERT_NE(change, replay.events.end());
  ASSERT_TRUE(std::holds_alternative<PointerEvent>(*(change + 1)));
  replay.events.erase(change + 1);
  ReplayPlayback older(std::make_shared<const Replay>(replay), live.game, silence);
  older.runToEnd();
  EXPECT_EQ(heldPointerOnScreen(older.world()), (Vec2{600, 340}));
  EXPECT_FALSE(older.world().mainCamera()->transform().position() == view);
}

std::size_t cellsBuilt(const World& world) {
  std::size_t built = 0;
  for (const ObjectRef& cell : world.findAllWithTag("TowerCell")) {
    built += cell->getComponent<TileMapController>()->isOccupied() ? 1 : 0;
  }
  return built;
}

// A phone's cut-outs move the interface, and so what a press lands on: a match played with
// them, and with them changing as the phone turns round, plays again with them, and would not
// without.
TEST(ReplayPlaybackTest, AMatchPlayedAroundAPhonesCutOutsPlaysAgainWithThem) {
  LiveSession live;
  live.world.screen() = Screen{2532, 1170, 3, SafeInsets{141, 0, 0, 63}};
  live.tap("Play Button");
  live.idle(200);
  live.tap("Build Tower");
  live.tap("Cell 11");
  live.world.screen().safeInsets = SafeInsets{0, 0, 141, 63};
  live.idle(5);
  live.world.screen() = Screen{2532, 1160, 3, SafeInsets{0, 0, 141, 63}};
  live.idle(400);
  live.tap("Build Tower");
  live.tap("Cell 14");
  live.idle(30);
  const std::size_t built = cellsBuilt(live.world);
  ASSERT_EQ(built, 2u) << "both presses built";
  live.replays.recorder().finishMatch();

  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 1u);
  const std::vector<std::uint8_t> bytes = *live.replays.library().bytes(kept[0].id);
  EXPECT_EQ(verified(bytes).outcome, Verification::Outcome::Agrees)
      << describeVerification(verified(bytes));
  Replay replay = *parseReplay(bytes).replay;
  std::vector<std::string> lines;
  for (const ReplayEvent& e : replay.events) {
    if (const auto* line = std::get_if<ScriptLineEvent>(&e)) {
      lines.push_back(line->line);
    }
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"screen 2532 1170 3 141 0 0 63",
                                             "screen 2532 1170 3 0 0 141 63",
                                             "screen 2532 1160 3 0 0 141 63"}));
  SilentAudioOutput silence;
  ReplayPlayback played(std::make_shared<const Replay>(replay), live.game, silence);
  played.runToEnd();
  EXPECT_EQ(cellsBuilt(played.world()), built);

  std::erase_if(replay.events,
                [](const ReplayEvent& e) { return std::holds_alternative<ScriptLineEvent>(e); });
  ReplayPlayback without(std::make_shared<const Replay>(replay), live.game, silence);
  without.runToEnd();
  EXPECT_LT(cellsBuilt(without.world()), built) << "the presses land elsewhere without them";
}

// The menu's daily match starts from the day's seed and is kept as that day's; a replay that
// claims the day but started elsewhere is found out.
TEST(PlayerReplaysTest, TheDailyMatchStartsFromTheDaysSeed) {
  LiveSession live;
  live.idle(30);
  live.tap("Daily Match Button");
  live.idle(600);
  live.replays.recorder().finishMatch();
  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].daily);
  Replay replay = *parseReplay(*live.replays.library().bytes(kept[0].id)).replay;
  ASSERT_EQ(replay.start.dailyDay, live.replays.today());
  EXPECT_EQ(replay.start.random, Random(dailySeed(*replay.start.dailyDay)).state());
  EXPECT_EQ(live.replays.bestDailyScore(live.replays.today()), kept[0].figures.score);
  EXPECT_EQ(verified(encodeReplay(replay)).outcome, Verification::Outcome::Agrees);
  replay.start.random[0] ^= 1;
  const Verification elsewhere = verified(encodeReplay(replay));
  EXPECT_EQ(elsewhere.outcome, Verification::Outcome::Disagrees);
  EXPECT_NE(elsewhere.problem.find("daily"), std::string::npos);
}

// The records learn from the shelf which day's daily match a match is: the day it counts in
// the days in a row, while an ordinary match after it counts for no day. What the matches earn
// is dated by the player's calendar.
TEST(PlayerReplaysTest, ADailyMatchCountsForItsDayInTheRecordsAndTheNextMatchDoesNot) {
  LiveSession live;
  const auto leave = [&live] {
    live.tap("Pause Button");
    live.tap("Menu Button");
    // Yes; the finger goes back where it was, so that no move of it comes in the frame that
    // takes the release the card held.
    ASSERT_TRUE(live.cards.isOpen());
    const Vec2 finger = live.at;
    const WindowRect r = OverlayCards::layOut(*live.cards.front(), {1280, 720}, 1).buttons.at(0);
    const Vec2 yes{r.left + r.width / 2, r.top + r.height / 2};
    live.pass(PointerFrame{true, yes, true, yes, 0, false});
    live.pass(PointerFrame{false, {}, false, yes, 0, false});
    live.at = finger;
    live.idle(20);
    ASSERT_EQ(live.world.currentScene(), kMainMenuScene);
  };
  live.idle(30);
  const std::int32_t day = live.replays.today();
  live.tap("Daily Match Button");
  live.idle(100);
  live.tap("Buy Button 25");
  leave();
  EXPECT_EQ(live.store->getInt(record_key::kLastDailyDay), storedDay(day));
  EXPECT_EQ(live.store->getInt(record_key::kDailyRun), 1);
  EXPECT_EQ(dayEarned(*live.store, Achievement::ToughEnemyCalled), day);

  live.now += 24 * 60 * 60;
  live.tap("Play Button");
  live.idle(100);
  leave();
  EXPECT_EQ(live.store->getInt(record_key::matchesPlayed(0)), 2);
  EXPECT_EQ(live.store->getInt(record_key::kLastDailyDay), storedDay(day));
  live.tap("Daily Match Button");
  live.idle(100);
  leave();
  EXPECT_EQ(live.store->getInt(record_key::kLastDailyDay), storedDay(day + 1));
  EXPECT_EQ(live.store->getInt(record_key::kDailyRun), 2);
}

TEST(PlayerReplaysTest, TheShelfWatchesSharesAndOpensAndRefusesOtherRulesPolitely) {
  LiveSession live;
  live.tap("Play Button");
  live.idle(200);
  live.tap("Pause Button");
  live.tap("Menu Button");
  live.answerCard(0);
  const std::vector<ReplayEntry> kept = live.replays.replays();
  ASSERT_EQ(kept.size(), 1u);
  const std::vector<std::uint8_t> bytes = *live.replays.library().bytes(kept[0].id);

  live.replays.watch(kept[0].id);
  ASSERT_TRUE(live.replays.watching());
  live.replays.viewer()->press(ReplayViewer::Control::Close);
  live.idle(1);
  EXPECT_FALSE(live.replays.watching());

  live.replays.share(kept[0].id);
  ASSERT_EQ(live.sharing.shared.size(), 1u);
  EXPECT_EQ(live.sharing.shared[0], bytes);
  ASSERT_TRUE(live.cards.isOpen());
  EXPECT_EQ(live.cards.front()->title, "Replay shared");
  live.answerCard(0);

  Replay newer = *parseReplay(bytes).replay;
  newer.start.rulesVersion += 1;
  live.replays.open(encodeReplay(newer), "a friend's file");
  EXPECT_FALSE(live.replays.watching());
  ASSERT_TRUE(live.cards.isOpen());
  EXPECT_NE(live.cards.front()->text.find("a newer version of the game's rules"),
            std::string::npos);
  live.answerCard(0);

  live.sharing.toHand = bytes;
  live.replays.openFromOutside();
  EXPECT_TRUE(live.replays.watching());
}

} // namespace
} // namespace mw
