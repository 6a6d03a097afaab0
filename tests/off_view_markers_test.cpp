#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/board/tile_map_controller.h"
#include "game/feedback/off_view_markers.h"
#include "layout_fixture.h"
#include "render/canvas_layout.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace mw::test {
namespace {

constexpr const char* kPhoneMatch = "store set int privacy 1\nscene 1\nframe 0.1 2";
constexpr const char* kBuilding =
    "set GameController.GoldCoins 5000\nclick \"@Build Tower\"\nframe";
// The view dragged as far down the board as it goes.
constexpr const char* kDraggedDown =
    "pointer down 1110 540\nframe\npointer move 1110 1080\nframe\npointer up\nframe";

// What each side's marker says: its count, or "-" while it is hidden.
std::string markers(ScriptedGame& game) {
  std::string said;
  for (const char* side : {"Left", "Right", "Top", "Bottom"}) {
    const std::string marker = std::string("\"@Off View Marker ") + side;
    const bool shown = game.run("get " + marker + ".activeInHierarchy\"") == "true\n";
    std::string count = shown ? game.run("get " + marker + " Count.Label\"") : "-";
    if (!count.empty() && count.back() == '\n') {
      count.pop_back();
    }
    said += std::string(side) + " " + count + " ";
  }
  return said;
}

// In build mode the edge counts the free cells the view leaves out; at a phone's opening view
// they are the twelve of the two lower loops, below it; dragged down, the top ones above.
TEST(OffViewMarkersTest, InBuildModeTheEdgeCountsTheFreeCellsBeyondTheView) {
  ScriptedGame game;
  game.setScreen(screenShapes().front());
  game.run(kPhoneMatch);
  EXPECT_EQ(markers(game), "Left - Right - Top - Bottom - ") << "nothing to say yet";
  game.run(kBuilding);
  EXPECT_EQ(markers(game), "Left - Right - Top - Bottom 12 ");
  game.run(kDraggedDown);
  EXPECT_EQ(markers(game), "Left - Right - Top 21 Bottom - ");
  // A placement takes the cell off the count and ends build mode, and the markers with it.
  game.run("click \"@Build Tower\"\nframe\ntap #TowerCell[0]\nframe");
  EXPECT_EQ(markers(game), "Left - Right - Top - Bottom - ");
  game.run("click \"@Build Tower\"\nframe");
  EXPECT_EQ(markers(game), "Left - Right - Top 20 Bottom - ");
}

// Outside build mode it counts the towers that can merge where the view does not show them:
// of six first towers two are alike, and their cells say so.
TEST(OffViewMarkersTest, OtherwiseItCountsTheTowersThatCanMergeBeyondTheView) {
  ScriptedGame game;
  game.setScreen(screenShapes().front());
  game.run(std::string(kPhoneMatch) + "\nset GameController.GoldCoins 100000");
  for (int cell = 27; cell < 33; ++cell) {
    game.run("click \"@Build Tower\"\nframe\ntap #TowerCell[" + std::to_string(cell) +
             "]\nframe 0.1 2");
  }
  int mergeable = 0;
  for (int cell = 27; cell < 33; ++cell) {
    mergeable += game.run("get #TowerCell[" + std::to_string(cell) +
                          "].TileMapController.canMerge.active") == "true\n";
  }
  ASSERT_GE(mergeable, 2) << "five variants among six towers";
  EXPECT_EQ(markers(game), "Left - Right - Top - Bottom " + std::to_string(mergeable) + " ");
  const std::string merging = game.run("get \"@Off View Marker Bottom.Image.color\"");
  game.run(kBuilding);
  EXPECT_NE(game.run("get \"@Off View Marker Bottom.Image.color\""), merging)
      << "free cells are told apart from towers that can merge";
  // Brought into the view, they need no marker.
  game.run("click \"@Cancel Build\"\nframe\n" + std::string(kDraggedDown));
  EXPECT_EQ(markers(game), "Left - Right - Top - Bottom - ");
}

// What the markers show: each side's count and where its marker stands, "-" while hidden.
std::string shown(const OffViewMarkers& markers) {
  std::string said;
  for (std::size_t side = 0; side < OffViewMarkers::kSides; ++side) {
    const GameObject* const marker = markers.markers[side].marker.get();
    const Vec2 at = marker->getComponent<RectTransform>()->anchoredPosition;
    said += marker->activeSelf() ? std::to_string(markers.counted(OffViewMarkers::Side(side))) +
                                       " at " + std::to_string(at.x) + " " + std::to_string(at.y)
                                 : "-";
    said += ", ";
  }
  return said;
}

// The markers keep what they found of the cells and of the view from frame to frame; after
// every change that matters they show what markers that never saw the board before work out.
TEST(OffViewMarkersTest, WhatTheMarkersKeepShowsWhatALookAfreshWouldSee) {
  ScriptedGame game;
  game.setScreen(screenShapes().front());
  game.run(std::string(kPhoneMatch) + "\nset GameController.GoldCoins 100000");
  const auto liveMarkers = [&game] {
    OffViewMarkers* found = nullptr;
    for (const GameObject* const o : game.world().liveObjects()) {
      found = found != nullptr ? found : o->getComponent<OffViewMarkers>();
    }
    return found;
  };
  const auto expectAsAfresh = [&game, &liveMarkers](const std::string& after) {
    World& world = game.world();
    const OffViewMarkers* const kept = liveMarkers();
    ASSERT_NE(kept, nullptr) << after;
    const std::string keptShows = shown(*kept);
    auto& fresh = world.create("Fresh Markers")->addComponent<OffViewMarkers>();
    fresh.controller = kept->controller;
    fresh.sideControls = kept->sideControls;
    fresh.cells = kept->cells;
    fresh.markers = kept->markers;
    fresh.freeColor = kept->freeColor;
    fresh.mergeColor = kept->mergeColor;
    fresh.lateUpdate();
    EXPECT_EQ(keptShows, shown(fresh)) << after;
    fresh.gameObject().setActive(false);
    world.destroy(fresh.gameObject().ref());
  };
  expectAsAfresh("the first frames");
  game.run(kBuilding);
  expectAsAfresh("build mode");
  game.run("tap #TowerCell[30]\nframe 0.1 2");
  expectAsAfresh("a tower placed");
  for (int cell = 31; cell < 38; ++cell) {
    game.run("click \"@Build Tower\"\nframe\ntap #TowerCell[" + std::to_string(cell) +
             "]\nframe 0.1 2");
  }
  expectAsAfresh("towers that can merge");
  game.run(kBuilding);
  expectAsAfresh("build mode among towers");
  game.run(std::string("click \"@Cancel Build\"\nframe\n") + kDraggedDown);
  expectAsAfresh("the view dragged");
  game.run("zoom out\nframe\nframe");
  expectAsAfresh("the view zoomed");
  game.run("screen 1280 720\nframe");
  expectAsAfresh("another screen");
  game.run("set #TowerCell[2].position \"-40 -40 0\"\nframe");
  expectAsAfresh("a cell moved");
  for (int cell = 31; cell < 38; ++cell) {
    game.run("tap #TowerCell[" + std::to_string(cell) +
             "]\nclick \"@Merge Button\"\nframe\n"
             "click \"@Close Button\"\nframe 0.1 2");
  }
  expectAsAfresh("towers merged");
  game.run("tap #TowerCell[30]\nclick \"@Sell Button\"\nframe 0.1 2");
  expectAsAfresh("a tower sold");
  // A cell of the test's own, far beyond the view, that comes and goes.
  game.run(kBuilding);
  const ObjectRef extra = game.world().create("Extra Cell");
  extra->transform().setPosition({-60, -60, 0});
  extra->addComponent<TileMapController>();
  liveMarkers()->cells.push_back(extra);
  game.run("frame");
  expectAsAfresh("a cell added");
  game.world().destroy(extra);
  game.run("frame\nframe");
  expectAsAfresh("that cell gone");
  game.run("scene 1\nframe 0.1 2\n" + std::string(kBuilding));
  expectAsAfresh("the match begun again");
}

// Every marker that shows, and every picture or button of the interface it lies over.
std::vector<std::string> markersOverTheInterface(ScriptedGame& game, TtfFonts& fonts) {
  const World& world = game.world();
  const Vec2 window{static_cast<float>(world.screen().width),
                    static_cast<float>(world.screen().height)};
  std::vector<std::string> problems = layoutProblems(inspectScreen(world, fonts));
  CanvasLayout layout;
  layout.build(world, window);
  const auto overlap = [](const WindowRect& a, const WindowRect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
  };
  for (const LaidOutElement& marker : layout.screenElements()) {
    if (!marker.object->name().starts_with("Off View Marker ") ||
        marker.object->getComponent<Image>() == nullptr) {
      continue;
    }
    for (const LaidOutElement& other : layout.screenElements()) {
      const bool picture = other.object->getComponent<Image>() != nullptr ||
                           other.object->getComponent<Button>() != nullptr;
      const bool ownPart =
          other.object == marker.object || other.object->parent().get() == marker.object;
      if (picture && !ownPart && other.object->name() != "Canvas" &&
          overlap(marker.rect, other.rect)) {
        problems.push_back(marker.object->name() + " lies over " + other.object->name());
      }
    }
  }
  return problems;
}

// A marker stands inside the view, clear of the bars, the side controls and the hint, wherever
// the screen's shape and the hand put them.
TEST(OffViewMarkersTest, TheMarkersStandClearOfTheInterfaceOnEveryShapeInEitherHand) {
  std::ostringstream warnings;
  TtfFonts fonts(kDefaultFontPath, warnings);
  for (const ScreenShape& shape : screenShapes()) {
    for (const char* hand : {"0", "1"}) {
      ScriptedGame game;
      game.setScreen(shape);
      game.run(std::string("store set int Settings.LeftHanded ") + hand + "\n" + kPhoneMatch +
               "\n" + kBuilding);
      const std::string where = std::string(shape.name) + ", left hand " + hand;
      ASSERT_EQ(game.run("get \"@Off View Marker Bottom.activeInHierarchy\""), "true\n") << where;
      std::vector<std::string> problems = markersOverTheInterface(game, fonts);
      // Dragged as far down as the view goes, the top cells are beyond the top edge.
      const std::string drag = "pointer down " + std::to_string(shape.width / 2) + " " +
                               std::to_string(shape.height / 2) + "\nframe\npointer move " +
                               std::to_string(shape.width / 2) + " " +
                               std::to_string(shape.height) + "\nframe\npointer up\nframe";
      game.run(drag);
      ASSERT_EQ(game.run("get \"@Off View Marker Top.activeInHierarchy\""), "true\n") << where;
      const std::vector<std::string> dragged = markersOverTheInterface(game, fonts);
      problems.insert(problems.end(), dragged.begin(), dragged.end());
      std::string joined;
      for (const std::string& p : problems) {
        joined += "\n  " + p;
      }
      EXPECT_TRUE(problems.empty()) << where << ":" << joined;
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

} // namespace
} // namespace mw::test
