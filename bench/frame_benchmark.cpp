// What a frame of the world costs: a busy match, crowds of enemy-like walkers with and without
// objects made every frame, copying a template and finding by tag. Not part of the test run:
//   cmake --build --preset ci --target mergewave_frame_bench && build/ci/mergewave_frame_bench
// scripts/frame_budgets.sh runs it beside the same benchmarks built on an earlier revision.
#include "busy_match.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "frontend/headless/headless_platform.h"
#include "game/enemies/enemy_controller.h"
#include "game/game_scenes.h"
#include "game/towers/bullet.h"

#include <benchmark/benchmark.h>
#include <iostream>

namespace mw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Walks a little every frame, like an enemy.
class Walker final : public ComponentOf<Walker> {
public:
  static constexpr std::string_view kTypeName = "Walker";
  void reflect(Reflection& r) override { r.field("speed", speed, kPublic); }
  void update() override { transform().translate({speed * world().time().deltaTime(), 0, 0}); }
  float speed = 1.8f;
};

struct Bench {
  Bench() : platform(SqliteStore::openInMemory(std::cerr)) {}
  World& world() { return platform.world(); }

  // An enemy-like template: body, health bar with an image, label.
  ObjectRef makeTemplate() {
    const ObjectRef root = world().createTemplate("Enemy");
    root->setTag("Enemy");
    root->addComponent<Walker>();
    world().createTemplate("Skin", root);
    const ObjectRef bar = world().createTemplate("Bar", root);
    bar->addComponent<RectTransform>();
    bar->addComponent<Image>();
    world().createTemplate("Hp", bar)->addComponent<Label>();
    return root;
  }

  HeadlessPlatform platform;
};

void walkers(benchmark::State& state) {
  Bench bench;
  const ObjectRef original = bench.makeTemplate();
  for (int i = 0; i < state.range(0); ++i) {
    bench.world().instantiate(original, {static_cast<float>(i) * 0.01f, 0, 0});
  }
  for (auto _ : state) {
    bench.world().runFrame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(walkers)->Arg(100)->Arg(1000)->Arg(5000);

// The crowd stays the same size, but every frame one walker comes and the oldest goes, as
// enemies spawn and die during a wave: the frame's start-up step always has work.
void walkersWithNewObjects(benchmark::State& state) {
  Bench bench;
  const ObjectRef original = bench.makeTemplate();
  std::vector<ObjectRef> crowd;
  for (int i = 0; i < state.range(0); ++i) {
    crowd.push_back(bench.world().instantiate(original, {static_cast<float>(i) * 0.01f, 0, 0}));
  }
  std::size_t oldest = 0;
  for (auto _ : state) {
    bench.world().destroy(crowd[oldest]);
    crowd[oldest] = bench.world().instantiate(original, {0, 0, 0});
    oldest = (oldest + 1) % crowd.size();
    bench.world().runFrame(kFrame);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(walkersWithNewObjects)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN);

// Thirty top-tier towers firing at 200 enemies on the road with 300 projectiles in flight. The
// enemies cannot die and every projectile starts far enough from its enemy not to land within
// the frames measured; the match is built afresh, outside the timing, every kFramesPerBuild.
void busyMatchFrame(benchmark::State& state) {
  constexpr int kFramesPerBuild = 30;
  Bench bench;
  const GameScenes scenes;
  registerGameAssets(bench.world().resources());
  bench.world().setSceneCatalog(scenes);
  const BusyMatchSize size{30, 200, 300, 6};
  const auto build = [&] {
    std::optional<BusyMatch> match = populateBusyMatch(bench.world(), size, std::cerr);
    if (!match) {
      return false;
    }
    for (const ObjectRef& enemy : match->enemies) {
      enemy->getComponent<EnemyController>()->enemyHp = 1e9f;
    }
    for (std::size_t i = 0; i < match->projectiles.size(); ++i) {
      const ObjectRef enemy = match->enemies[(i * 7) % match->enemies.size()];
      match->projectiles[i]->transform().setPosition(enemy->transform().position() + Vec3{0, 6, 0});
      Bullet& bullet = *match->projectiles[i]->getComponent<Bullet>();
      bullet.Seek(enemy);
      bullet.amount = 1;
    }
    // Their start-up steps run here, outside the timing.
    bench.world().runFrame(kFrame);
    return true;
  };
  int framesLeft = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      if (!build()) {
        state.SkipWithError("the match scene lacks what a busy match needs");
        break;
      }
      framesLeft = kFramesPerBuild;
      state.ResumeTiming();
    }
    bench.world().runFrame(kFrame);
    --framesLeft;
  }
}
BENCHMARK(busyMatchFrame)->Unit(benchmark::kMicrosecond);

void instantiateAndDestroy(benchmark::State& state) {
  Bench bench;
  const ObjectRef original = bench.makeTemplate();
  for (auto _ : state) {
    const ObjectRef copy = bench.world().instantiate(original, {1, 2, 0});
    bench.world().destroy(copy);
    bench.world().runFrame(kFrame);
  }
}
BENCHMARK(instantiateAndDestroy);

void findAllWithTag(benchmark::State& state) {
  Bench bench;
  const ObjectRef original = bench.makeTemplate();
  for (int i = 0; i < state.range(0); ++i) {
    bench.world().instantiate(original, {});
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.world().findAllWithTag("Enemy"));
  }
}
BENCHMARK(findAllWithTag)->Arg(1000);

} // namespace
} // namespace mw

BENCHMARK_MAIN();
