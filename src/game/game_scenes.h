#pragma once

#include "engine/resources.h"
#include "engine/world.h"

namespace mw {

enum SceneIndex : int { kMainMenuScene = 0, kMatchScene = 1 };

class GameScenes final : public SceneCatalog {
public:
  int sceneCount() const override { return 2; }
  void build(World& world, int index) const override;
};

void buildMainMenuScene(World& world);
void buildMatchScene(World& world);

// The sounds, mixer and sprites the game loads by resource path.
void registerGameAssets(Resources& resources);

} // namespace mw
