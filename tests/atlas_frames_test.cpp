// The sprite atlas shows what drawing every sprite shape by shape shows: real frames of the
// game drawn both ways, compared pixel by pixel.
#include "busy_match.h"
#include "drivers/sdl/sdl_screenshot.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/camera.h"
#include "frame_compare.h"
#include "frontend/headless/headless_platform.h"
#include "game/game_scenes.h"
#include "render/scene_renderer.h"
#include "render/sprite_atlas.h"
#include "sdl_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace mw {
namespace {

// Pictures are drawn once at a size and then filtered into place, so their edges come out a
// little otherwise than shapes drawn where they stand; nothing else may differ.
constexpr int kLevels = 8;
constexpr double kLeastShareWithin = 0.99;

class AtlasFramesTest : public ::testing::Test {
protected:
  void SetUp() override {
    useDummySdlDrivers();
    registerGameAssets(world().resources());
    world().setSceneCatalog(scenes);
  }

  World& world() { return platform.world(); }

  void showMenu() {
    world().loadSceneNow(kMainMenuScene);
    world().runFrame(1.0f / 60.0f);
  }

  // The world as a window of this size shows it, drawn on a canvas of its own.
  RgbaImage frame(const SceneRenderer::Drawings drawings, const Vec2 size) {
    world().screen() = Screen{static_cast<int>(size.x), static_cast<int>(size.y)};
    SceneRenderer renderer(drawings);
    DrawList list;
    renderer.build(world(), size, list);
    std::string error;
    const auto canvas = OffscreenCanvas::create(static_cast<int>(size.x), static_cast<int>(size.y),
                                                kDefaultFontPath, warnings, error);
    EXPECT_NE(canvas, nullptr) << error;
    return canvas ? canvas->render(list, kBackground) : RgbaImage{};
  }

  GameScenes scenes;
  HeadlessPlatform platform{SqliteStore::openInMemory(std::cerr)};
  std::ostringstream warnings;
};

TEST_F(AtlasFramesTest, MenuAndBusyMatchLookAsTheirShapesDo) {
  struct Case {
    const char* name;
    bool busyMatch;
    Vec2 size;
  };
  const std::vector<Case> cases = {
      {"menu, desktop", false, {1920, 1080}},
      {"menu, phone", false, {2532, 1170}},
      {"busy match, desktop", true, {1920, 1080}},
      {"busy match, phone", true, {2532, 1170}},
  };
  for (const Case& c : cases) {
    if (c.busyMatch) {
      ASSERT_TRUE(populateBusyMatch(world(), BusyMatchSize{}, std::cerr));
    } else {
      showMenu();
    }
    const RgbaImage shapes = frame(SceneRenderer::Drawings::AsShapes, c.size);
    const RgbaImage sprites = frame(SceneRenderer::Drawings::AsSprites, c.size);
    const FrameDifference d = compareFrames(shapes, sprites, kLevels);
    std::cout << c.name << ": " << 100 * d.shareWithin << "% of pixels within " << kLevels
              << " levels, worst " << d.worst << "\n";
    EXPECT_GE(d.shareWithin, kLeastShareWithin)
        << c.name << ": " << 100 * d.shareWithin << "% of pixels within " << kLevels
        << " levels, worst " << d.worst;
  }
}

// Frames drawn one after another on one canvas keep what did not change; what they show must
// be what a fresh canvas shows for the same frame.
TEST_F(AtlasFramesTest, KeptTilesAndLayersShowWhatAFreshCanvasShows) {
  const Vec2 size{960, 540};
  ASSERT_TRUE(populateBusyMatch(world(), BusyMatchSize{12, 40, 60}, std::cerr));
  world().screen() = Screen{static_cast<int>(size.x), static_cast<int>(size.y)};
  std::string error;
  const auto kept = OffscreenCanvas::create(static_cast<int>(size.x), static_cast<int>(size.y),
                                            kDefaultFontPath, warnings, error);
  ASSERT_NE(kept, nullptr) << error;
  const std::vector<ObjectRef> enemies = world().findAllWithTag("Enemy");
  ASSERT_FALSE(enemies.empty());
  SceneRenderer renderer(SceneRenderer::Drawings::AsSprites);
  for (int step = 0; step < 6; ++step) {
    // Some frames move the enemies, one moves every other one, and one moves nothing.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      if (step != 3 && (step != 4 || i % 2 == 0)) {
        enemies[i]->transform().translate({0.07f, 0.03f, 0});
      }
    }
    DrawList list;
    renderer.build(world(), size, list);
    const RgbaImage reused = kept->render(list, kBackground);
    const RgbaImage fresh = frame(SceneRenderer::Drawings::AsSprites, size);
    // A moving enemy's picture can come out one level apart in a few pixels between a canvas
    // that made it over several frames and a fresh one; nothing else may differ at all.
    const FrameDifference d = compareFrames(reused, fresh, 0);
    EXPECT_LE(d.worst, 1) << "frame " << step;
    EXPECT_GE(d.shareWithin, 0.999) << "frame " << step;
  }
  EXPECT_LT(kept->rasteriser().redrawnShare(), 1.0) << "some of the last frame was kept";
}

TEST_F(AtlasFramesTest, AtlasStaysWithinItsCapThroughZoomsAndResizes) {
  ASSERT_TRUE(populateBusyMatch(world(), BusyMatchSize{}, std::cerr));
  Camera* const camera = world().mainCamera();
  ASSERT_NE(camera, nullptr);
  SpriteAtlas atlas;
  SceneRenderer renderer(SceneRenderer::Drawings::AsSprites);
  std::size_t largest = 0;
  // Each new view twice: the first may find the pages full of the last view's pictures and
  // draw some sprites as shapes; the second must find room for every one that fits a page.
  const auto showTwice = [&](const Vec2 size) {
    world().screen() = Screen{static_cast<int>(size.x), static_cast<int>(size.y)};
    DrawList list;
    renderer.build(world(), size, list);
    for (int time = 0; time < 2; ++time) {
      atlas.beginFrame();
      std::size_t missing = 0;
      for (const DrawList::Entry& entry : list.entries()) {
        if (entry.kind != DrawList::Kind::Sprite) {
          continue;
        }
        const SpriteQuad& sprite = list.sprite(entry);
        const float side = std::max(std::hypot(sprite.xAxis.x, sprite.xAxis.y),
                                    std::hypot(sprite.yAxis.x, sprite.yAxis.y));
        const bool fitsAPage = side + 4 < static_cast<float>(atlas.options().pageSize / 2);
        missing += fitsAPage && atlas.picture(sprite) == nullptr ? 1 : 0;
      }
      if (time == 1) {
        EXPECT_EQ(missing, 0U) << "sprites without a picture at " << size.x << "x" << size.y
                               << ", zoom " << camera->orthographicSize;
      }
      largest = std::max(largest, atlas.bytes());
      EXPECT_LE(atlas.bytes(), atlas.byteCap());
    }
  };
  const float startSize = camera->orthographicSize;
  for (int step = 1; step <= 20; ++step) {
    // Ten steps in, ten back out: every view a new set of pictures.
    camera->orthographicSize = startSize - 0.3f * static_cast<float>(step <= 10 ? step : 20 - step);
    showTwice({1920, 1080});
  }
  const std::size_t afterZooms = atlas.picturesMade();
  for (int step = 1; step <= 10; ++step) {
    showTwice(
        {1280.0f + 130.0f * static_cast<float>(step), 720.0f + 50.0f * static_cast<float>(step)});
  }
  EXPECT_GT(afterZooms, 20 * 50U) << "each zoom step drew its pictures anew";
  EXPECT_GT(atlas.picturesMade(), afterZooms);
  std::cout << "atlas through 20 zoom steps and 10 resizes: at most " << largest / 1000000
            << " MB, cap " << atlas.byteCap() / 1000000 << " MB; " << atlas.picturesMade()
            << " pictures drawn\n";
}

} // namespace
} // namespace mw
