#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render_components.h"
#include "engine/world.h"
#include "layout_fixture.h"
#include "render/canvas_layout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace mw::test {
namespace {

std::string sizeAfter(ScriptedGame& game, const std::string& lines) {
  return game.run(lines + "\nframe\nget CameraController.camera.orthographicSize");
}

// Whatever the screen's shape, + comes closer, - goes back, and the start is reached again,
// with the buttons and with gestures alike.
TEST(PlayerRequestsTest, ZoomStepsComeCloserGoBackAndReturnToTheStartOnEveryShape) {
  for (const ScreenShape& shape : screenShapes()) {
    for (const bool gestures : {false, true}) {
      ScriptedGame game;
      game.setScreen(shape);
      game.run("scene 1\nframe 0.1 2");
      const std::string in = gestures ? "zoom in" : "click \"@Zoom In Button\"";
      const std::string out = gestures ? "zoom out" : "click \"@Zoom Out Button\"";
      const std::string start = sizeAfter(game, "");
      const float startSize = std::stof(start);
      const float closer = std::stof(sizeAfter(game, in));
      EXPECT_LT(closer, startSize) << shape.name;
      EXPECT_EQ(sizeAfter(game, out), start) << shape.name;
      // Out as far as it goes, then all the way in and back.
      const std::string widest = sizeAfter(game, out + "\n" + out + "\n" + out);
      sizeAfter(game, in + "\n" + in + "\n" + in);
      EXPECT_EQ(sizeAfter(game, out + "\n" + out + "\n" + out), widest) << shape.name;
    }
  }
}

// What the camera shows is board at every zoom step and every place a drag can take it, on every
// shape from 4:3 to 21:9: no void beyond the grass.
TEST(PlayerRequestsTest, TheBoardFillsTheViewAtEveryZoomStepAndDragOnEveryShape) {
  std::vector<ScreenShape> shapes = screenShapes();
  shapes.push_back({"4:3 window", 1440, 1080, 1});
  for (const ScreenShape& shape : shapes) {
    ScriptedGame game;
    game.setScreen(shape);
    game.run("scene 1\nframe 0.1 2");
    // The grass that reaches furthest.
    float halfWidth = 0;
    float halfHeight = 0;
    for (GameObject* o : game.world().liveObjects()) {
      if (const SpriteRenderer* grass = o->getComponent<SpriteRenderer>()) {
        if (o->name() == "Ground" || o->name() == "Ground Margin") {
          halfWidth = std::max(halfWidth, grass->size.x / 2);
          halfHeight = std::max(halfHeight, grass->size.y / 2);
        }
      }
    }
    // From the opening size in to the closest and out to the widest.
    for (int step = 0; step < 8; ++step) {
      const float size = std::stof(game.run("get CameraController.camera.orthographicSize"));
      const float clampX = std::stof(game.run("get CameraController.clampX"));
      const float clampY = std::stof(game.run("get CameraController.clampY"));
      const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
      EXPECT_LE(clampX + size * aspect, halfWidth) << shape.name << " at size " << size;
      EXPECT_LE(clampY + size, halfHeight) << shape.name << " at size " << size;
      game.run("zoom " + std::string(step < 3 ? "in" : "out") + "\nframe");
    }
  }
}

// The camera starts where it always does, whatever the screen: the match keeps its zoom state
// to the player, who zooms in if the cells are too small for a finger.
TEST(PlayerRequestsTest, EveryLoadOpensAtTheSameZoomAndDragRangeOnEveryShape) {
  std::vector<ScreenShape> shapes = screenShapes();
  shapes.push_back({"4:3 window", 1440, 1080, 1});
  for (const ScreenShape& shape : shapes) {
    ScriptedGame game;
    game.setScreen(shape);
    const char* const opening = "scene 1\nframe\nget CameraController.initialSize\n"
                                "get CameraController.camera.orthographicSize\n"
                                "get CameraController.clampX\nget CameraController.clampY";
    EXPECT_EQ(game.run(opening), "6.8\n6.8\n0.6\n3.6\n") << shape.name;
    game.run("zoom in\nframe\nzoom in\nframe");
    EXPECT_EQ(game.run(opening), "6.8\n6.8\n0.6\n3.6\n") << shape.name << ", loaded again";
  }
}

// The narrowest cell a finger meets, in points, at the zoom the camera has now.
float smallestCellPoints(const World& world) {
  const Vec2 window{static_cast<float>(world.screen().width),
                    static_cast<float>(world.screen().height)};
  const std::optional<CameraView> view = CameraView::of(world, window);
  float smallest = std::numeric_limits<float>::max();
  for (const ObjectRef& cell : world.findAllWithTag("TowerCell")) {
    const TapArea* const area = cell->getComponent<TapArea>();
    if (view && area != nullptr) {
      const float side = std::min(area->size.x, area->size.y) * view->pixelsPerUnit;
      smallest = std::min(smallest, side / world.screen().pixelsPerPoint);
    }
  }
  return smallest;
}

// Neighbouring cells take the whole pitch between them, so a cell is a fingertip when the
// pitch is: at the opening zoom on tablets and windows, one step closer on a phone.
TEST(PlayerRequestsTest, CellsAreAFingertipAtTheOpeningZoomOrOneStepCloser) {
  constexpr float kFingertipPoints = 44;
  for (const ScreenShape& shape : screenShapes()) {
    ScriptedGame game;
    game.setScreen(shape);
    game.run("scene 1\nframe 0.1 2");
    const float opening = smallestCellPoints(game.world());
    game.run("zoom in\nframe");
    const float closer = smallestCellPoints(game.world());
    EXPECT_GE(std::max(opening, closer), kFingertipPoints) << shape.name;
    const bool phone = shape.pixelsPerPoint >= 3;
    EXPECT_EQ(opening >= kFingertipPoints, !phone)
        << shape.name << ": cells of " << opening << " points at the opening zoom";
  }
}

// Called away mid-match, the player comes back to the pause panel; a request over the pause or
// game-over panel changes nothing.
TEST(PlayerRequestsTest, APauseRequestOpensThePausePanelOnlyWhileTheMatchRuns) {
  ScriptedGame game;
  game.run("scene 1\nframe 0.1 2\npause-request\nframe");
  EXPECT_EQ(game.run("get GameController.PausePopUp.active\nget GameController.SpeedGame"),
            "true\n0\n");
  game.run("click \"@Resume Button\"\nframe\nframe");
  EXPECT_EQ(game.run("get GameController.SpeedGame"), "1\n");

  game.run("set GameController.playerHP 0\nframe 0.1 2\npause-request\nframe");
  EXPECT_EQ(game.run("get GameController.EndPopUp.active\nget GameController.PausePopUp.active"),
            "true\nfalse\n");

  ScriptedGame menu;
  menu.run("scene 0\nframe\npause-request\nframe");
  EXPECT_EQ(menu.run("get MenuController.active"), "true\n");
}

// The "Round" and income pop-ups only tell: a finger on a cell beneath one still builds there.
TEST(PlayerRequestsTest, PopUpsLetTapsThroughToTheCellsBeneath) {
  for (const char* popUp : {"_RoundText", "_IncomeText"}) {
    ScriptedGame game;
    game.run(std::string("scene 1\nframe 0.1 2\nui-router on\nset GameController.GoldCoins 1000\n"
                         "click \"@Build Tower\"\nframe\nset GameController.") +
             popUp + ".active true\nframe");
    const World& world = game.world();
    const Vec2 window{static_cast<float>(world.screen().width),
                      static_cast<float>(world.screen().height)};
    const std::optional<CameraView> view = CameraView::of(world, window);
    ASSERT_TRUE(view);
    GameObject* shown = nullptr;
    const std::string name = game.run(std::string("get GameController.") + popUp + ".name");
    for (GameObject* o : world.liveObjects()) {
      if (o->name() + "\n" == name) {
        shown = o;
      }
    }
    ASSERT_NE(shown, nullptr) << popUp;
    const WindowRect rect = *elementWindowRect(*shown, window);
    // A free cell whose middle lies under the pop-up.
    const GameObject* beneath = nullptr;
    Vec2 at;
    for (const ObjectRef& cell : world.findAllWithTag("TowerCell")) {
      const Vec3 position = cell->transform().position();
      const Vec2 middle = view->toWindow({position.x, position.y});
      if (beneath == nullptr && rect.contains(middle)) {
        beneath = cell.get();
        at = middle;
      }
    }
    ASSERT_NE(beneath, nullptr) << "no cell under " << popUp;
    const std::string x = std::to_string(at.x);
    const std::string y = std::to_string(window.y - at.y);
    game.run("pointer down " + x + " " + y + "\nframe\npointer up\nframe\nframe");
    EXPECT_EQ(game.run("get \"@" + beneath->name() + ".TileMapController.haveTower\""), "true\n")
        << popUp << " swallowed the tap on " << beneath->name();
  }
}

// The frame-rate readout is a developer's: see-through unless asked for, counting either way.
TEST(PlayerRequestsTest, TheFrameRateReadoutShowsOnlyWhenADeveloperAsks) {
  ScriptedGame game;
  game.run("scene 1\nframe 0.1 3");
  EXPECT_EQ(game.run("get \"@Frame Rate.Label.color\""), "#FFFFFF00\n");
  // Three tenths of a second smoothed from nothing: 0.01, 0.019, 0.0271 s a frame.
  EXPECT_EQ(game.run("get \"@Frame Rate.Label\""), "fps: 37\n");
  game.world().developerOptions().showFrameRate = true;
  game.run("frame 0.1");
  EXPECT_EQ(game.run("get \"@Frame Rate.Label.color\""), "#FFFFFFFF\n");
}

} // namespace
} // namespace mw::test
