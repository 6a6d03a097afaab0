#pragma once

#include "drivers/sqlite/sqlite_store.h"
#include "engine/world.h"
#include "frontend/headless/headless_platform.h"

#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace mw::test {

// Scenes given as functions, for tests that build the smallest scene showing a behaviour.
class FunctionScenes final : public SceneCatalog {
public:
  using Builder = std::function<void(World&)>;
  explicit FunctionScenes(std::vector<Builder> builders) : builders_(std::move(builders)) {}

  int sceneCount() const override { return static_cast<int>(builders_.size()); }
  void build(World& world, const int index) const override {
    builders_[static_cast<std::size_t>(index)](world);
  }

private:
  std::vector<Builder> builders_;
};

// A headless world on an in-memory store.
struct HeadlessFixture {
  HeadlessFixture() : platform(SqliteStore::openInMemory(std::cerr)) {}

  World& world() { return platform.world(); }

  // Builds `builder` as scene 0 and loads it, as a scene load does: creation steps now,
  // start-up before the first frame.
  void load(FunctionScenes::Builder builder) {
    scenes = std::make_unique<FunctionScenes>(std::vector<FunctionScenes::Builder>{builder});
    world().setSceneCatalog(*scenes);
    world().loadSceneNow(0);
  }

  void frames(const int count, const float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) {
      world().runFrame(dt);
    }
  }

  HeadlessPlatform platform;
  std::unique_ptr<FunctionScenes> scenes;
};

} // namespace mw::test
