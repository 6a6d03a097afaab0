/*
 * Tests the desktop game from the player's pointer down to the finished program. Most of the
 * in-process tests drive a LiveGame: pointer events are queued in its own Input, a pass steps the
 * session, the session feeds either the open card or the world, and a recorder writes down what
 * the game heard. That recording, with queries added at its end, then runs through the script
 * runner on a fresh game, and its answers are compared with the live world. Other tests work on
 * cards, ads and purchases directly, or render draw lists to images and compare pixels. The last
 * group starts the program with a command line and checks its exit status, output, errors and
 * files. Stored progress goes in before start(), and start() comes before a pass or click.
 */
#include "app/script_command.h"
#include "build_settings.h"
#include "cards/overlay_cards.h"
#include "cards/window_palette.h"
#include "drivers/headless/silent_audio_output.h"
#include "drivers/sdl/sdl_screenshot.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/number_format.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/match/rules_version.h"
#include "game/towers/tower_display.h"
#include "program_fixture.h"
#include "replay/replay_link.h"
#include "services/ads/house_ad_service.h"
#include "services/links/dummy_link_opener.h"
#include "services/purchases/confirm_purchase_service.h"
#include "services/store/store_read_recorder.h"
#include "session/player_session.h"
#include "session/progress_backup.h"
#include "session/session_recorder.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

// LiveGame gives the world a screen of this same size, so one window pixel is one screen pixel.
// The fixed points and ranges further down, such as those in openCells, are chosen for 1280 x 720
// and have to be revisited if this changes.
constexpr Vec2 kWindow{1280, 720};
constexpr Color kBlack{0, 0, 0, 255};

// No test may need a display or a sound card.
void useDummySdlDrivers() {
  // The last argument makes setenv replace a value already in the environment, so a driver chosen
  // in the developer's shell does not win. SDL reads these when it starts video or audio, so the
  // call has to come before that.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Returns the first live object with the name, or nullptr; the world keeps ownership. There is no
// check for activity, and the test of the back button relies on that: it looks up the settings
// panel again after the panel has closed.
GameObject* named(const World& world, const std::string_view name) {
  for (GameObject* o : world.liveObjects()) {
    if (o->name() == name) {
      return o;
    }
  }
  return nullptr;
}

// Halves the size from the left and top edges, so a rectangle at left 100 with width 50 has its
// centre at x 125. The result is a window point, ready to be passed to a click or to buttonAt.
Vec2 centre(const WindowRect& r) {
  return {r.left + r.width / 2, r.top + r.height / 2};
}

// Collects the objects that carry a tower and are active together with their parents, so a tower
// hidden by itself or by a parent is not counted. An empty result means that no tower stands.
std::vector<GameObject*> withTowers(const World& world) {
  std::vector<GameObject*> out;
  for (GameObject* o : world.liveObjects()) {
    if (o->getComponent<TowerDisplay>() != nullptr && o->activeInHierarchy()) {
      out.push_back(o);
    }
  }
  return out;
}

// A person's game as the window runs it, minus the window: the pointer goes in as a window's
// events leave it, the frame times are uneven like real ones, and the session is recorded.
class LiveGame {
public:
  LiveGame()
      : store_(SqliteStore::openInMemory(log_)), reads_(*store_, recorder_),
        world_(PlatformServices{reads_, ads_, links_, audio_, purchases_}) {
    // Assets and the scene catalogue go in before start() asks for a scene by number. The screen
    // size is set here too, because the conversions between world, screen and window points depend
    // on it.
    registerGameAssets(world_.resources());
    world_.setSceneCatalog(scenes_);
    world_.screen() = Screen{static_cast<int>(kWindow.x), static_cast<int>(kWindow.y)};
  }

  // Progress from an earlier run: written past the recorder, as a file on disk would hold it.
  PersistentStore& storedProgress() { return *store_; }
  World& world() { return world_; }
  OverlayCards& cards() { return cards_; }
  HouseAdService& ads() { return ads_; }
  PlayerSession& session() { return *session_; }

  // Has to be called before run, click or session(), as session_ is empty until the emplace here.
  // A second call would replace the session while keeping the same world, store and recorder. The
  // result is the session's own success flag, which the tests assert.
  bool start(const std::uint64_t seed, const int scene) {
    session_.emplace(PlayerSessionParts{world_, cards_, &ads_, &purchases_, &recorder_});
    session_->setBannerScene(kMainMenuScene);
    return session_->start(seed, scene);
  }

  // Frame times as a window measures them: uneven, some capped, a few alike in a row.
  void run(const int passes) {
    // next_ carries on from one call to the next, so the seven times repeat through the whole test
    // and do not restart with each run. After a first run(20), for example, the next pass uses
    // entry 20 % 7 = 6, which is 0.0158 seconds.
    static constexpr std::array<float, 7> kTimes = {0.1f,         0.1f, 0.0171234f, 1.0f / 60.0f,
                                                    1.0f / 60.0f, 0.1f, 0.0158f};
    for (int i = 0; i < passes; ++i) {
      // The pointer methods below only queue events. beginFrame comes before the snapshot so that
      // what was queued since the last pass is part of the frame the session is stepped with.
      seen_.beginFrame();
      session_->step(PointerFrame::of(seen_), kTimes[next_++ % kTimes.size()]);
    }
  }

  // A pass too soon after the last for the game to run a frame, as on a fast display.
  void passWithoutFrame() {
    // The pointer still advances as in run, but with no time passed. next_ is left alone, so the
    // sequence of frame times is the same as if this pass had not happened.
    seen_.beginFrame();
    session_->step(PointerFrame::of(seen_), 0.0f);
  }

  void moveTo(const Vec2 windowPoint) { seen_.queuePointer(Input::EventKind::Move, windowPoint); }
  // Held down from one point to another over a few passes, as a finger pans the board.
  void drag(const Vec2 from, const Vec2 to) {
    // Takes ten passes: one for the press, eight for the moves and one for the release. From {640,
    // 420} to {600, 560} the pointer goes 5 pixels left and 17.5 down per step, so the first move
    // ends at {635, 437.5}. A jump in one pass would not look like a pan.
    moveTo(from);
    seen_.queuePointer(Input::EventKind::Down, from);
    run(1);
    for (int step = 1; step <= 8; ++step) {
      const float t = static_cast<float>(step) / 8;
      moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      run(1);
    }
    seen_.queuePointerUp();
    run(1);
  }
  // Uses the queued position and not the one of the last frame, so moveTo followed by press in the
  // same pass presses at the new point. The press is held until release() is called and another
  // pass has run.
  void press() { seen_.queuePointer(Input::EventKind::Down, seen_.state().queuedPosition); }
  // Escape, or the back button.
  void back() {
    seen_.queueBackRequest();
    run(1);
  }
  void release() { seen_.queuePointerUp(); }
  // Down in one pass, up in the next, as a quick click is seen.
  void click(const Vec2 windowPoint) {
    // The press and the release get a pass each, so the session sees the button go down in one
    // frame and up in the next. A click therefore uses up two frame times, which matters when a
    // test counts passes.
    moveTo(windowPoint);
    seen_.queuePointer(Input::EventKind::Down, windowPoint);
    run(1);
    seen_.queuePointerUp();
    run(1);
  }

  // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
  // function that returns one. If the object or its rectangle is missing, the failure is recorded
  // and {0, 0} is returned, so the test goes on and may fail again further down.
  Vec2 centreOf(const std::string_view name) const {
    const GameObject* object = named(world_, name);
    EXPECT_NE(object, nullptr) << name;
    const std::optional<WindowRect> rect =
        object != nullptr ? elementWindowRect(*object, kWindow) : std::nullopt;
    EXPECT_TRUE(rect.has_value()) << name;
    return rect ? centre(*rect) : Vec2{};
  }
  // Lays out the front card as it is now, so a card must be open when this is called. The index
  // follows the order in which the card lists its buttons: on a purchase 0 confirms and 1 cancels,
  // and on the question about leaving 0 is "Yes" and 1 is "No". A wrong index throws from at().
  Vec2 cardButton(const std::size_t index) const {
    return centre(OverlayCards::layOut(*cards_.front(), kWindow, 1).buttons.at(index));
  }
  // On the card, but on none of its buttons.
  Vec2 cardTitle() const { return centre(OverlayCards::layOut(*cards_.front(), kWindow, 1).title); }
  // Goes from world to screen through the camera and from there to the window. It is worked out
  // anew on each call, so after a pan the same cell gives a different window point; a point kept
  // from before the pan would miss.
  Vec2 windowPointOf(const Vec3 worldPoint) const {
    const Vec3 screen = world_.mainCamera()->worldToScreen(worldPoint);
    return world_.screen().toWindow({screen.x, screen.y});
  }

  // Two free cells well inside the board, clear of the interface.
  std::vector<GameObject*> openCells() const {
    // Returns the cells whose centres lie strictly inside the range, which may be fewer than two
    // or more, so callers check the size first. The test is made with the camera as it stands at
    // the call; the pointers stay usable after a pan, although the cells then show elsewhere.
    std::vector<GameObject*> cells;
    for (const ObjectRef& cell : world_.findAllWithTag("TowerCell")) {
      const Vec2 at = windowPointOf(cell->transform().position());
      if (at.x > 150 && at.x < 1100 && at.y > 200 && at.y < 560) {
        cells.push_back(cell.get());
      }
    }
    return cells;
  }

  // Two clicks with two passes after each, eight passes in all. The cell's window point is
  // computed after the first click has been handled, and the extra passes give the game frames to
  // react before the next input.
  void buildTowerOn(const GameObject& cell) {
    click(centreOf("Build Tower"));
    run(2);
    click(windowPointOf(cell.transform().position()));
    run(2);
  }

  std::string recording() {
    // The recorder holds back frame lines so that equal ones can be folded into one. Without the
    // flush the text would lack what is still held, and a replay would stop short of the live
    // game.
    recorder_.flush();
    return recording_.str();
  }

  // What `mergewave script` prints for the recording followed by `queries`.
  std::string replay(const std::string& queries) {
    // The queries follow the recording, so they ask about the game as it stands after its last
    // recorded line. The runner gets its own scenes and none of this object's world or store:
    // whatever it needs to reach the same state has to be in the recording.
    std::istringstream script(recording() + queries);
    std::ostringstream out;
    std::ostringstream err;
    const GameScenes scenes;
    EXPECT_EQ(runScript(script, out, err, scenes, registerGameAssets, ScriptOptions{}), 0)
        << err.str();
    return out.str();
  }

private:
  // Order matters in these fields, as members are built from top to bottom. The store is opened
  // with log_, the recorder writes to recording_, reads_ needs the store and the recorder, and
  // world_ takes the services above it. session_ comes after world_ and so is destroyed before it.
  std::ostringstream log_;
  std::unique_ptr<SqliteStore> store_;
  std::ostringstream recording_;
  SessionRecorder recorder_{recording_};
  // The world reads its stored values through this wrapper, which is how they reach the recording.
  // storedProgress() hands out the store underneath, so what a test sets or checks there is not
  // recorded by itself.
  StoreReadRecorder reads_;
  OverlayCards cards_;
  HouseAdService ads_{cards_};
  ConfirmPurchaseService purchases_{cards_};
  DummyLinkOpener links_;
  SilentAudioOutput audio_;
  GameScenes scenes_;
  World world_;
  std::optional<PlayerSession> session_;
  // This is the window's view of the pointer, separate from the world's own input. The two can
  // differ: a press that went to a card is known here but was not heard by the game.
  Input seen_;
  std::size_t next_ = 0;
};

// Splits at line breaks and drops them. Text that ends in a line break gives no empty last entry,
// so "1\n0\n" becomes two lines, and empty text gives none.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Recording and replaying

TEST(DesktopReplayTest, ARecordedSessionReplaysThroughTheRunnerToTheSameGame) {
  LiveGame game;
  // Progress from earlier runs: the replay starts on a fresh store and must be given it.
  game.storedProgress().setInt("BonusGold", 170);
  game.storedProgress().setInt("Gems", 40);
  ASSERT_TRUE(game.start(11, kMainMenuScene));
  game.run(20);
  game.click(game.centreOf("Accept Button"));

  // The house ad is ready after its real-time wait; its card takes every click until closed.
  game.run(30);
  // The click shows a card only if the ad has finished loading, so the assertion below also proves
  // that the passes above covered the wait. Shortening them can break the test here.
  game.click(game.centreOf("Watch Ad Button"));
  ASSERT_TRUE(game.cards().isOpen());
  // A click on the title is on the card but on no button, so the card has to stay. Together with
  // the click on Play below it shows that the card swallows input without closing, until its one
  // button is pressed.
  game.click(game.cardTitle());
  game.click(game.centreOf("Play Button")); // under the card: the game must not hear it
  ASSERT_TRUE(game.cards().isOpen());
  ASSERT_EQ(game.world().currentScene(), kMainMenuScene);
  game.click(game.cardButton(0));
  ASSERT_FALSE(game.cards().isOpen());

  // A test purchase, confirmed on its card.
  game.click(game.centreOf("Shop Button"));
  game.run(3);
  game.click(game.centreOf("Gem Pack 2"));
  ASSERT_TRUE(game.cards().isOpen());
  // Time passes here while the card is open and the game stands still. These ten passes must not
  // turn up as game frames in the recording, or the replay would run ahead of the live game.
  game.run(10);
  game.click(game.cardButton(0));
  game.click(game.centreOf("Shop Close Button"));
  // 40 gems were stored before the start and the pack adds 250, which makes 290. The replay has to
  // reach the same sum from the recorded stored value and the recorded purchase.
  ASSERT_EQ(game.storedProgress().getInt("Gems"), 290);

  game.click(game.centreOf("Play Button"));
  game.run(3);
  ASSERT_EQ(game.world().currentScene(), kMatchScene);
  // The cells are picked once, before the pan. Only the pointers are kept; buildTowerOn works out
  // the window point of the second cell after the camera has moved.
  const std::vector<GameObject*> cells = game.openCells();
  ASSERT_GE(cells.size(), 2u);
  game.buildTowerOn(*cells[0]);
  // A pan of the board moves the camera, so the second cell is pressed where it now shows.
  GameObject* const camera = &game.world().mainCamera()->gameObject();
  const Vec3 cameraBefore = camera->transform().position();
  game.drag({640, 420}, {600, 560});
  ASSERT_FALSE(camera->transform().position() == cameraBefore) << "the drag must pan";
  game.buildTowerOn(*cells[1]);
  // 600 passes are 85 rounds of the seven frame times and five more, about 31 seconds of play.
  // That has to be enough for a wave to start and for enemies to be on the board, which the
  // assertions below check before anything is compared.
  game.run(600);

  World& world = game.world();
  auto& controller = *world.findWithTag("GameController")->getComponent<GameController>();
  ASSERT_EQ(withTowers(world).size(), 2u) << "both clicks on cells must have built";
  ASSERT_GE(controller.WaveIndex, 1) << "the session must reach a wave";
  ASSERT_FALSE(world.findAllWithTag("Enemy").empty());

  // The answers come back in the order of the queries, and got[] below is indexed by that order.
  // The first eight take one line each, and "ads" is last because its answer may run over several
  // lines; a new query before it shifts the indexes after it.
  const std::string answers =
      game.replay("get GameController.GoldCoins\nget GameController._score\n"
                  "get GameController.WaveIndex\nget GameController.playerHP\n"
                  "count TowerDisplay\ncount #Enemy\nstore get int Gems\n"
                  "get CameraController.position\nads\n");
  const std::vector<std::string> got = lines(answers);
  ASSERT_GE(got.size(), 9u) << answers;
  // The expected values are read from the live world and not written down as numbers, so a change
  // in game balance does not break the comparison. The replay has to agree with the live game,
  // whatever the figures are.
  EXPECT_EQ(got[0], std::to_string(controller.goldCoins()));
  EXPECT_EQ(got[1], std::to_string(controller.currentScore()));
  EXPECT_EQ(got[2], std::to_string(controller.WaveIndex));
  EXPECT_EQ(got[3], std::to_string(controller.playerHitPoints()));
  EXPECT_EQ(got[4], "2");
  EXPECT_EQ(got[5], std::to_string(world.findAllWithTag("Enemy").size()));
  EXPECT_EQ(got[6], "290");
  const Vec3 panned = camera->transform().position();
  // The position is compared as text in the shortest form that formatShortestFloat gives, with no
  // tolerance. A camera that ended a little off through a missing or differently timed frame would
  // fail here.
  EXPECT_EQ(got[7], formatShortestFloat(panned.x) + " " + formatShortestFloat(panned.y) + " " +
                        formatShortestFloat(panned.z));
  // The runner's game showed the ad too, so the load completed before the click there as well.
  EXPECT_NE(answers.find("\nshow rewarded "), std::string::npos) << answers;
}

// The window's pointer keeps its window pixel when the window changes height; the runner's
// keeps its screen pixel, so a recording puts a pointer held across the change back in place.
TEST(DesktopReplayTest, ADragHeldWhileTheWindowChangesHeightReplaysToTheSameView) {
  LiveGame game;
  ASSERT_TRUE(game.start(4, kMatchScene));
  game.run(3);
  game.moveTo({640, 400});
  game.press();
  game.run(1);
  game.moveTo({600, 380});
  game.run(1);
  // The height changes from 720 to 600 while the pointer is held and no new move is queued. Four
  // passes then run with the pointer at the same window pixel but at a different screen height,
  // which is the case the recording has to carry over.
  game.world().screen() = Screen{1280, 600};
  game.run(4);
  game.release();
  game.run(3);
  const Vec3 view = game.world().mainCamera()->transform().position();
  const std::vector<std::string> got =
      lines(game.replay("get CameraController.position\nget CameraController.current_position\n"));
  ASSERT_EQ(got.size(), 2u) << game.recording();
  EXPECT_EQ(got[0], formatShortestFloat(view.x) + " " + formatShortestFloat(view.y) + " " +
                        formatShortestFloat(view.z))
      << game.recording();
  // Window y 380 in a window 600 high is 600 - 380 = 220 on the screen, where y counts upwards; at
  // the old height it was 340. rfind with position 0 is a test of the prefix, so the third number
  // is left open.
  EXPECT_EQ(got[1].rfind("600 220 ", 0), 0u) << got[1];
}

// Leaving a match loses it, so the window asks first; the game, and the recording, hear only
// the answer: a release that clicks for "yes", a cancelled pointer for "no".
TEST(DesktopReplayTest, LeavingAMatchAsksFirstAndTheRecordingHoldsOnlyTheAnswer) {
  // Both answers run on a new game with the same seed, so the second round inherits nothing from
  // the first. Button 0 is "Yes" and button 1 is "No".
  for (const bool leave : {false, true}) {
    LiveGame game;
    ASSERT_TRUE(game.start(5, kMatchScene));
    game.run(3);
    game.click(game.centreOf("Pause Button"));
    game.run(2);
    game.click(game.centreOf("Menu Button"));
    ASSERT_TRUE(game.cards().isOpen()) << "the question comes before the click";
    EXPECT_EQ(game.cards().front()->title, "Leave the match? It is lost.");
    EXPECT_EQ(game.world().currentScene(), kMatchScene);
    game.click(game.cardButton(leave ? 0 : 1));
    game.run(3);
    EXPECT_FALSE(game.cards().isOpen());
    EXPECT_EQ(game.world().currentScene(), leave ? kMainMenuScene : kMatchScene) << leave;
    // MenuController is counted in the menu and GameController in the match, so the pair of counts
    // tells which scene the replay ended in: "1, 0" after leaving and "0, 1" after staying.
    EXPECT_EQ(game.replay("count MenuController\ncount GameController\n"),
              leave ? "1\n0\n" : "0\n1\n")
        << game.recording();
  }
}

// The answer's release reaches the game where the press was, even when the pointer moves on
// before the game's next frame: it must not land on whatever lies under the pointer by then.
TEST(DesktopReplayTest, AnAnsweredQuestionClicksWhereItWasAskedWhateverThePointerDoesNext) {
  for (const bool leave : {false, true}) {
    LiveGame game;
    ASSERT_TRUE(game.start(5, kMatchScene));
    game.run(3);
    game.click(game.centreOf("Pause Button"));
    game.run(2);
    // Taken while the pause panel is open and before the question appears. The pointer is sent to
    // this button later, after the answer, where a misplaced release would resume the match.
    const Vec2 resume = game.centreOf("Resume Button");
    game.click(game.centreOf("Menu Button"));
    ASSERT_TRUE(game.cards().isOpen());
    game.click(game.cardButton(leave ? 0 : 1));
    // No game frame runs in this pass or in the one after the move. The answer given on the card
    // is therefore still waiting for the game when the pointer already stands on Resume; with a
    // normal run(1) here the case would not arise.
    game.passWithoutFrame();
    game.moveTo(resume);
    game.passWithoutFrame();
    game.run(3);
    EXPECT_EQ(game.world().currentScene(), leave ? kMainMenuScene : kMatchScene) << leave;
    if (!leave) {
      EXPECT_EQ(
          game.world().findWithTag("GameController")->getComponent<GameController>()->SpeedGame, 0)
          << "still paused: the declined release must not resume the match";
    }
    EXPECT_EQ(game.replay("count MenuController\ncount GameController\n"),
              leave ? "1\n0\n" : "0\n1\n")
        << game.recording();
  }
}

// "Yes" loses the match, so it is the answer a player must reach for: "No" is drawn as the one
// to press, and a click beside the card, Escape or back all answer "No".
TEST(DesktopReplayTest, TheSafeAnswerIsTheProminentOneAndEveryWayOutOfTheQuestionIsNo) {
  enum class WayOut { ClickBeside, Back };
  for (const WayOut way : {WayOut::ClickBeside, WayOut::Back}) {
    LiveGame game;
    ASSERT_TRUE(game.start(5, kMatchScene));
    game.run(3);
    game.click(game.centreOf("Pause Button"));
    game.run(2);
    game.click(game.centreOf("Menu Button"));
    ASSERT_TRUE(game.cards().isOpen());
    // This reference points into the open card, so it is used before the answer below closes the
    // card.
    const Card& question = *game.cards().front();
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[static_cast<std::size_t>(question.mainButton)].caption, "No");
    if (way == WayOut::ClickBeside) {
      // A point near the corner of the window, well away from the card. The question names "No" as
      // its cancel answer, so this click and the back request have to end in the same state.
      game.click({8, 8});
    } else {
      game.back();
    }
    game.run(3);
    EXPECT_FALSE(game.cards().isOpen());
    EXPECT_EQ(game.world().currentScene(), kMatchScene);
    EXPECT_EQ(game.world().findWithTag("GameController")->getComponent<GameController>()->SpeedGame,
              0)
        << "still paused: the back went to the card, not to the pause panel";
    const std::string recording = game.recording();
    EXPECT_EQ(recording.find("\nback\n"), std::string::npos) << "the game never heard it";
    EXPECT_EQ(game.replay("count GameController\nget GameController.PausePopUp.active\n"),
              "1\ntrue\n")
        << recording;
  }
}

// A back the game hears is a line of its own in the recording, which replays to the same game.
TEST(DesktopReplayTest, ABackIsRecordedAndReplaysToTheSameGame) {
  LiveGame game;
  ASSERT_TRUE(game.start(5, kMainMenuScene));
  game.run(3);
  game.click(game.centreOf("Accept Button"));
  game.click(game.centreOf("Game Settings Button"));
  game.run(2);
  // Without this check the test could pass for the wrong reason: a panel that had not opened would
  // also be found closed after the back.
  ASSERT_TRUE(named(game.world(), "Settings Panel")->activeSelf());
  game.back();
  game.run(2);
  EXPECT_FALSE(named(game.world(), "Settings Panel")->activeSelf());
  const std::string recording = game.recording();
  EXPECT_NE(recording.find("\nback\n"), std::string::npos) << recording;
  // The quotes keep the name together, as it contains a space. The replay prints "false" only if
  // the recorded back closed the panel there too.
  EXPECT_EQ(game.replay("get \"@Settings Panel.active\"\n"), "false\n") << recording;
}

// The runner with and without the router: a press and release on a button of the privacy
// panel clicks it only when pointer events reach the interface as in the window.
TEST(DesktopReplayTest, WithTheRouterOnTheRunnersPointerClicksInterfaceButtons) {
  // This game serves as a ruler: it is started to find where the Accept button lies and plays no
  // part in the scripts below.
  LiveGame layout;
  ASSERT_TRUE(layout.start(0, kMainMenuScene));
  const Vec2 accept = layout.centreOf("Accept Button");
  // Script points count y upwards from the bottom of the screen while window points count
  // downwards, hence kWindow.y - accept.y. A button at window y 500 would be pressed at 220. The
  // frame after the press and the one after the release keep the two apart.
  const std::string press = "pointer down " + std::to_string(accept.x) + " " +
                            std::to_string(kWindow.y - accept.y) + "\nframe\npointer up\nframe\n";
  struct Case {
    const char* router;
    const char* panelAfter;
  };
  // "true" means the privacy panel is still up, so the button was not clicked. The three cases
  // cover the router left at its default, turned on, and turned on and off again, where the last
  // line counts.
  for (const Case& c : {Case{"", "true"}, Case{"ui-router on\n", "false"},
                        Case{"ui-router on\nui-router off\n", "true"}}) {
    // The script sets 1280 x 720 itself because the runner starts with a larger screen, on which
    // the position measured above would not be that of the button.
    std::istringstream script(std::string("screen 1280 720\n") + c.router + "scene 0\nframe\n" +
                              press + "get MenuController.privacyPop.active\n");
    std::ostringstream out;
    std::ostringstream err;
    const GameScenes scenes;
    EXPECT_EQ(runScript(script, out, err, scenes, registerGameAssets, ScriptOptions{}), 0)
        << err.str();
    EXPECT_EQ(out.str(), std::string(c.panelAfter) + "\n") << c.router;
  }
}

TEST(DesktopReplayTest, StoredValuesGoInBeforeEverythingStillHeldAndQuietFramesFold) {
  std::ostringstream out;
  {
    // The recorder lives in a block of its own because what it still holds is written when it is
    // destroyed. Reading the stream before the closing brace would miss the last lines.
    SessionRecorder recorder(out);
    recorder.scene(1);
    recorder.beginFrame();
    // A window point, written as the screen pixel the runner's first screen, 1920 x 1080, has.
    recorder.pointerDown({10.5f, 1079.5f});
    recorder.frame(1.0f / 60);
    recorder.beginFrame();
    recorder.frame(1.0f / 60);
    recorder.beginFrame();
    recorder.frame(1.0f / 60);
    // Learnt between frames, as a purchase answered on a card: the runner needs it before the
    // last frame, where it grants the purchase; the run of frames still held can take it.
    recorder.storedInt("Gems", 40);
    recorder.beginFrame();
    recorder.frame(0.1f);
    // This parts two frames of equal length. They may not be folded into "frame 0.1 2", since the
    // ad load has to complete between them in the replay as well.
    recorder.adsCompleted();
    recorder.beginFrame();
    recorder.frame(0.1f);
    recorder.storedFloat("BonusAttack", 12.5f);
  }
  // The pointer line has y 1080 - 1079.5 = 0.5. The three frames of 1/60 fold into one line with
  // the count 3, and the Gems line stands before them since they were still held when it came.
  // BonusAttack arrives after the last frame and goes in before it in the same way.
  EXPECT_EQ(out.str(), "scene 1\n"
                       "pointer down 10.5 0.5\n"
                       "store set int \"Gems\" 40\n"
                       "frame 0.016666668 3\n"
                       "frame 0.1\n"
                       "ads complete\n"
                       "store set float \"BonusAttack\" 12.5\n"
                       "frame 0.1\n");
}

TEST(DesktopReplayTest, ACancelledTestPurchaseReplaysAsCancelledAndAConfirmedOneAsGranted) {
  LiveGame game;
  ASSERT_TRUE(game.start(3, kMainMenuScene));
  game.run(20);
  game.click(game.centreOf("Accept Button"));
  game.click(game.centreOf("Shop Button"));
  game.run(3);
  game.click(game.centreOf("Gem Pack 2"));
  ASSERT_TRUE(game.cards().isOpen());
  game.run(5);
  // Button 1 is Cancel. The store started empty, so a Gems value of 0 afterwards shows that
  // nothing was granted.
  game.click(game.cardButton(1));
  ASSERT_FALSE(game.cards().isOpen());
  ASSERT_EQ(game.storedProgress().getInt("Gems"), 0);
  game.run(3);
  game.click(game.centreOf("Gem Pack 1"));
  ASSERT_TRUE(game.cards().isOpen());
  game.click(game.cardButton(0));
  game.run(3);
  // The size of the pack is not fixed here; the test needs it to be above zero and the same in the
  // replay.
  const std::int32_t gems = game.storedProgress().getInt("Gems");
  ASSERT_GT(gems, 0);
  // The purchases are listed in the order they were asked for, the cancelled gems_2 included, and
  // a dot ends the list. That the cancelled one granted nothing shows in the gem count, which
  // equals what gems_1 gave.
  EXPECT_EQ(game.replay("store get int Gems\npurchases\n"),
            std::to_string(gems) + "\ngems_2\ngems_1\n.\n")
      << game.recording();
}

TEST(DesktopReplayTest, TheStoreIsRecordedAtItsFirstReadUnlessZeroOrWrittenFirst) {
  std::ostringstream log;
  const std::unique_ptr<SqliteStore> disk = SqliteStore::openInMemory(log);
  disk->setInt("Gems", 40);
  disk->setInt("MaxScore", 900);
  disk->setFloat("BonusAttack", 10);
  std::ostringstream out;
  {
    SessionRecorder recorder(out);
    // Sits between the game and the disk store: reads are passed down and reported to the
    // recorder, and writes go through to the disk.
    StoreReadRecorder store(*disk, recorder);
    EXPECT_EQ(store.getInt("Gems"), 40);
    EXPECT_EQ(store.getInt("Gems"), 40);
    EXPECT_EQ(store.getInt("privacy"), 0);
    store.setInt("MaxScore", 1000);
    EXPECT_EQ(store.getInt("MaxScore"), 1000);
    // A float key read as an int reads 0 and says nothing; read as a float it is recorded.
    EXPECT_EQ(store.getInt("BonusAttack"), 0);
    EXPECT_EQ(store.getFloat("BonusAttack"), 10.0f);
  }
  // Gems is read twice but recorded once. privacy reads 0, which a fresh store gives anyway, and
  // MaxScore was written before its first read, so a replay would write it itself; neither gets a
  // line. The order counts too: BonusAttack was read last and stands first.
  EXPECT_EQ(out.str(), "store set float \"BonusAttack\" 10\nstore set int \"Gems\" 40\n");
  EXPECT_EQ(disk->getInt("MaxScore"), 1000);
}

// ---------------------------------------------------------------------------------------
// Cards

Card twoButtonCard(std::vector<std::string>& pressed) {
  // The handlers keep a reference to the caller's vector, so it has to outlive the card. Confirm
  // is button 0 and Cancel is button 1, but the card is not told that Cancel is its cancel button;
  // a test that needs a click beside the card to count sets cancelButton itself.
  return Card{"Test purchase",
              "No payment is taken. Add the gems?",
              {{"Confirm", [&pressed] { pressed.push_back("Confirm"); }},
               {"Cancel", [&pressed] { pressed.push_back("Cancel"); }}}};
}

TEST(OverlayCardsTest, ButtonsAreHitInWindowPixelsInsideTheCardOnAnyWindow) {
  std::vector<std::string> pressed;
  OverlayCards cards;
  cards.open(twoButtonCard(pressed));
  // The same card is laid out on windows of different shapes at one pixel per point. It has to
  // stay inside the window on all four, with its buttons inside the card.
  for (const Vec2 window : {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{800, 600}, Vec2{2400, 1080}}) {
    const CardLayout layout = OverlayCards::layOut(*cards.front(), window, 1);
    ASSERT_EQ(layout.buttons.size(), 2u);
    const WindowRect& card = layout.card;
    EXPECT_GE(card.left, 0);
    EXPECT_LE(card.right(), window.x);
    EXPECT_GE(card.top, 0);
    EXPECT_LE(card.bottom(), window.y);
    const WindowRect& confirm = layout.buttons[0];
    const WindowRect& cancel = layout.buttons[1];
    EXPECT_LT(confirm.right(), cancel.left) << "buttons side by side, apart";
    // The buttons may overlap the bottom of the last text line by less than one pixel, which
    // leaves room for rounding in the layout.
    EXPECT_GT(confirm.top, layout.textLines.back().bottom() - 1) << "buttons under the text";
    EXPECT_GE(confirm.left, card.left);
    EXPECT_LE(cancel.right(), card.right());
    EXPECT_LE(cancel.bottom(), card.bottom());

    // A window point and the button expected there, where -1 stands for none.
    struct Probe {
      Vec2 at;
      int button;
    };
    const float gapX = (confirm.right() + cancel.left) / 2;
    // The probes test the edges as well as the centres. The left and top corner belongs to the
    // button, a point half a pixel inside the right and bottom edges does too, and one pixel
    // outside is a miss. gapX is the middle of the space between the two buttons.
    const std::vector<Probe> probes = {
        {centre(confirm), 0},
        {centre(cancel), 1},
        {{confirm.left, confirm.top}, 0},
        {{confirm.right() - 0.5f, confirm.bottom() - 0.5f}, 0},
        {{confirm.left - 1, centre(confirm).y}, -1},
        {{centre(confirm).x, confirm.top - 1}, -1},
        {{centre(cancel).x, cancel.bottom() + 1}, -1},
        {{gapX, centre(confirm).y}, -1},
        {centre(layout.title), -1},
        // The same spot in a y-up point of view would be near the top of the window: miss.
        {{centre(confirm).x, window.y - centre(confirm).y}, -1},
    };
    for (const Probe& p : probes) {
      EXPECT_EQ(cards.buttonAt(p.at, window, 1), p.button)
          << window.x << "x" << window.y << " at " << p.at.x << "," << p.at.y;
    }
  }
}

TEST(OverlayCardsTest, AButtonCountsWhenPressedAndReleasedOnItAndTheFrontCardAnswersFirst) {
  std::vector<std::string> pressed;
  OverlayCards cards;
  cards.open(twoButtonCard(pressed));
  cards.open(Card{"Mergewave", "A tip.", {{"Close", [&pressed] { pressed.push_back("Close"); }}}});
  const Vec2 window{1280, 720};
  // Looks at the front card at the moment of the call. The two points kept below therefore belong
  // to the first card, while the calls near the end of the test find the Close button of the
  // second.
  const auto buttonCentre = [&](const std::size_t i) {
    return centre(OverlayCards::layOut(*cards.front(), window, 1).buttons[i]);
  };
  const Vec2 confirm = buttonCentre(0);
  const Vec2 cancel = buttonCentre(1);

  // None of these is a click: a press on Confirm released on Cancel, a press beside the card
  // released on Confirm, and one more release with no press before it. The handlers must stay
  // silent and both cards must stay open.
  cards.pointerDown(confirm, window, 1);
  cards.pointerUp(cancel, window, 1);
  cards.pointerDown({5, 5}, window, 1);
  cards.pointerUp(confirm, window, 1);
  cards.pointerUp(confirm, window, 1);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(cards.openCount(), 2u);

  cards.pointerDown(cancel, window, 1);
  cards.pointerUp(cancel, window, 1);
  // Cards are answered in the order in which they were opened. Closing the first brings up the
  // second, which waited behind it.
  EXPECT_EQ(pressed, std::vector<std::string>{"Cancel"});
  ASSERT_EQ(cards.openCount(), 1u);
  EXPECT_EQ(cards.front()->title, "Mergewave");
  cards.pointerDown(buttonCentre(0), window, 1);
  cards.pointerUp(buttonCentre(0), window, 1);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Cancel", "Close"}));
  EXPECT_FALSE(cards.isOpen());
}

// A click beside a card is a cancel: its cancel button's, never a confirmation. A card without
// one waits for its buttons; a press that began on the card or ends on it is no click beside.
TEST(OverlayCardsTest, AClickBesideACardPressesItsCancelButtonAndNothingElse) {
  const Vec2 window{1280, 720};
  const Vec2 beside{20, 20};
  std::vector<std::string> pressed;
  OverlayCards cards;
  cards.open(twoButtonCard(pressed));
  cards.pointerDown(beside, window, 1);
  cards.pointerUp(beside, window, 1);
  EXPECT_TRUE(pressed.empty()) << "no cancel button: the card waits";
  // cancelFront reports whether there was a cancel button to press. A false result leaves the card
  // open, so the count below is unchanged.
  EXPECT_FALSE(cards.cancelFront());
  EXPECT_EQ(cards.openCount(), 1u);

  Card withCancel = twoButtonCard(pressed);
  // This is an index into the card's buttons, so 1 picks Cancel. It is what turns a click beside
  // the card into that button's handler.
  withCancel.cancelButton = 1;
  cards.open(std::move(withCancel));
  cards.pointerDown(centre(OverlayCards::layOut(*cards.front(), window, 1).title), window, 1);
  cards.pointerUp(beside, window, 1);
  cards.pointerDown(beside, window, 1);
  cards.pointerUp(centre(OverlayCards::layOut(*cards.front(), window, 1).title), window, 1);
  EXPECT_TRUE(pressed.empty()) << "half on the card is no click beside it";
  cards.pointerUp(beside, window, 1);
  EXPECT_TRUE(pressed.empty()) << "a release without a press";
  // The first card still answers first; the second, with its cancel, then takes a click beside.
  cards.pointerDown(centre(OverlayCards::layOut(*cards.front(), window, 1).buttons[1]), window, 1);
  cards.pointerUp(centre(OverlayCards::layOut(*cards.front(), window, 1).buttons[1]), window, 1);
  ASSERT_EQ(pressed, std::vector<std::string>{"Cancel"});
  cards.pointerDown(beside, window, 1);
  cards.pointerUp(beside, window, 1);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Cancel", "Cancel"}));
  EXPECT_FALSE(cards.isOpen());
}

// The button to press is drawn in the accent colour, whichever it is; the others plainly.
TEST(OverlayCardsTest, TheMainButtonIsTheOneDrawnToBePressed) {
  const Vec2 window{1280, 720};
  for (const int main : {0, 1}) {
    OverlayCards cards;
    // The handlers are empty because this test draws the card and does not press anything.
    Card card{"Leave the match? It is lost.", "", {{"Yes", {}}, {"No", {}}}};
    card.mainButton = main;
    cards.open(std::move(card));
    const CardLayout layout = OverlayCards::layOut(*cards.front(), window, 1);
    DrawList list;
    cards.draw(window, 1, list);
    std::vector<bool> accented(2, false);
    for (const DrawList::Entry& e : list.entries()) {
      if (e.kind != DrawList::Kind::Polygon) {
        continue;
      }
      const FilledPolygon& polygon = list.polygon(e);
      // Averages the corners to find the polygon's middle, dividing as it goes. A rectangle from
      // {100, 50} to {200, 90} gives {150, 70}. That point tells which button, if either, the
      // polygon belongs to.
      Vec2 middle;
      for (const Vec2 p : polygon.points) {
        middle = {middle.x + p.x / static_cast<float>(polygon.points.size()),
                  middle.y + p.y / static_cast<float>(polygon.points.size())};
      }
      const Color c = polygon.color;
      const Color accent = window_palette::kAccent;
      for (std::size_t i = 0; i < 2; ++i) {
        // Colours are compared without alpha. Both the place and the colour have to match, so
        // another polygon centred on a button, or something in the accent colour elsewhere, does
        // not count by itself.
        if (layout.buttons[i].contains(middle) && c.r == accent.r && c.g == accent.g &&
            c.b == accent.b) {
          accented[i] = true;
        }
      }
    }
    // The whole pair is compared: the main button must be accented and the other must not be.
    // Running it for both indexes rules out a layout that accents one fixed place.
    EXPECT_EQ(accented, (std::vector<bool>{main == 0, main == 1})) << main;
  }
}

// On the smallest phone the layout serves, 740 x 360 points at three pixels a point.
TEST(OverlayCardsTest, CardsKeepFingertipButtonsAndReadableTextOnASmallPhone) {
  const Vec2 phone{2220, 1080};
  constexpr float kPixelsPerPoint = 3;
  OverlayCards cards;
  cards.open(Card{"Leave the match? It is lost.",
                  "A card may also say more, over a line or two of its own.",
                  {{"Yes", {}}, {"No", {}}}});
  const CardLayout layout = OverlayCards::layOut(*cards.front(), phone, kPixelsPerPoint);
  for (const WindowRect& button : layout.buttons) {
    // Layout sizes are in pixels and the limits are in points, hence the division. At three pixels
    // a point, 44 points are 132 pixels, and the 12 points asked of the text below are 36.
    EXPECT_GE(button.width / kPixelsPerPoint, 44);
    EXPECT_GE(button.height / kPixelsPerPoint, 44);
  }
  DrawList list;
  cards.draw(phone, kPixelsPerPoint, list);
  int texts = 0;
  for (const DrawList::Entry& e : list.entries()) {
    if (e.kind == DrawList::Kind::Text) {
      ++texts;
      EXPECT_GE(list.text(e).pixelSize / kPixelsPerPoint, 12) << list.text(e).text;
    }
  }
  // Four is the least there can be: the title, at least one line of body text and the two
  // captions. The count also makes sure that the size check above looked at something.
  EXPECT_GE(texts, 4);
}

TEST(OverlayCardsTest, LongTextWrapsAtSpacesAndLineBreaksAlwaysBreak) {
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  // With width 10, "merge two" has 9 characters and adding "towers" would make 16, so the line
  // ends there. A word longer than the width gets a line to itself and is not cut. The accented
  // letter takes two bytes, so the last text is 8 bytes but 7 characters, and fits in 7 only if
  // characters are counted.
  const std::vector<Case> cases = {
      {"", 10, {}},
      {"two words", 10, {"two words"}},
      {"merge two towers of a kind", 10, {"merge two", "towers of", "a kind"}},
      {"a verylongwordindeed b", 6, {"a", "verylongwordindeed", "b"}},
      {"first\nsecond line", 20, {"first", "second line"}},
      {"caf\xc3\xa9 ok", 7, {"caf\xc3\xa9 ok"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.text;
  }
}

// The session takes the window's y-up screen points and must flip them for the cards.
TEST(OverlayCardsTest, WhileACardIsOpenTheGameWaitsAndHearsNoneOfItsClicks) {
  LiveGame game;
  ASSERT_TRUE(game.start(3, kMainMenuScene));
  game.run(2);
  std::vector<std::string> pressed;
  game.cards().open(twoButtonCard(pressed));
  // Taken once the card is open. The click and the run below make seven passes, after which the
  // game's clock must read exactly the same.
  const double before = game.world().time().time();
  const Vec2 accept = game.centreOf("Accept Button");
  game.click(accept);
  game.run(5);
  EXPECT_EQ(game.world().time().time(), before) << "no game frame ran under the card";
  EXPECT_TRUE(named(game.world(), "Accept Button")->activeInHierarchy())
      << "the privacy panel is still up: its Accept button never heard the click";
  game.click(game.cardButton(1));
  EXPECT_EQ(pressed, std::vector<std::string>{"Cancel"});
  EXPECT_FALSE(game.cards().isOpen());
  // One pass with the card gone is enough for the clock to move again, which shows that the game
  // was waiting and had not stopped.
  game.run(1);
  EXPECT_GT(game.world().time().time(), before);
  // The game never heard the press that went to the card, so a release is all it is owed.
  EXPECT_FALSE(game.world().input().pointerHeld());
  EXPECT_FALSE(game.world().input().pointerPressedThisFrame());
}

// ---------------------------------------------------------------------------------------
// House ads and test purchases

TEST(HouseAdServiceTest, LoadsCompleteTogetherAfterTheWaitAndOnlyReadyAdsShowCards) {
  OverlayCards cards;
  // The second argument sets the wait for a load, here one second, so the test can step through it
  // with advance() and needs no real time.
  HouseAdService ads(cards, 1.0);
  const AdHandle rewarded = ads.create(AdFormat::Rewarded, "unit-r");
  const AdHandle interstitial = ads.create(AdFormat::Interstitial, "unit-i");
  ads.show(rewarded);
  EXPECT_FALSE(cards.isOpen()) << "an ad that never loaded shows nothing";

  ads.load(rewarded);
  // The first load has 0.4 seconds left when the second is asked for. The next advance completes
  // the wait at 0.6 + 0.4 = 1.0 and both are ready, although the second has waited only 0.4.
  // advance returns true on the call that completes loads and false when there is nothing to
  // complete.
  EXPECT_FALSE(ads.advance(0.6));
  ads.load(interstitial);
  EXPECT_FALSE(ads.isLoaded(rewarded));
  EXPECT_TRUE(ads.advance(0.4));
  EXPECT_TRUE(ads.isLoaded(rewarded));
  EXPECT_TRUE(ads.isLoaded(interstitial)) << "every load under way completes at once";
  EXPECT_FALSE(ads.loadsUnderWay());
  EXPECT_FALSE(ads.advance(5));

  ads.show(rewarded);
  ads.show(interstitial);
  ASSERT_EQ(cards.openCount(), 2u);
  EXPECT_EQ(cards.front()->title, "Mergewave");
  ASSERT_EQ(cards.front()->buttons.size(), 1u);
  EXPECT_EQ(cards.front()->buttons[0].caption, "Thanks for watching");
  // A copy and not a reference, because the card it comes from is gone once its button is pressed,
  // and the text is compared after that.
  const std::string firstTip = cards.front()->text;
  const Vec2 window{1280, 720};
  const Vec2 close = centre(OverlayCards::layOut(*cards.front(), window, 1).buttons[0]);
  cards.pointerDown(close, window, 1);
  cards.pointerUp(close, window, 1);
  ASSERT_EQ(cards.openCount(), 1u);
  EXPECT_EQ(cards.front()->buttons[0].caption, "Close");
  EXPECT_NE(cards.front()->text, firstTip) << "the tips take turns";
  EXPECT_TRUE(ads.isLoaded(rewarded)) << "a house ad stays ready once shown";
}

TEST(HouseAdServiceTest, TheBannerShowsAtTheTopOfTheMenuAndNowhereItWouldCoverTheHud) {
  useDummySdlDrivers();
  // Finds the banner in the draw list by how its text begins. rfind with position 0 matches at the
  // start only, so the same words further on in another text do not count.
  const auto bannerDrawn = [](LiveGame& game) {
    DrawList list;
    game.session().draw(kWindow, list);
    for (const DrawList::Entry& e : list.entries()) {
      if (e.kind == DrawList::Kind::Text && list.text(e).text.rfind("Mergewave - ", 0) == 0) {
        return true;
      }
    }
    return false;
  };
  LiveGame menu;
  menu.storedProgress().setInt("privacy", 1);
  ASSERT_TRUE(menu.start(1, kMainMenuScene));
  menu.run(2);
  ASSERT_TRUE(menu.ads().hasBanner()) << "the menu asks for a banner";
  EXPECT_TRUE(menu.session().bannerFits(kWindow));
  EXPECT_TRUE(bannerDrawn(menu));

  // The match's top bar sits where the strip would go: even where a banner is asked for,
  // none is drawn.
  LiveGame match;
  ASSERT_TRUE(match.start(1, kMatchScene));
  match.run(2);
  // The banner is created by hand and the match is named as its scene, so neither a missing banner
  // nor the wrong scene can be the reason for drawing none. What is left is that the strip does
  // not fit there.
  match.ads().create(AdFormat::Banner, "unit-b");
  match.session().setBannerScene(kMatchScene);
  EXPECT_FALSE(match.session().bannerFits(kWindow));
  EXPECT_FALSE(bannerDrawn(match));
}

TEST(ConfirmPurchaseServiceTest, TheCardsAnswerTheGameConfirmGrantsCancelRefuses) {
  OverlayCards cards;
  ConfirmPurchaseService purchases(cards);
  std::vector<std::string> heard;
  // The observer hears about the answers beside the callback given with the purchase. The test
  // keeps two lists to check that both are told the same, in the same order.
  purchases.setObserver([&heard](const std::string& product, const bool granted) {
    heard.push_back(product + (granted ? " yes" : " no"));
  });
  std::vector<std::string> answers;
  for (const char* product : {"gems_1", "gems_3"}) {
    // product is captured by value, as the loop variable has moved on by the time the card is
    // answered. The list of answers is captured by reference and lives until the end of the test.
    purchases.purchase(product, [&answers, product](const bool granted) {
      answers.push_back(std::string(product) + (granted ? " granted" : " refused"));
    });
  }
  ASSERT_EQ(cards.openCount(), 2u);
  EXPECT_TRUE(answers.empty()) << "nothing is granted before the player answers";
  EXPECT_EQ(cards.front()->title, "Test purchase");
  EXPECT_NE(cards.front()->text.find("No payment is taken. Add the gems?"), std::string::npos);
  const Vec2 window{1920, 1080};
  // Lays out the front card on each call, so the first press answers gems_1 and the second one, on
  // the card that has moved up, answers gems_3.
  const auto press = [&](const std::size_t button) {
    const Vec2 at = centre(OverlayCards::layOut(*cards.front(), window, 1).buttons[button]);
    cards.pointerDown(at, window, 1);
    cards.pointerUp(at, window, 1);
  };
  EXPECT_EQ(cards.front()->buttons[0].caption, "Confirm");
  press(0);
  EXPECT_EQ(cards.front()->buttons[1].caption, "Cancel");
  press(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"gems_1 granted", "gems_3 refused"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"gems_1 yes", "gems_3 no"}));
}

// ---------------------------------------------------------------------------------------
// What a player sees

class ScreenshotTest : public ::testing::Test {
protected:
  // The dummy drivers are set before the canvas is created, since that is where SDL may start. A
  // failed ASSERT in SetUp keeps the test body from running, so the tests can use canvas without
  // checking it.
  void SetUp() override {
    useDummySdlDrivers();
    std::string error;
    canvas = OffscreenCanvas::create(static_cast<int>(kWindow.x), static_cast<int>(kWindow.y),
                                     kDefaultFontPath, warnings, error);
    ASSERT_NE(canvas, nullptr) << error;
  }

  // The background is the same for each picture. Two renders therefore differ through their draw
  // lists and not through what lies behind them.
  RgbaImage render(const DrawList& list) { return canvas->render(list, kBlack); }

  // Rebuilds the list entry by entry, in the same order, as later entries paint over earlier ones.
  // A new kind of entry needs a case here: otherwise it would be missing from the copy, and the
  // difference in the picture would be taken for that of the skipped entry.
  static DrawList without(const DrawList& list, const std::size_t skipped) {
    DrawList out;
    for (std::size_t i = 0; i < list.entries().size(); ++i) {
      const DrawList::Entry& e = list.entries()[i];
      if (i == skipped) {
        continue;
      }
      switch (e.kind) {
      case DrawList::Kind::Polygon:
        out.add(list.polygon(e));
        break;
      case DrawList::Kind::Line:
        out.add(list.line(e));
        break;
      case DrawList::Kind::Circle:
        out.add(list.circle(e));
        break;
      case DrawList::Kind::Text:
        out.add(list.text(e));
        break;
      case DrawList::Kind::Sprite:
        out.add(list.sprite(e));
        break;
      }
    }
    return out;
  }

  // Compares the three colour bytes and leaves out the fourth. Callers keep x and y inside both
  // pictures.
  static bool samePixel(const RgbaImage& a, const RgbaImage& b, const int x, const int y) {
    const std::uint8_t* p = a.at(x, y);
    const std::uint8_t* q = b.at(x, y);
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
  }

  // The label's text is in the list, in the label's place, and inks pixels there: without
  // that one entry some pixel inside its box would be otherwise.
  void expectTextShown(const GameObject& label, const DrawList& list, const RgbaImage& shown) {
    const std::string& text = label.getComponent<Label>()->text;
    const std::optional<WindowRect> rect = elementWindowRect(label, kWindow);
    ASSERT_TRUE(rect.has_value()) << label.name();
    const Vec2 middle = centre(*rect);
    std::optional<std::size_t> found;
    // The text alone is not enough to identify a label, as two labels can show the same figure.
    // The entry also has to cover the middle of the label's rectangle. The search stops at the
    // first entry that meets both conditions.
    for (std::size_t i = 0; i < list.entries().size() && !found; ++i) {
      const DrawList::Entry& e = list.entries()[i];
      if (e.kind != DrawList::Kind::Text || list.text(e).text != text) {
        continue;
      }
      const TextRun& run = list.text(e);
      if (WindowRect{run.topLeft.x, run.topLeft.y, run.size.x, run.size.y}.contains(middle)) {
        found = i;
      }
    }
    // In a helper like this an ASSERT leaves the helper but not the test that called it. The
    // caller goes on to its next label with the failure recorded.
    ASSERT_TRUE(found.has_value()) << label.name() << " \"" << text << "\" is not in the list";
    const RgbaImage bare = render(without(list, *found));
    const TextRun& run = list.text(list.entries()[*found]);
    bool inked = false;
    // The box is cut to the picture, so text that reaches over an edge does not read pixels
    // outside it. One differing pixel is enough: break ends the row, and inked ends the outer
    // loop.
    for (int y = std::max(0, static_cast<int>(run.topLeft.y));
         y < std::min(shown.height, static_cast<int>(run.topLeft.y + run.size.y)) && !inked; ++y) {
      for (int x = std::max(0, static_cast<int>(run.topLeft.x));
           x < std::min(shown.width, static_cast<int>(run.topLeft.x + run.size.x)); ++x) {
        if (!samePixel(shown, bare, x, y)) {
          inked = true;
          break;
        }
      }
    }
    EXPECT_TRUE(inked) << label.name() << " \"" << text << "\" draws nothing";
  }

  // Hidden, the object leaves the board bare at its own position.
  void expectDrawnWhereItStands(LiveGame& game, GameObject& object, const RgbaImage& shown) {
    // The one pixel at the object's position is compared with and without the object. shown has to
    // come from the world as it stands now; a frame run in between would move other things, and a
    // difference would prove nothing.
    const Vec2 at = game.windowPointOf(object.transform().position());
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < shown.width && y < shown.height) << object.name();
    // The object is hidden for one drawing and shown again before the check. The bounds are
    // asserted before this point, so a failure there does not leave the object hidden for the
    // checks that follow.
    object.setActive(false);
    DrawList list;
    game.session().draw(kWindow, list);
    const RgbaImage bare = render(list);
    object.setActive(true);
    EXPECT_FALSE(samePixel(shown, bare, x, y)) << object.name() << " at " << x << "," << y;
  }

  // The canvas is created with this stream, so the stream is declared first and outlives it.
  std::ostringstream warnings;
  std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(ScreenshotTest, EveryTextOfTheMenuIsInTheListAndDrawn) {
  LiveGame game;
  game.storedProgress().setInt("privacy", 1);
  // The odd figure is there to be recognised: the loop below looks for "1234" in the label texts
  // to show that the stored value has reached the menu.
  game.storedProgress().setInt("Gems", 1234);
  ASSERT_TRUE(game.start(5, kMainMenuScene));
  game.run(3);
  DrawList list;
  game.session().draw(kWindow, list);
  const RgbaImage shown = render(list);
  int checked = 0;
  bool sawGems = false;
  for (GameObject* o : game.world().liveObjects()) {
    const Label* label = o->getComponent<Label>();
    // Labels without text, and those hidden by themselves or by a parent, draw nothing and are
    // passed over. The count at the end guards against skipping so many that little was checked.
    if (label == nullptr || label->text.empty() || !o->activeInHierarchy()) {
      continue;
    }
    expectTextShown(*o, list, shown);
    sawGems = sawGems || label->text.find("1234") != std::string::npos;
    ++checked;
  }
  EXPECT_GE(checked, 6) << "title, scores, gems and the buttons' captions";
  EXPECT_TRUE(sawGems) << "the stored gems show on the menu";
}

TEST_F(ScreenshotTest, TheMatchShowsItsHudTowersAndWalkingEnemies) {
  LiveGame game;
  ASSERT_TRUE(game.start(5, kMatchScene));
  game.run(3);
  const std::vector<GameObject*> cells = game.openCells();
  ASSERT_GE(cells.size(), 2u);
  game.buildTowerOn(*cells[0]);
  game.buildTowerOn(*cells[1]);
  // Until enemies are out on the board, clear of the interface.
  GameObject* enemy = nullptr;
  // Goes one pass at a time and stops in the pass in which an enemy is inside the range, so it
  // still stands there when the picture is made. The limit keeps the test from hanging if none
  // arrives. With several inside in the same pass, the last one found is used.
  for (int i = 0; i < 2000 && enemy == nullptr; ++i) {
    game.run(1);
    for (const ObjectRef& e : game.world().findAllWithTag("Enemy")) {
      const Vec2 at = game.windowPointOf(e->transform().position());
      if (at.x > 300 && at.x < 1000 && at.y > 200 && at.y < 560) {
        enemy = e.get();
      }
    }
  }
  ASSERT_NE(enemy, nullptr) << "no enemy walked onto the middle of the board";

  // One picture serves the checks below. The game is not stepped from here on, so positions, label
  // texts and the enemy pointer still fit it.
  DrawList list;
  game.session().draw(kWindow, list);
  const RgbaImage shown = render(list);
  for (const char* name : {"Gold", "Mana", "Energy", "Round", "Hit Points", "Score"}) {
    const GameObject* label = named(game.world(), name);
    ASSERT_NE(label, nullptr) << name;
    expectTextShown(*label, list, shown);
  }
  const GameObject* gold = named(game.world(), "Gold");
  auto& controller = *game.world().findWithTag("GameController")->getComponent<GameController>();
  EXPECT_EQ(gold->getComponent<Label>()->text, std::to_string(controller.goldCoins()));

  const std::vector<GameObject*> towers = withTowers(game.world());
  ASSERT_EQ(towers.size(), 2u);
  for (GameObject* tower : towers) {
    expectDrawnWhereItStands(game, *tower, shown);
  }
  expectDrawnWhereItStands(game, *enemy, shown);
}

// ---------------------------------------------------------------------------------------
// The program

TEST(DesktopProgramTest, BadPlayOptionsAreRefusedWithAReason) {
  struct Case {
    const char* arguments;
    const char* says;
  };
  // The size cases mark the lower limit: 319x180 and 320x179 are refused, while a later test plays
  // at 320x180. The last case gives options without a command and is refused for its size, which
  // shows that such options are read as those of play.
  const std::vector<Case> cases = {
      {"play --frames 0", "--frames takes a whole number above 0"},
      {"play --size 1280", "--size takes WIDTHxHEIGHT"},
      {"play --size 0x720", "--size takes WIDTHxHEIGHT"},
      {"play --seed -1", "--seed takes an unsigned 64-bit"},
      {"play --size 1x1", "--size takes WIDTHxHEIGHT"},
      {"play --size 319x180", "--size takes WIDTHxHEIGHT"},
      {"play --size 320x179", "--size takes WIDTHxHEIGHT"},
      {"play --record", "--record needs a value"},
      {"play --record a.mw --script b.mw", "use one"},
      {"play --watch a.mwreplay --script b.mw", "use one"},
      {"play --restore a.mwprogress --script b.mw", "use one"},
      {"play --restore a.mwprogress --resume", "use one"},
      {"play --restore", "--restore needs a value"},
      {"play --fram 2", "unknown option \"--fram\""},
      {"play --mute=yes", "--mute takes no value"},
      {"play --colour blue", "unknown option \"--colour\""},
      {"replay", "unknown command \"replay\""},
      {"--size 1280 --frames 1", "--size takes WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runProgram(c.arguments);
    // Status 2 stands for a command line that is refused. A script whose expectation fails ends
    // with 1 instead, as the test of a failing script shows.
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << ": " << run.err;
  }
  const ProgramRun help = runProgram("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--seed", "--store", "--record", "--script", "--screenshot",
                             "--frames", "--size", "--fullscreen", "--mute", "mergewave script"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  std::filesystem::remove_all(scratchFolder());
}

TEST(DesktopProgramTest, TheWindowsOptionsNeedNoCommandAndTheVersionIsPrinted) {
  const ProgramRun version = runProgram("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "mergewave " + std::string(settings::kVersion) + "\n");

  const std::filesystem::path dir = scratchFolder();
  const std::string store = (dir / "progress.db").string();
  // Uses the smallest size accepted and no command word. The frame limit ends the program by
  // itself, so the test does not wait on a window.
  const ProgramRun run = runProgram("--size 320x180 --frames 2 --store " + store);
  EXPECT_EQ(run.status, 0) << run.err;
  std::filesystem::remove_all(dir);
}

// Players start the game from a desktop menu and never see a terminal: what the game says in
// passing goes to a log beside the progress, and to standard error only when asked.
TEST(DesktopProgramTest, TheGamesOwnLinesGoToTheLogBesideTheProgressUnlessVerbose) {
  const std::filesystem::path dir = scratchFolder();
  const std::filesystem::path log = dir / "mergewave.log";
  const std::string store = (dir / "progress.db").string();
  // Opens the file anew on each call and so sees what the latest run wrote. A missing file reads
  // as empty text, which makes the search below fail without crashing.
  const auto slurp = [&log] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  const ProgramRun quiet = runProgram("play --frames 2 --store " + store);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find("progress is kept"), std::string::npos) << quiet.err;
  EXPECT_NE(slurp().find("progress is kept in " + store), std::string::npos) << slurp();

  // The log of the first run has to go, or its presence after the verbose run would say nothing
  // about that run.
  std::filesystem::remove(log);
  const ProgramRun verbose = runProgram("--verbose --frames 2 --store " + store);
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("progress is kept in " + store), std::string::npos) << verbose.err;
  EXPECT_FALSE(std::filesystem::exists(log));
  std::filesystem::remove_all(dir);
}

TEST(DesktopProgramTest, AScriptPlaysInTheWindowWithTheRunnersAnswersAndLeavesItsLastFrame) {
  const std::filesystem::path dir = scratchFolder();
  const std::filesystem::path script = dir / "match.mw";
  const std::filesystem::path picture = dir / "last.png";
  // Clears away a picture left by an earlier run, so the one found at the end must come from this
  // run.
  std::filesystem::remove(picture);
  // The stream is a temporary that is closed at the end of the statement, so the script is
  // complete on disk before the program reads it. It plays 30 frames of 0.1 seconds and then
  // expects a wave that has not been reached, so both runs should end with status 1.
  std::ofstream(script) << "scene 1\nframe 0.1 30\nget GameController.GoldCoins\n"
                           "expect GameController.WaveIndex 99\n";
  const ProgramRun run = runProgram("play --script " + script.string() + " --screenshot " +
                                    picture.string() + " --size 640x360");
  const ProgramRun headless = runProgram("script " + script.string());
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(headless.status, 1);
  EXPECT_EQ(run.out, headless.out);
  EXPECT_NE(run.err.find("expected 99"), std::string::npos) << run.err;
  ASSERT_TRUE(std::filesystem::exists(picture));
  // Reads the first eight bytes and compares them with the signature that opens each PNG file. The
  // picture's content is not checked here.
  std::ifstream png(picture, std::ios::binary);
  std::string head(8, '\0');
  png.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  std::filesystem::remove_all(dir);
}

// The window plays a script with its sound on, as live play, unless muted; what the script
// prints is what the runner prints, as the scripts' own expected output says.
TEST(DesktopProgramTest, ScriptsPrintTheSameInTheWindowWithTheirSoundOnOrMuted) {
  const std::filesystem::path dir = scratchFolder();
  // The scripts are found relative to this source file, by the path the compiler was given, so the
  // source folder has to be in place when the tests run.
  const std::filesystem::path scripts = std::filesystem::path(__FILE__).parent_path() / "scripts";
  for (const char* name :
       {"sound_sources", "combat", "main_menu", "pause_menu", "build_mode", "energy_sale"}) {
    std::ifstream expected(scripts / (std::string(name) + ".out"));
    // The expected text is read whole and compared exactly, including line breaks. It is the same
    // file for the run with sound and the muted one.
    const std::string wanted(std::istreambuf_iterator<char>(expected), {});
    for (const char* mute : {"", " --mute"}) {
      const ProgramRun run =
          runProgram("play --script " + (scripts / (std::string(name) + ".mw")).string() + mute +
                     " --size 640x360 --screenshot " + (dir / "last.png").string());
      EXPECT_EQ(run.status, 0) << name << mute << ": " << run.err;
      EXPECT_EQ(run.out, wanted) << name << mute;
      // The audio device opened: the script was heard.
      EXPECT_EQ(run.err.find("audio"), std::string::npos) << name << mute << ": " << run.err;
    }
  }
  std::filesystem::remove_all(dir);
}

// The battery saver shows fewer pictures, never other frames: a script whose player chose it
// prints in the window what the runner prints.
TEST(DesktopProgramTest, ScriptsPrintTheSameInTheWindowWithTheBatterySaverOn) {
  const std::filesystem::path dir = scratchFolder();
  const std::filesystem::path scripts = std::filesystem::path(__FILE__).parent_path() / "scripts";
  for (const char* name : {"combat", "build_mode", "energy_sale"}) {
    std::ifstream expected(scripts / (std::string(name) + ".out"));
    const std::string wanted(std::istreambuf_iterator<char>(expected), {});
    std::ifstream original(scripts / (std::string(name) + ".mw"));
    const std::filesystem::path saving = dir / (std::string(name) + "_saving.mw");
    // The setting is put in front of the copied script so that it is stored before the first scene
    // loads. The line prints nothing, so the expected output of the original script still applies.
    std::ofstream(saving) << "store set int Settings.BatterySaver 1\n"
                          << std::string(std::istreambuf_iterator<char>(original), {});
    const ProgramRun run =
        runProgram("play --script " + saving.string() + " --mute --size 640x360 --screenshot " +
                   (dir / "last.png").string());
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, wanted) << name;
  }
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace mw

namespace mw {
namespace {

// A scripted match with a store keeps its replay beside the store, as live play does; the
// replay verifies, and the window opens it on the menu.
TEST(DesktopProgramTest, AScriptedMatchWithAStoreKeepsAReplayThatVerifiesAndOpens) {
  const std::filesystem::path dir = scratchFolder();
  // The count of kept replays below has to be exactly one, so those of an earlier run are removed
  // first.
  std::filesystem::remove_all(dir / "replays");
  const std::filesystem::path script = dir / "match.mw";
  // The script plays about 22 seconds in frames of a sixtieth: 400, 600 and 300 of them. In
  // between it builds a tower and moves a held pointer from 600, 300 to 500, 280, so the replay
  // has both a build and a drag to reproduce.
  std::ofstream(script) << "store set int privacy 1\nscene 1\nframe 0.016666668 400\n"
                           "call GameController.SetTower1\nframe\ntap #TowerCell[0]\n"
                           "frame 0.016666668 600\npointer down 600 300\npointer move 500 280\n"
                           "frame\npointer up\nframe 0.016666668 300\n"
                           "call GameController.PauseGame 7\nframe\n";
  const ProgramRun run =
      runProgram("play --script " + script.string() + " --store " + (dir / "progress.db").string() +
                 " --size 640x360 --screenshot " + (dir / "last.png").string());
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::filesystem::path> kept;
  // directory_iterator throws if the folder does not exist, so a run that kept no replay folder
  // fails here before the count is checked.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "replays")) {
    kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  const ProgramRun verified = runProgram("verify " + kept[0].string());
  EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
  EXPECT_NE(verified.out.find(": agrees"), std::string::npos) << verified.out;

  // Watching uses a store of its own, apart from the progress the match was played with. The frame
  // limit closes the window again after 20 frames.
  const ProgramRun watched = runProgram("--watch " + kept[0].string() + " --frames 20 --store " +
                                        (dir / "other.db").string() + " --size 640x360");
  EXPECT_EQ(watched.status, 0) << watched.err;
  const ProgramRun missing = runProgram("--watch " + (dir / "none.mwreplay").string() +
                                        " --frames 2 --store " + (dir / "other.db").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the replay"), std::string::npos) << missing.err;
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace mw

namespace mw {
namespace {

// --restore says what cannot be restored before the window plays, and with a backup it can
// restore opens the window on the question, changing nothing while no one answers it.
TEST(DesktopProgramTest, RestoreRefusesWhatItCannotRestoreAndAsksBeforeTheRest) {
  const std::filesystem::path dir = scratchFolder();
  const std::string store = (dir / "progress.db").string();
  const std::filesystem::path script = dir / "seed.mw";
  std::ofstream(script) << "store set int Gems 77\n";
  // Puts 77 gems into the store through the runner without a window. This is the value that must
  // still be there at the end, so the test stops here if it cannot be written.
  ASSERT_EQ(runProgram("script --store " + store + " " + script.string()).status, 0);

  // The backup holds 5000 gems, far from the 77 in the store, so a restore that went ahead without
  // an answer would show in the last check.
  const std::vector<std::uint8_t> good =
      encodeProgressBackup(ProgressBackup{kRulesVersion, {{"Gems", StoredValue::ofInt(5000)}}});
  const auto write = [&](const std::string& name, std::vector<std::uint8_t> bytes) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return (dir / name).string();
  };
  std::vector<std::uint8_t> changed = good;
  // Flips the lowest bit of one byte, the smallest change there can be. The file keeps its length,
  // so the damage has to be noticed by the check over its contents.
  changed[6] ^= 1;
  const std::string damaged = write("damaged.mwprogress", changed);
  const std::string fine = write("fine.mwprogress", good);
  const std::string link = "https://mergewave.example/play/#progress=" + base64url(good);
  struct Case {
    std::string given;
    int status;
    std::string says;
  };
  const std::vector<Case> cases = {
      {damaged, 2,
       "cannot restore \"" + damaged + "\": it is damaged: its check does not match its contents"},
      {(dir / "none.mwprogress").string(), 2,
       "cannot restore \"" + (dir / "none.mwprogress").string() + "\": no such file"},
      {fine, 0, ""},
      {"'" + link + "'", 0, ""},
  };
  // The four cases run one after another on the same store. The damaged and the missing file end
  // with status 2, while the good file and the link open the window for five frames and end with
  // 0, with the question left unanswered.
  for (const Case& c : cases) {
    const ProgramRun run =
        runProgram("--restore " + c.given + " --frames 5 --size 640x360 --store " + store);
    EXPECT_EQ(run.status, c.status) << c.given << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.given << "\n" << run.err;
  }
  // Asked, never answered: the progress is what it was.
  std::ofstream(script) << "store get int Gems\n";
  // The script file has been rewritten to read the value back. It prints 77 only if none of the
  // four runs above changed the progress.
  EXPECT_EQ(runProgram("script --store " + store + " " + script.string()).out, "77\n");
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace mw
