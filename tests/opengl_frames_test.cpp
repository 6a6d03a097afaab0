// SDL's OpenGL renderer draws what the software path draws. It needs a display: ctest runs it
// on a virtual one with Mesa's software OpenGL (desktop.opengl_frames); elsewhere it is skipped.
#include "busy_match.h"
#include "drivers/sdl/sdl_rasteriser.h"
#include "drivers/sdl/sdl_screenshot.h"
#include "drivers/sqlite/sqlite_store.h"
#include "frame_compare.h"
#include "frontend/headless/headless_platform.h"
#include "game/game_scenes.h"
#include "render/scene_renderer.h"
#include "sdl_fixture.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace mw {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
// The same tolerance as the atlas against shapes: the driver fills the few shapes left by pixel
// centres where the span rasteriser weighs coverage, and filters pictures with its own
// rounding, so edges differ a little and nothing else.
constexpr int kLevels = 8;
constexpr double kLeastShareWithin = 0.99;

struct WindowCloser {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererCloser {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

TEST(OpenGlFramesTest, OpenGlRendererDrawsTheFramesTheSoftwarePathDraws) {
  if (std::getenv("MERGEWAVE_OPENGL_FRAMES") == nullptr) {
    GTEST_SKIP() << "needs a display with OpenGL; ctest runs it as desktop.opengl_frames";
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    const std::unique_ptr<SDL_Window, WindowCloser> window(
        SDL_CreateWindow("opengl frames", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL));
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const std::unique_ptr<SDL_Renderer, RendererCloser> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    ASSERT_EQ(std::string(info.name), "opengl");

    HeadlessPlatform platform(SqliteStore::openInMemory(std::cerr));
    World& world = platform.world();
    const GameScenes scenes;
    registerGameAssets(world.resources());
    world.setSceneCatalog(scenes);
    std::ostringstream warnings;
    const Vec2 size{kWidth, kHeight};
    world.screen() = Screen{kWidth, kHeight};
    struct Case {
      const char* name;
      bool busyMatch;
    };
    for (const Case& c : {Case{"menu", false}, Case{"busy match", true}}) {
      if (c.busyMatch) {
        ASSERT_TRUE(populateBusyMatch(world, BusyMatchSize{12, 60, 80}, std::cerr));
      } else {
        world.loadSceneNow(kMainMenuScene);
        world.runFrame(1.0f / 60.0f);
      }
      SceneRenderer scene(SceneRenderer::Drawings::AsSprites);
      DrawList list;
      scene.build(world, size, list);

      SdlRasteriser onGpu(*renderer, kDefaultFontPath, warnings);
      onGpu.drawFrame(list, kBackground);
      EXPECT_FALSE(onGpu.lastDrawWasSoftware());
      EXPECT_GT(onGpu.atlas().pictureCount(), 0U) << "sprites came from the atlas's textures";
      std::string error;
      const std::optional<RgbaImage> drawn = readRendererPixels(*renderer, error);
      ASSERT_TRUE(drawn.has_value()) << error;

      const auto software =
          OffscreenCanvas::create(kWidth, kHeight, kDefaultFontPath, warnings, error);
      ASSERT_NE(software, nullptr) << error;
      const RgbaImage expected = software->render(list, kBackground);
      const double share = compareFrames(*drawn, expected, kLevels).shareWithin;
      std::cout << c.name << ": " << 100 * share << "% of pixels within " << kLevels
                << " levels of the software path\n";
      EXPECT_GE(share, kLeastShareWithin) << c.name;
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace mw
