#pragma once

#include "engine/resources.h"
#include "game/balance/balance.h"
#include "game/scenes/scene_writer.h"

#include <array>
#include <vector>

namespace mw {

inline constexpr int kTowerTiers = 6;
inline constexpr int kTowerVariants = 5;

// The 30 tower definitions ("Towers/Tank1" .. "Towers/MG6") with Normal's numbers, and the
// sprites they show.
void registerTowerDefinitions(Resources& resources);

struct TowerTemplates {
  // tiers[t - 1][v]: tier t, variant v (Tank, Turrel, BigGun, Laser, MG).
  std::array<std::vector<ObjectRef>, kTowerTiers> tiers;
  // The projectile every tower fires.
  ObjectRef projectile;
};

// Needs the sprites registered first. The definitions take the numbers of `balance` first, so
// that a tower's set-up copies them; a missing one shows as a "scene content:" line.
TowerTemplates buildTowerTemplates(SceneWriter& scene, const Balance& balance = Balance{});

} // namespace mw
