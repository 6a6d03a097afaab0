// What one frame of a busy match costs to draw: 30 towers, 200 enemies and 300 projectiles,
// built into a draw list by the scene renderer and rasterised into a 1920 x 1080 surface of
// SDL's software renderer, as a window without a graphics card would: with nothing moving,
// with the enemies moving, and with the enemies moving and no still pixels kept; each with
// every drawing drawn shape by shape (the old way) and with the sprite atlas, in the same run.
// With --opengl, SDL's OpenGL renderer in a window instead (under Xvfb, Mesa's llvmpipe). Not
// part of the test run:
//   build/mergewave_render_bench [FRAMES] [--only NAME] [--opengl]
#include "busy_match.h"
#include "drivers/sdl/sdl_rasteriser.h"
#include "drivers/sdl/sdl_text.h"
#include "drivers/sqlite/sqlite_store.h"
#include "frontend/headless/headless_platform.h"
#include "game/game_scenes.h"
#include "game/towers/tower_display.h"
#include "render/scene_renderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace mw {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kTowers = BusyMatchSize{}.towers;
constexpr std::size_t kEnemies = BusyMatchSize{}.enemies;
constexpr std::size_t kProjectiles = BusyMatchSize{}.projectiles;
constexpr double kTargetMilliseconds = 4.0;

double milliseconds(const std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Case {
  const char* name;
  SceneRenderer::Drawings drawings;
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

// Frames of one case, each built and drawn afresh after the enemies took a step.
void measure(const Case& c, World& world, SDL_Renderer& renderer, SDL_Surface* surface,
             const std::vector<ObjectRef>& enemyObjects, const int frames, const Vec2 size) {
  // A rasteriser of its own, so that no case starts with another's pictures. Told the
  // surface, as the offscreen canvas does, so it draws with the span rasteriser.
  SdlRasteriser rasteriser(renderer, kDefaultFontPath, std::cerr, kDefaultTextBytes, surface);
  rasteriser.reuseStillPixels(c.reuse);
  SceneRenderer scene(c.drawings);
  DrawList list;
  std::vector<double> builds;
  std::vector<double> rasters;
  std::vector<double> totals;
  double redrawn = 0;
  // The first frames fill the caches and the list's buffers, as in a running game.
  const int warmUp = 10;
  for (int i = 0; i < warmUp + frames; ++i) {
    if (c.enemiesMove) {
      // Never the same spot twice in a row, as walking enemies; back and forth so that they
      // stay on the board.
      const float step = (i / 50) % 2 == 0 ? 0.0137f : -0.0137f;
      for (const ObjectRef& enemy : enemyObjects) {
        enemy->transform().translate({step, 0, step});
      }
    }
    const auto start = std::chrono::steady_clock::now();
    list.clear();
    scene.build(world, size, list);
    const auto built = std::chrono::steady_clock::now();
    rasteriser.drawFrame(list, {0, 0, 0, 255});
    // A renderer queues its work; this is where the pixels get written.
    SDL_RenderFlush(&renderer);
    if (surface == nullptr) {
      // A graphics driver queues it further still: reading a pixel waits for all of it.
      std::uint32_t pixel = 0;
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(&renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
    const auto drawn = std::chrono::steady_clock::now();
    if (i >= warmUp) {
      builds.push_back(milliseconds(built - start));
      rasters.push_back(milliseconds(drawn - built));
      totals.push_back(milliseconds(drawn - start));
      redrawn += rasteriser.redrawnShare();
    }
  }
  const Timing build = summary(builds);
  const Timing raster = summary(rasters);
  const Timing total = summary(totals);
  const SpriteAtlas& atlas = rasteriser.atlas();
  std::printf("%s; %zu draw entries, %s; atlas %zu pictures, %.1f MB", c.name, list.size(),
              rasteriser.lastDrawWasSoftware() ? "span rasteriser" : "SDL geometry",
              atlas.pictureCount(), static_cast<double>(atlas.bytes()) / 1e6);
  if (rasteriser.lastDrawWasSoftware()) {
    std::printf("; %.0f%% of the frame drawn again", 100 * redrawn / frames);
  }
  std::printf("\n");
  std::printf("  build     mean %.3f ms  median %.3f ms  worst %.3f ms\n", build.mean, build.median,
              build.worst);
  std::printf("  rasterise mean %.3f ms  median %.3f ms  worst %.3f ms\n", raster.mean,
              raster.median, raster.worst);
  std::printf("  frame     mean %.3f ms  median %.3f ms  worst %.3f ms  (target under %.0f "
              "ms: %s)\n",
              total.mean, total.median, total.worst, kTargetMilliseconds,
              total.median < kTargetMilliseconds ? "met" : "missed");
}

// Today's way first (every drawing shape by shape), then the atlas, in the same run.
const Case kCases[] = {
    {"shapes, still (nothing moves: the kept pixels are reused)", SceneRenderer::Drawings::AsShapes,
     false, true},
    {"shapes, enemies move every frame", SceneRenderer::Drawings::AsShapes, true, true},
    {"shapes, enemies move, nothing kept", SceneRenderer::Drawings::AsShapes, true, false},
    {"sprites, still", SceneRenderer::Drawings::AsSprites, false, true},
    {"sprites, enemies move every frame", SceneRenderer::Drawings::AsSprites, true, true},
    {"sprites, enemies move, nothing kept", SceneRenderer::Drawings::AsSprites, true, false},
};

int run(const int frames, const bool window, const std::string& only) {
  setenv("SDL_VIDEODRIVER", window ? "x11" : "dummy", 0);
  HeadlessPlatform platform(SqliteStore::openInMemory(std::cerr));
  World& world = platform.world();
  const GameScenes scenes;
  registerGameAssets(world.resources());
  world.setSceneCatalog(scenes);
  world.screen() = Screen{kWidth, kHeight};
  if (!populateBusyMatch(world, BusyMatchSize{kTowers, kEnemies, kProjectiles}, std::cerr)) {
    return 1;
  }
  const std::vector<ObjectRef> enemyObjects = world.findAllWithTag("Enemy");
  std::size_t towers = 0;
  for (GameObject* o : world.liveObjects()) {
    towers += o->getComponent<TowerDisplay>() != nullptr ? 1 : 0;
  }
  const Vec2 size{static_cast<float>(kWidth), static_cast<float>(kHeight)};

  SDL_Surface* surface = nullptr;
  SDL_Window* shown = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (window) {
    // SDL's OpenGL renderer on whatever OpenGL the display offers (Mesa's llvmpipe under Xvfb).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      shown = SDL_CreateWindow("render bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    }
    renderer = shown != nullptr ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  if (renderer == nullptr) {
    std::cerr << "render bench: no renderer: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("render bench: %zu towers, %zu enemies, %zu projectiles; %dx%d; %d frames; %s "
              "renderer\n",
              towers, enemyObjects.size(), kProjectiles, kWidth, kHeight, frames, info.name);
  for (const Case& c : kCases) {
    if (only.empty() || std::string(c.name).find(only) != std::string::npos) {
      measure(c, world, *renderer, surface, enemyObjects, frames, size);
    }
  }
  SDL_DestroyRenderer(renderer);
  if (surface != nullptr) {
    SDL_FreeSurface(surface);
  }
  if (shown != nullptr) {
    SDL_DestroyWindow(shown);
  }
  return 0;
}

} // namespace
} // namespace mw

int main(const int argc, char** argv) {
  bool window = false;
  int frames = 200;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--opengl") {
      window = true;
    } else if (argument == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      frames = std::max(1, std::atoi(argv[i]));
    }
  }
  return mw::run(frames, window, only);
}
