// What one frame of a busy match costs to draw: 30 towers, 200 enemies and 300 projectiles,
// built into a draw list by the scene renderer and rasterised into a 1920 x 1080 surface of
// SDL's software renderer, as a window without a graphics card would: with nothing moving,
// with the enemies moving, and with the enemies moving and no still pixels kept. Not part of the
// test run:
//   build/mergewave_render_bench [FRAMES]
#include "busy_match.h"
#include "drivers/headless/headless_platform.h"
#include "drivers/sdl/sdl_rasteriser.h"
#include "drivers/sdl/sdl_text.h"
#include "drivers/sqlite/sqlite_store.h"
#include "game/scenes/game_scenes.h"
#include "render/scene_renderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace mw {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kTargetMilliseconds = 4.0;

double milliseconds(const std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Case {
  const char* name;
  bool enemiesMove;
  bool reuse;
};

struct Timing {
  double mean = 0;
  double median = 0;
  double worst = 0;
};

Timing summary(std::vector<double> samples) {
  Timing t;
  for (const double s : samples) {
    t.mean += s;
  }
  t.mean /= static_cast<double>(samples.size());
  std::sort(samples.begin(), samples.end());
  t.median = samples[samples.size() / 2];
  t.worst = samples.back();
  return t;
}

int run(const int frames) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  HeadlessPlatform platform(SqliteStore::openInMemory(std::cerr));
  World& world = platform.world();
  const GameScenes scenes;
  registerGameAssets(world.resources());
  world.setSceneCatalog(scenes);
  world.screen() = Screen{kWidth, kHeight};
  const std::optional<BusyMatch> match = populateBusyMatch(world, BusyMatchSize{}, std::cerr);
  if (!match) {
    return 1;
  }

  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* const renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    std::cerr << "render bench: no software renderer: " << SDL_GetError() << "\n";
    return 1;
  }
  {
    // Told the surface, as the offscreen canvas does, so it draws with the span rasteriser.
    SdlRasteriser rasteriser(*renderer, kDefaultFontPath, std::cerr,
                             SdlTextDrawer::kDefaultCachedTexts, surface);
    const std::vector<ObjectRef>& enemyObjects = match->enemies;
    std::printf("render bench: %zu towers, %zu enemies, %zu projectiles; %dx%d; %d frames\n",
                match->towers.size(), enemyObjects.size(), match->projectiles.size(), kWidth,
                kHeight, frames);
    const Case cases[] = {
        {"still (nothing moves: the kept pixels are reused)", false, true},
        {"enemies move every frame", true, true},
        {"enemies move, nothing kept", true, false},
    };
    for (const Case& c : cases) {
      rasteriser.reuseStillPixels(c.reuse);
      SceneRenderer scene;
      DrawList list;
      std::vector<double> builds;
      std::vector<double> rasters;
      std::vector<double> totals;
      // The first frames fill the text cache and the list's buffers, as in a running game.
      const int warmUp = 10;
      for (int i = 0; i < warmUp + frames; ++i) {
        if (c.enemiesMove) {
          const float step = i % 2 == 0 ? 0.05f : -0.05f;
          for (const ObjectRef& enemy : enemyObjects) {
            enemy->transform().translate({step, 0, step});
          }
        }
        const auto start = std::chrono::steady_clock::now();
        list.clear();
        scene.build(world, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, list);
        const auto built = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        rasteriser.draw(list);
        // The software renderer queues its work; this is where the pixels get written.
        SDL_RenderFlush(renderer);
        const auto drawn = std::chrono::steady_clock::now();
        if (i >= warmUp) {
          builds.push_back(milliseconds(built - start));
          rasters.push_back(milliseconds(drawn - built));
          totals.push_back(milliseconds(drawn - start));
        }
      }
      const Timing build = summary(builds);
      const Timing raster = summary(rasters);
      const Timing total = summary(totals);
      std::printf("%s; %zu draw entries, %s\n", c.name, list.size(),
                  rasteriser.lastDrawWasSoftware() ? "span rasteriser" : "SDL geometry");
      std::printf("  build     mean %.3f ms  median %.3f ms  worst %.3f ms\n", build.mean,
                  build.median, build.worst);
      std::printf("  rasterise mean %.3f ms  median %.3f ms  worst %.3f ms\n", raster.mean,
                  raster.median, raster.worst);
      std::printf("  frame     mean %.3f ms  median %.3f ms  worst %.3f ms  (target under %.0f "
                  "ms: %s)\n",
                  total.mean, total.median, total.worst, kTargetMilliseconds,
                  total.median < kTargetMilliseconds ? "met" : "missed");
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}

} // namespace
} // namespace mw

int main(const int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  return mw::run(frames);
}
