// Frame costs of the engine at match-like sizes. Not part of the test run:
//   cmake --build build --target mergewave_bench && build/mergewave_bench
#include "drivers/headless/headless_platform.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

#include <benchmark/benchmark.h>
#include <iostream>

namespace mw {
namespace {

// Walks a little every frame, like an enemy.
class Walker final : public ComponentOf<Walker> {
public:
  static constexpr std::string_view kTypeName = "Walker";
  void reflect(Reflection& r) override { r.field("speed", speed, kPublic); }
  // Scaled by the frame's time, so the pace does not hang on the frame rate: at 1/60 s a step is
  // 1.8 / 60 = 0.03 units.
  void update() override { transform().translate({speed * world().time().deltaTime(), 0, 0}); }
  float speed = 1.8f;
};

// Each benchmark function makes its own, so no world carries objects over from another run.
struct Bench {
  Bench() : platform(SqliteStore::openInMemory(std::cerr)) {}
  World& world() { return platform.world(); }

  // An enemy-like template: body, health bar with an image, label.
  ObjectRef makeTemplate() {
    // A tree of four objects, with Hp one level below Bar. Only the root has the tag and the
    // Walker.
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

void frameWithWalkers(benchmark::State& state) {
  Bench bench;
  const ObjectRef original = bench.makeTemplate();
  // Built before the timed loop, so making the crowd is not measured.
  for (int i = 0; i < state.range(0); ++i) {
    bench.world().instantiate(original, {static_cast<float>(i) * 0.01f, 0, 0});
  }
  for (auto _ : state) {
    bench.world().runFrame(1.0f / 60.0f);
  }
  // Counts one walker in one frame as an item, so the rates of different crowd sizes compare
  // directly: 10 frames of 1000 walkers are 10000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(frameWithWalkers)->Arg(100)->Arg(1000)->Arg(5000);

void instantiateAndDestroy(benchmark::State& state) {
  Bench bench;
  const ObjectRef original = bench.makeTemplate();
  for (auto _ : state) {
    const ObjectRef copy = bench.world().instantiate(original, {1, 2, 0});
    bench.world().destroy(copy);
    // The frame is inside the timing, so the figure is for copy, destroy and a whole frame
    // together.
    bench.world().runFrame(1.0f / 60.0f);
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
    // Keeps the compiler from dropping a search whose result nobody reads.
    benchmark::DoNotOptimize(bench.world().findAllWithTag("Enemy"));
  }
}
BENCHMARK(findAllWithTag)->Arg(1000);

} // namespace
} // namespace mw

BENCHMARK_MAIN();
