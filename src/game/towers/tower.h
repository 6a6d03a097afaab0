#pragma once

#include "engine/asset.h"
#include "engine/sprite.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mw {

class Reflection;

// One tower variant's data: looks, range, rate and damage, sell price. Every tower made from a
// template that names this definition shares it; nothing writes it once it is registered.
class Tower final : public Asset {
public:
  static constexpr std::string_view kAssetType = "Tower";
  using Asset::Asset;
  std::string_view assetType() const override { return kAssetType; }
  void reflect(Reflection& r) override;

  // Selects the shot sound.
  std::string towerName;
  AssetRef<Sprite> towerPreview;
  // The turning part, then the fixed base.
  AssetRef<Sprite> towerSprite_1;
  AssetRef<Sprite> towerSprite_2;
  // World units, measured in x and y only.
  float attackRange = 0;
  // Seconds of game time between shots.
  float attackDelay = 0;
  std::int32_t towerLevel = 0;
  // One shot's damage before the attack bonus.
  float MIN_towerDmg = 0;
  float MAX_towerDmg = 0;
  // Also the key by which merging recognises the tier.
  std::int32_t TowerSellCost = 0;
};

} // namespace mw
