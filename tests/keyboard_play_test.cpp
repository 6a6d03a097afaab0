#include "app/live_input.h"
#include "engine/camera.h"
#include "engine/ui_components.h"
#include "game/board/tile_map_controller.h"
#include "game/match/game_controller.h"
#include "game_api/keyboard_cursor.h"
#include "person_fixture.h"
#include "render/ui_pointer_router.h"
#include "replay/replay_format.h"
#include "replay/replay_playback.h"
#include "script/script_line_session.h"
#include "session/keyboard_play.h"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace mw {
namespace {

SDL_Event keyDown(const SDL_Keycode key, const Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event mouseButton(const Uint32 type, const Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  return e;
}

// A person at the window: SDL's events go in as the desktop's loop hands them on (LiveInput),
// each pass a frame's time.
struct WindowGame {
  WindowGame() {
    pointer.refreshScreen(game.world().screen());
    EXPECT_TRUE(game.start(kMatchScene));
    passes(5);
    // The view the cases read their cells in, whatever the match opens on.
    game.world().mainCamera()->gameObject().transform().setPosition({0, 2.6f, -10});
    passes(2);
  }

  void passes(const int count) {
    for (int i = 0; i < count; ++i) {
      input.step(1.0f / 60);
    }
  }
  void press(const SDL_Keycode key) {
    input.handle(keyDown(key));
    passes(2);
  }
  void click(const Vec2 at) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, at));
    passes(1);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, at));
    passes(2);
  }

  GameObject& cursor() { return *game.named(kKeyboardCursorName); }
  // Where the cursor stands on the board, as its cells are placed.
  Vec2 cursorAt() {
    const Vec3 at = cursor().transform().position();
    return {at.x, at.y};
  }
  GameObject* cellUnderCursor() {
    for (const ObjectRef& cell : game.world().findAllWithTag(kBoardCellTag)) {
      const Vec3 at = cell->transform().position();
      if (Vec2{at.x, at.y} == cursorAt()) {
        return cell.get();
      }
    }
    return nullptr;
  }
  GameController& controller() {
    return *game.world().findWithTag("GameController")->getComponent<GameController>();
  }

  test::PersonGame game;
  SdlPointerInput pointer{[] { return WindowMetrics{1280, 720, 1280, 720}; }};
  LiveInput input{game.frontEnd, pointer};
};

bool occupied(GameObject& cell) {
  return cell.getComponent<TileMapController>()->isOccupied();
}

TEST(KeyboardPlayTest, TheArrowsGoToTheNearestCellThatWayAndEnterBuildsOnIt) {
  WindowGame window;
  ASSERT_FALSE(window.cursor().activeSelf()) << "no key yet";
  window.click(window.game.centreOf("Build Tower"));
  ASSERT_TRUE(window.controller().wantCreate);

  // The first key shows the cursor where it is, on the cell nearest the middle of the window.
  window.press(SDLK_RIGHT);
  ASSERT_TRUE(window.cursor().activeSelf());
  ASSERT_EQ(window.cursorAt(), (Vec2{0.5f, 4.5f}));
  // The cells stand on a grid of 1.5 in pockets of the road: a step goes to the neighbour that
  // way, and where there is none in line, to the nearest within a quarter turn of it.
  struct Step {
    SDL_Keycode key;
    Vec2 to;
  };
  for (const Step& step :
       {Step{SDLK_RIGHT, {2, 4.5f}}, Step{SDLK_UP, {2, 6}}, Step{SDLK_LEFT, {0.5f, 6}},
        Step{SDLK_LEFT, {-1, 6}}, Step{SDLK_DOWN, {-1, 4.5f}}, Step{SDLK_LEFT, {-4, 4}},
        Step{SDLK_UP, {-4, 5.5f}}, Step{SDLK_RIGHT, {-1, 6}}}) {
    window.press(step.key);
    EXPECT_EQ(window.cursorAt(), step.to) << "after " << SDL_GetKeyName(step.key);
  }
  GameObject* const cell = window.cellUnderCursor();
  ASSERT_NE(cell, nullptr);
  ASSERT_FALSE(occupied(*cell));
  window.press(SDLK_RETURN);
  EXPECT_TRUE(occupied(*cell)) << cell->name();
  EXPECT_FALSE(window.controller().wantCreate);
}

// Whatever the keys do, the cursor stays on cells a finger could tap now: in the window and
// clear of the interface, the bars and the buttons included.
TEST(KeyboardPlayTest, TheCursorKeepsToCellsInTheWindowAndClearOfTheInterface) {
  WindowGame window;
  // Closer, so that some cells are out of the window and more lie under the bars.
  window.click(window.game.centreOf("Zoom In Button"));
  window.click(window.game.centreOf("Zoom In Button"));
  const SDL_Keycode walk[] = {SDLK_UP,    SDLK_UP,    SDLK_UP,    SDLK_LEFT,  SDLK_LEFT,
                              SDLK_LEFT,  SDLK_DOWN,  SDLK_DOWN,  SDLK_DOWN,  SDLK_DOWN,
                              SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_UP,
                              SDLK_RIGHT, SDLK_RIGHT, SDLK_UP,    SDLK_UP,    SDLK_LEFT};
  std::set<std::pair<float, float>> visited;
  CanvasLayout layout;
  for (const SDL_Keycode key : walk) {
    window.press(key);
    const GameObject* const cell = window.cellUnderCursor();
    ASSERT_NE(cell, nullptr) << "the cursor is on a cell";
    const Vec3 at = cell->transform().position();
    const Vec3 shown = window.game.world().mainCamera()->worldToScreen(at);
    const Vec2 onWindow = window.game.world().screen().toWindow({shown.x, shown.y});
    EXPECT_TRUE((WindowRect{0, 0, 1280, 720}.contains(onWindow))) << cell->name();
    layout.build(window.game.world(), {1280, 720});
    EXPECT_EQ(UiPointerRouter::targetAt(layout, onWindow), nullptr) << cell->name();
    visited.insert({at.x, at.y});
  }
  EXPECT_GE(visited.size(), 6u) << "the walk moves the cursor";
}

TEST(KeyboardPlayTest, APressOfThePointerHidesTheCursorAndAKeyShowsItAgain) {
  WindowGame window;
  window.press(SDLK_DOWN);
  ASSERT_TRUE(window.cursor().activeSelf());
  window.click({640, 400});
  EXPECT_FALSE(window.cursor().activeSelf());
  // Enter on a hidden cursor only shows it: nothing is tapped.
  window.click(window.game.centreOf("Build Tower"));
  window.press(SDLK_KP_ENTER);
  ASSERT_TRUE(window.cursor().activeSelf());
  EXPECT_TRUE(window.controller().wantCreate);
  EXPECT_FALSE(occupied(*window.cellUnderCursor()));
  // A held Enter taps once.
  window.input.handle(keyDown(SDLK_RETURN));
  window.input.handle(keyDown(SDLK_RETURN, 1));
  window.passes(2);
  EXPECT_TRUE(occupied(*window.cellUnderCursor()));
}

// A tap from the keys is a finger's tap to every recording: the session's script replays it in
// the runner, and the match's replay holds it, with the tower it built.
TEST(KeyboardPlayTest, AKeyboardTapIsRecordedAsAFingersTapInTheSessionAndTheReplay) {
  WindowGame window;
  window.click(window.game.centreOf("Build Tower"));
  window.press(SDLK_UP);
  window.press(SDLK_RIGHT);
  GameObject* const cell = window.cellUnderCursor();
  ASSERT_NE(cell, nullptr);
  const std::string cellName = cell->name();
  window.press(SDLK_SPACE);
  ASSERT_TRUE(occupied(*cell));
  window.passes(30);

  // The pointer waited where the keys tapped: the game heard no move back to the mouse.
  window.game.recorder.flush();
  const std::string recording = window.game.recording.str();
  const std::size_t down = recording.rfind("pointer down");
  ASSERT_NE(down, std::string::npos) << recording;
  EXPECT_EQ(recording.find("pointer move", down), std::string::npos) << recording;
  EXPECT_EQ(window.game.replayed("get \"@" + cellName + ".TileMapController.haveTower\"\n" +
                                 "count TowerDisplay\n"),
            "true\n1\n");

  window.game.frontEnd.replays().recorder().finishMatch();
  const std::vector<ReplayEntry> kept = window.game.frontEnd.replays().replays();
  ASSERT_EQ(kept.size(), 1u);
  const Replay replay =
      *parseReplay(*window.game.frontEnd.replays().library().bytes(kept[0].id)).replay;
  SilentAudioOutput silence;
  ReplayPlayback playback(std::make_shared<const Replay>(replay), window.game.game, silence);
  playback.runToEnd();
  GameObject* replayedCell = nullptr;
  for (GameObject* const o : playback.world().liveObjects()) {
    if (o->name() == cellName) {
      replayedCell = o;
    }
  }
  ASSERT_NE(replayedCell, nullptr);
  EXPECT_TRUE(occupied(*replayedCell));
}

TEST(KeyboardPlayTest, AScriptHearsNoKeysAndNoCursorMoves) {
  WindowGame window;
  window.game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::NotKept);
  window.input.handle(keyDown(SDLK_RIGHT));
  ScriptLineSession session(window.game.frontEnd);
  EXPECT_EQ(session.runLine("scene 1"), "");
  window.input.handle(keyDown(SDLK_UP));
  window.passes(3);
  EXPECT_EQ(session.runLine("frame 0.016 3"), "");
  EXPECT_EQ(session.runLine("get \"@Keyboard Cursor.active\""), "false\n");
}

// The pass the keys give the game, in the game's own terms: a tap is down and up in one pass at
// its point, kept there while the driver's pointer does not move, and dropped while a finger is
// down.
TEST(KeyboardPlayTest, ATapIsDownAndUpInOnePassAndThePointerStaysUntilTheDriversMoves) {
  test::PersonGame game;
  KeyboardPlay keys;
  const Vec2 mouse{10, 20};
  const PointerFrame still{false, {}, false, mouse, 0, false};
  keys.tapAt({300, 200});
  const PointerFrame tapped = keys.pass(game.world(), still, true);
  EXPECT_TRUE(tapped.pressed);
  EXPECT_FALSE(tapped.held);
  EXPECT_EQ(tapped.pressPosition, (Vec2{300, 200}));
  EXPECT_EQ(tapped.position, (Vec2{300, 200}));
  EXPECT_EQ(keys.pass(game.world(), still, true).position, (Vec2{300, 200}));
  const PointerFrame moved{false, {}, false, {11, 20}, 0, false};
  EXPECT_EQ(keys.pass(game.world(), moved, true).position, (Vec2{11, 20}));
  EXPECT_EQ(keys.pass(game.world(), still, true).position, mouse);

  const PointerFrame held{false, {}, true, mouse, 0, false};
  keys.tapAt({300, 200});
  EXPECT_FALSE(keys.pass(game.world(), held, true).pressed);
  EXPECT_FALSE(keys.pass(game.world(), still, true).pressed) << "dropped, not put off";
}

} // namespace
} // namespace mw
