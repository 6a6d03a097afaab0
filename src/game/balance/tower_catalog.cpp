/*
 * Builds the towers of a match in two layers: Tower definitions, named assets that hold a tower's
 * numbers and pictures, and template objects that refer to them. registerTowerDefinitions fills
 * the resources with the drawn sprites, then with definitions for the default Balance.
 * buildTowerTemplates first brings the definitions in line with the balance it is given, then
 * builds a shared projectile and one template for each tier and variant, finding each definition
 * by its name.
 */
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

// These tie the catalog's counts to those of the balance and the tags, so that the indexes tier -
// 1 and variant stay in range below: 6 tiers of 5 variants make 30 tags.
static_assert(kTowerTiers == kTierCount);
static_assert(kTowerTiers * kTowerVariants == kTowerTagCount);
static_assert(kTowerRows == static_cast<std::size_t>(kTowerTagCount));
static_assert(kSellTiers == static_cast<std::size_t>(kTierCount));
static_assert(kTowerKinds.size() == static_cast<std::size_t>(kTowerVariants));

// How a kind looks, the same in every tier: sizes in world units, the barrel's length from
// the turret's pivot to where shots leave it.
struct TowerLook {
  // Also part of the sprite and definition names, so it must be spelled as in kTowerKinds.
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

// The looks follow the variants' order of the tier arrays.
constexpr bool looksInVariantOrder() {
  // A row out of place would give a variant the name and pictures of another kind while its
  // numbers still came from its own place in the balance.
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    if (kLooks[i].kind != kTowerKinds[i]) {
      return false;
    }
  }
  return true;
}
static_assert(looksInVariantOrder());

constexpr float kTowerSpritePixels = 128;
constexpr float kProjectileSpritePixels = 32;
constexpr float kFlashSpritePixels = 64;
constexpr float kProjectileSize = 0.18f;
constexpr float kFlashSize = 0.35f;
constexpr float kBeamWidth = 0.08f;
constexpr Color kBeamColor{255, 80, 60, 220};

// The turret sorts after its base and the flash after the turret; beams and projectiles come after
// the parts of every tower, neighbours included.
constexpr std::int32_t kBaseOrder = 20;
constexpr std::int32_t kTurretOrder = 21;
constexpr std::int32_t kFlashOrder = 22;
constexpr std::int32_t kBeamOrder = 25;
constexpr std::int32_t kProjectileOrder = 30;

constexpr const char* kProjectileSprite = "Towers/Projectile";
constexpr const char* kFlashSprite = "Towers/MuzzleFlash";

// The key a definition is added under and looked up by, such as Towers/MG3.
std::string definitionName(const std::string_view kind, const int tier) {
  return "Towers/" + std::string(kind) + std::to_string(tier);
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

// Fire point and flash hang under the turret so that they turn with it, while the base stays
// still. The numbers come straight from the balance, but the display also refers to the
// definition, so addDefinitions must have run with the same balance or the two would disagree.
ObjectRef towerTemplate(SceneWriter& scene, const ObjectRef root, const int tier, const int variant,
                        const ObjectRef projectile, const Balance& balance) {
  const TowerNumbers& stats = balance.tower(tier, variant);
  const std::int32_t sellCost = balance.sellPrices[static_cast<std::size_t>(tier - 1)];
  const TowerLook& look = kLooks[static_cast<std::size_t>(variant)];
  const std::string kind(look.kind);
  // Tags count through the tiers: MG (variant 4) of tier 3 is 5 * 2 + 4 + 1, so Tower15. The board
  // reads the number back to pick the registry list where merge partners are sought, so no two
  // templates may share one.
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

  const std::string name = definitionName(kind, tier);
  const Tower* const definition = scene.world().resources().load<Tower>(name);
  // Without a definition the template is still built, with a null tower and no preview set, so
  // that the rows keep one entry per variant and no index shifts.
  if (definition == nullptr) {
    scene.world().log().write("scene content: " + made->name() + ": no tower definition " + name);
  }
  // Fields are set by name, so the compiler does not notice a string that no longer matches its
  // field.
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
  scene.set(display, "TowerSellCost", sellCost);
  scene.set(display, "_towerName", kind);
  scene.set(display, "TowerLevel", tier);
  if (definition != nullptr) {
    scene.set(display, "towerPreview", static_cast<const Asset*>(definition->towerPreview.get()));
  }
  return made;
}

bool definitionSays(const Tower& definition, const TowerNumbers& stats,
                    const std::int32_t sellCost) {
  // Exact comparison works because addDefinitions copies the balance's numbers unchanged. Level
  // and pictures are not compared, as the definition's name already fixes them.
  return definition.attackRange == stats.range && definition.attackDelay == stats.delay &&
         definition.MIN_towerDmg == stats.minDamage && definition.MAX_towerDmg == stats.maxDamage &&
         definition.TowerSellCost == sellCost;
}

// The definitions of every tower with the numbers of `balance`. A definition that already says
// them stays, so that Normal matches keep the assets the run began with; a changed one takes
// the place of the old for new lookups (towers standing still refer to the old one).
void addDefinitions(Resources& resources, const Balance& balance) {
  for (int tier = 1; tier <= kTowerTiers; ++tier) {
    for (int variant = 0; variant < kTowerVariants; ++variant) {
      const std::string_view kind = kTowerKinds[static_cast<std::size_t>(variant)];
      const TowerNumbers& stats = balance.tower(tier, variant);
      const std::int32_t sellCost = balance.sellPrices[static_cast<std::size_t>(tier - 1)];
      const std::string name = definitionName(kind, tier);
      // On the first call nothing is found and every definition is made. Later, a changed sell
      // price for tier 2 alone replaces the five definitions of that tier and leaves the other 25.
      const Tower* const existing = resources.load<Tower>(name);
      if (existing != nullptr && definitionSays(*existing, stats, sellCost)) {
        continue;
      }
      auto definition = std::make_unique<Tower>(name);
      definition->towerName = std::string(kind);
      definition->towerPreview = resources.load<Sprite>(previewSprite(kind, tier));
      definition->towerSprite_1 = resources.load<Sprite>(turretSprite(kind, tier));
      definition->towerSprite_2 = resources.load<Sprite>(baseSprite(kind, tier));
      definition->attackRange = stats.range;
      definition->attackDelay = stats.delay;
      definition->towerLevel = tier;
      definition->MIN_towerDmg = stats.minDamage;
      definition->MAX_towerDmg = stats.maxDamage;
      definition->TowerSellCost = sellCost;
      // Ownership passes to the resources here, so the definition is filled in completely before.
      resources.add(std::move(definition));
    }
  }
}

} // namespace

void registerTowerDefinitions(Resources& resources) {
  // Sprites go in before the definitions, which look them up by name. 5 kinds, 6 tiers and 3 parts
  // make 90 tower pictures; the projectile and flash pictures are shared by all towers.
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
  addDefinitions(resources, Balance{});
}

TowerTemplates buildTowerTemplates(SceneWriter& scene, const Balance& balance) {
  // Must come before the templates: they keep the definition they find, which would otherwise
  // still have the numbers of an earlier balance.
  addDefinitions(scene.world().resources(), balance);
  const ObjectRef root = scene.world().createTemplate("Tower Templates");
  TowerTemplates made;
  made.projectile = projectileTemplate(scene, root);
  for (int tier = 1; tier <= kTowerTiers; ++tier) {
    std::vector<ObjectRef>& row = made.tiers[static_cast<std::size_t>(tier - 1)];
    for (int variant = 0; variant < kTowerVariants; ++variant) {
      // Pushed in variant order, so that the place in the row is the variant: tiers[2][4] is the
      // tier 3 MG.
      row.push_back(towerTemplate(scene, root, tier, variant, made.projectile, balance));
    }
  }
  return made;
}

} // namespace mw
