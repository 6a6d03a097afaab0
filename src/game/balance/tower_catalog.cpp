#include "game/balance/tower_catalog.h"

#include "engine/render_components.h"
#include "engine/sprite.h"
#include "game/art/game_art.h"
#include "game/match/game_controller.h"
#include "game/towers/bullet.h"
#include "game/towers/tower.h"
#include "game/towers/tower_display.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mw {

namespace {

static_assert(kTowerTiers == kTierCount);
static_assert(kTowerTiers * kTowerVariants == kTowerTagCount);

struct TowerStats {
  std::int32_t tier;
  std::string_view kind;
  float range;
  float delay;
  float minDamage;
  float maxDamage;
  std::int32_t sellCost;
};

// Every number the towers play by, one row per definition, tier by tier in variant order.
// Tier 1 is balanced by what a tower deals to one enemy walking past a cell beside the road
// (1.5 units off its centre line): the short-range kinds fire faster so that no kind is a
// dud. Each tier deals 2.6 times the damage per shot and reaches 8% further; sell prices are
// the merge keys of tiers 1 to 5. Measured with the scripted player in tests/scripts.
constexpr std::array<TowerStats, kTowerTiers* kTowerVariants> kTowerStats = {{
    {1, "Tank", 2.60f, 1.00f, 90, 120, 68},        {1, "Turrel", 2.20f, 0.40f, 45, 54, 68},
    {1, "BigGun", 3.60f, 2.50f, 150, 195, 68},     {1, "Laser", 3.00f, 0.50f, 39, 51, 68},
    {1, "MG", 2.00f, 0.15f, 19, 24, 68},           {2, "Tank", 2.81f, 1.00f, 234, 312, 204},
    {2, "Turrel", 2.38f, 0.40f, 117, 140, 204},    {2, "BigGun", 3.89f, 2.50f, 390, 507, 204},
    {2, "Laser", 3.24f, 0.50f, 101, 133, 204},     {2, "MG", 2.16f, 0.15f, 49, 62, 204},
    {3, "Tank", 3.03f, 1.00f, 608, 811, 340},      {3, "Turrel", 2.57f, 0.40f, 304, 365, 340},
    {3, "BigGun", 4.20f, 2.50f, 1014, 1318, 340},  {3, "Laser", 3.50f, 0.50f, 264, 345, 340},
    {3, "MG", 2.33f, 0.15f, 128, 162, 340},        {4, "Tank", 3.28f, 1.00f, 1582, 2109, 620},
    {4, "Turrel", 2.77f, 0.40f, 791, 949, 620},    {4, "BigGun", 4.53f, 2.50f, 2636, 3427, 620},
    {4, "Laser", 3.78f, 0.50f, 685, 896, 620},     {4, "MG", 2.52f, 0.15f, 334, 422, 620},
    {5, "Tank", 3.54f, 1.00f, 4113, 5484, 1240},   {5, "Turrel", 2.99f, 0.40f, 2056, 2468, 1240},
    {5, "BigGun", 4.90f, 2.50f, 6855, 8911, 1240}, {5, "Laser", 4.08f, 0.50f, 1782, 2331, 1240},
    {5, "MG", 2.72f, 0.15f, 868, 1097, 1240},      {6, "Tank", 3.82f, 1.00f, 10693, 14258, 2480},
    {6, "Turrel", 3.23f, 0.40f, 5347, 6416, 2480}, {6, "BigGun", 5.29f, 2.50f, 17822, 23169, 2480},
    {6, "Laser", 4.41f, 0.50f, 4634, 6060, 2480},  {6, "MG", 2.94f, 0.15f, 2257, 2852, 2480},
}};

// How a kind looks, the same in every tier: sizes in world units, the barrel's length from
// the turret's pivot to where shots leave it.
struct TowerLook {
  std::string_view kind;
  float baseSize;
  float turretSize;
  float barrelLength;
};

constexpr std::array<TowerLook, kTowerVariants> kLooks = {{
    {"Tank", 1.0f, 0.9f, 0.45f},
    {"Turrel", 0.9f, 0.75f, 0.35f},
    {"BigGun", 1.1f, 1.0f, 0.55f},
    {"Laser", 0.95f, 0.8f, 0.4f},
    {"MG", 0.9f, 0.75f, 0.4f},
}};

// Row 5 * (tier - 1) + variant is that tier's variant, as the templates read them.
constexpr bool statsInVariantOrder() {
  for (std::size_t i = 0; i < kTowerStats.size(); ++i) {
    const auto tier = static_cast<std::int32_t>(i / kTowerVariants) + 1;
    if (kTowerStats[i].tier != tier || kTowerStats[i].kind != kLooks[i % kTowerVariants].kind) {
      return false;
    }
  }
  return true;
}
static_assert(statsInVariantOrder());

constexpr float kTowerSpritePixels = 128;
constexpr float kProjectileSpritePixels = 32;
constexpr float kFlashSpritePixels = 64;
constexpr float kProjectileSize = 0.18f;
constexpr float kFlashSize = 0.35f;
constexpr float kBeamWidth = 0.08f;
constexpr Color kBeamColor{255, 80, 60, 220};

constexpr std::int32_t kBaseOrder = 20;
constexpr std::int32_t kTurretOrder = 21;
constexpr std::int32_t kFlashOrder = 22;
constexpr std::int32_t kBeamOrder = 25;
constexpr std::int32_t kProjectileOrder = 30;

constexpr const char* kProjectileSprite = "Towers/Projectile";
constexpr const char* kFlashSprite = "Towers/MuzzleFlash";

std::string definitionName(const TowerStats& stats) {
  return "Towers/" + std::string(stats.kind) + std::to_string(stats.tier);
}
// Every tier has its own pictures: "Towers/MG3/Turret".
std::string towerSprite(const std::string_view kind, const int tier, const std::string_view part) {
  return "Towers/" + std::string(kind) + std::to_string(tier) + "/" + std::string(part);
}
std::string previewSprite(const std::string_view kind, const int tier) {
  return towerSprite(kind, tier, "Preview");
}
std::string turretSprite(const std::string_view kind, const int tier) {
  return towerSprite(kind, tier, "Turret");
}
std::string baseSprite(const std::string_view kind, const int tier) {
  return towerSprite(kind, tier, "Base");
}

const TowerStats& statsOf(const int tier, const int variant) {
  return kTowerStats[static_cast<std::size_t>((tier - 1) * kTowerVariants + variant)];
}

SpriteRenderer& addSprite(SceneWriter& scene, const ObjectRef owner, const std::string& sprite,
                          const float size, const std::int32_t order) {
  auto& renderer = owner->addComponent<SpriteRenderer>();
  renderer.sprite = scene.world().resources().load<Sprite>(sprite);
  renderer.size = {size, size};
  renderer.sortingOrder = order;
  return renderer;
}

ObjectRef projectileTemplate(SceneWriter& scene, const ObjectRef root) {
  const ObjectRef projectile = scene.templateObject("Projectile", "Untagged", root);
  addSprite(scene, projectile, kProjectileSprite, kProjectileSize, kProjectileOrder);
  projectile->addComponent<Bullet>();
  return projectile;
}

ObjectRef towerTemplate(SceneWriter& scene, const ObjectRef root, const int tier, const int variant,
                        const ObjectRef projectile) {
  const TowerStats& stats = statsOf(tier, variant);
  const TowerLook& look = kLooks[static_cast<std::size_t>(variant)];
  const std::string kind(look.kind);
  const std::string tag = "Tower" + std::to_string(kTowerVariants * (tier - 1) + variant + 1);
  const ObjectRef made = scene.templateObject(kind + " " + std::to_string(tier), tag, root);
  auto& display = made->addComponent<TowerDisplay>();

  const ObjectRef base = scene.templateObject("Base", "Untagged", made);
  addSprite(scene, base, baseSprite(kind, tier), look.baseSize, kBaseOrder);

  // The turret turns its up axis toward the target, so the barrel points along local y.
  const ObjectRef turret = scene.templateObject("Turret", "Untagged", made);
  addSprite(scene, turret, turretSprite(kind, tier), look.turretSize, kTurretOrder);
  const ObjectRef firePoint = scene.templateObject("Fire Point", "Untagged", turret);
  firePoint->transform().setLocalPosition({0, look.barrelLength, 0});
  const ObjectRef flash = scene.templateObject("Muzzle Flash", "Untagged", turret);
  flash->transform().setLocalPosition({0, look.barrelLength, 0});
  addSprite(scene, flash, kFlashSprite, kFlashSize, kFlashOrder);
  flash->setActive(false);

  if (kind == "Laser") {
    auto& beam = made->addComponent<LineRenderer>();
    beam.width = kBeamWidth;
    beam.color = kBeamColor;
    beam.sortingOrder = kBeamOrder;
  }

  const std::string name = definitionName(stats);
  const Tower* const definition = scene.world().resources().load<Tower>(name);
  if (definition == nullptr) {
    scene.world().log().write("scene content: " + made->name() + ": no tower definition " + name);
  }
  scene.set(display, "tower", static_cast<const Asset*>(definition));
  scene.set(display, "RotatedPart", turret);
  scene.set(display, "NoRotatedPart", base);
  scene.set(display, "firePoint", firePoint);
  scene.set(display, "bulletTemplate", projectile);
  scene.set(display, "ShootEffect", flash);
  // What set-up copies, so that the template already reads like the tower it makes.
  scene.set(display, "attackRange", stats.range);
  scene.set(display, "attackDelay", stats.delay);
  scene.set(display, "minDmg", stats.minDamage);
  scene.set(display, "maxDmg", stats.maxDamage);
  scene.set(display, "TowerSellCost", stats.sellCost);
  scene.set(display, "_towerName", kind);
  scene.set(display, "TowerLevel", stats.tier);
  if (definition != nullptr) {
    scene.set(display, "towerPreview", static_cast<const Asset*>(definition->towerPreview.get()));
  }
  return made;
}

} // namespace

void registerTowerDefinitions(Resources& resources) {
  for (const TowerLook& look : kLooks) {
    for (int tier = 1; tier <= kTowerTiers; ++tier) {
      for (const std::string& sprite :
           {previewSprite(look.kind, tier), turretSprite(look.kind, tier),
            baseSprite(look.kind, tier)}) {
        resources.add(drawnSprite(sprite, kTowerSpritePixels, kTowerSpritePixels));
      }
    }
  }
  resources.add(drawnSprite(kProjectileSprite, kProjectileSpritePixels, kProjectileSpritePixels));
  resources.add(drawnSprite(kFlashSprite, kFlashSpritePixels, kFlashSpritePixels));

  for (const TowerStats& stats : kTowerStats) {
    auto definition = std::make_unique<Tower>(definitionName(stats));
    definition->towerName = std::string(stats.kind);
    definition->towerPreview = resources.load<Sprite>(previewSprite(stats.kind, stats.tier));
    definition->towerSprite_1 = resources.load<Sprite>(turretSprite(stats.kind, stats.tier));
    definition->towerSprite_2 = resources.load<Sprite>(baseSprite(stats.kind, stats.tier));
    definition->attackRange = stats.range;
    definition->attackDelay = stats.delay;
    definition->towerLevel = stats.tier;
    definition->MIN_towerDmg = stats.minDamage;
    definition->MAX_towerDmg = stats.maxDamage;
    definition->TowerSellCost = stats.sellCost;
    resources.add(std::move(definition));
  }
}

TowerTemplates buildTowerTemplates(SceneWriter& scene) {
  const ObjectRef root = scene.world().createTemplate("Tower Templates");
  TowerTemplates made;
  made.projectile = projectileTemplate(scene, root);
  for (int tier = 1; tier <= kTowerTiers; ++tier) {
    std::vector<ObjectRef>& row = made.tiers[static_cast<std::size_t>(tier - 1)];
    for (int variant = 0; variant < kTowerVariants; ++variant) {
      row.push_back(towerTemplate(scene, root, tier, variant, made.projectile));
    }
  }
  return made;
}

} // namespace mw
