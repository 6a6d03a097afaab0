/*
 * Holds the tower balance table and turns it into registered definitions and scene templates.
 * Registration adds the sprites and one definition per table row; template building then looks
 * those assets up by name and copies the same numbers into each tower's display. Registration
 * therefore has to come first. Tier and variant together pick the table row, the object tag and
 * the place in the result, so the table's order matters.
 */
#include "scenes/tower_catalog.h"

#include "match/game_controller.h"
#include "platform/render_components.h"
#include "platform/sprite.h"
#include "towers/bullet.h"
#include "towers/tower.h"
#include "towers/tower_display.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mw {

namespace {

// These tie the catalogue to the sizes used elsewhere, so that a new tier or variant cannot be
// added on one side alone.
static_assert(kTowerTiers == kTierCount);
static_assert(kTowerTiers * kTowerVariants == kTowerTagCount);

struct TowerStats {
  std::int32_t tier;
  std::string_view kind;
  float range;
  // Seconds between shots. A tier-1 Tank with range 2.5 is crossed in 5 / 1.8, about 2.8 seconds;
  // shots at 0, 1 and 2 seconds at the minimum 60 make the 180 hit points named below.
  float delay;
  float minDamage;
  float maxDamage;
  // The same for all kinds of a tier.
  std::int32_t sellCost;
};

// Every number the towers play by, one row per definition, tier by tier in variant order.
// First pass: a tier-1 tower kills a wave-1 enemy (180 hit points at 1.8 units/s) crossing
// its range through the middle even at minimum damage; each tier deals about 2.6 times the
// damage per shot and reaches 8% further. Sell prices are the merge keys of tiers 1 to 5.
constexpr std::array<TowerStats, kTowerTiers* kTowerVariants> kTowerStats = {{
    {1, "Tank", 2.50f, 1.0f, 60, 80, 68},         {1, "Turrel", 1.80f, 0.4f, 36, 44, 68},
    {1, "BigGun", 3.40f, 2.5f, 95, 125, 68},      {1, "Laser", 3.00f, 0.5f, 28, 36, 68},
    {1, "MG", 1.60f, 0.15f, 16, 20, 68},          {2, "Tank", 2.70f, 1.0f, 156, 208, 204},
    {2, "Turrel", 1.94f, 0.4f, 94, 114, 204},     {2, "BigGun", 3.67f, 2.5f, 247, 325, 204},
    {2, "Laser", 3.24f, 0.5f, 73, 94, 204},       {2, "MG", 1.73f, 0.15f, 42, 52, 204},
    {3, "Tank", 2.92f, 1.0f, 406, 541, 340},      {3, "Turrel", 2.10f, 0.4f, 243, 297, 340},
    {3, "BigGun", 3.97f, 2.5f, 642, 845, 340},    {3, "Laser", 3.50f, 0.5f, 189, 243, 340},
    {3, "MG", 1.87f, 0.15f, 108, 135, 340},       {4, "Tank", 3.15f, 1.0f, 1055, 1406, 620},
    {4, "Turrel", 2.27f, 0.4f, 633, 773, 620},    {4, "BigGun", 4.28f, 2.5f, 1670, 2197, 620},
    {4, "Laser", 3.78f, 0.5f, 492, 633, 620},     {4, "MG", 2.02f, 0.15f, 281, 352, 620},
    {5, "Tank", 3.40f, 1.0f, 2742, 3656, 1240},   {5, "Turrel", 2.45f, 0.4f, 1645, 2011, 1240},
    {5, "BigGun", 4.63f, 2.5f, 4341, 5712, 1240}, {5, "Laser", 4.08f, 0.5f, 1280, 1645, 1240},
    {5, "MG", 2.18f, 0.15f, 731, 914, 1240},      {6, "Tank", 3.67f, 1.0f, 7129, 9505, 2480},
    {6, "Turrel", 2.64f, 0.4f, 4277, 5228, 2480}, {6, "BigGun", 5.00f, 2.5f, 11287, 14852, 2480},
    {6, "Laser", 4.41f, 0.5f, 3327, 4277, 2480},  {6, "MG", 2.35f, 0.15f, 1901, 2376, 2480},
}};

// How a kind looks, the same in every tier: sizes in world units, the barrel's length from
// the turret's pivot to where shots leave it.
struct TowerLook {
  // Also a part of the sprite and definition names, so it must be spelled as in the stats table.
  std::string_view kind;
  float baseSize;
  float turretSize;
  float barrelLength;
};

// The position here is the variant number, from Tank at 0 to MG at 4.
constexpr std::array<TowerLook, kTowerVariants> kLooks = {{
    {"Tank", 1.0f, 0.9f, 0.45f},
    {"Turrel", 0.9f, 0.75f, 0.35f},
    {"BigGun", 1.1f, 1.0f, 0.55f},
    {"Laser", 0.95f, 0.8f, 0.4f},
    {"MG", 0.9f, 0.75f, 0.4f},
}};

// Row 5 * (tier - 1) + variant is that tier's variant, as the templates read them.
constexpr bool statsInVariantOrder() {
  // Row 13, for example, gives 13 / 5 + 1 = tier 3 and 13 % 5 = 3, the Laser, so it must be the
  // tier-3 Laser.
  for (std::size_t i = 0; i < kTowerStats.size(); ++i) {
    const auto tier = static_cast<std::int32_t>(i / kTowerVariants) + 1;
    if (kTowerStats[i].tier != tier || kTowerStats[i].kind != kLooks[i % kTowerVariants].kind) {
      return false;
    }
  }
  return true;
}
// A misplaced row stops the build here, where it would otherwise give a tower another one's
// numbers.
static_assert(statsInVariantOrder());

// Pixel sizes describe the sprite assets; how large they appear is set apart from that, in world
// units.
constexpr float kTowerSpritePixels = 128;
constexpr float kProjectileSpritePixels = 32;
constexpr float kFlashSpritePixels = 64;
constexpr float kProjectileSize = 0.18f;
constexpr float kFlashSize = 0.35f;
constexpr float kBeamWidth = 0.08f;
constexpr Color kBeamColor{255, 80, 60, 220};

// Orders rise from base through turret, flash and beam to projectile, which layers a tower's parts
// and puts shots above them.
constexpr std::int32_t kBaseOrder = 20;
constexpr std::int32_t kTurretOrder = 21;
constexpr std::int32_t kFlashOrder = 22;
constexpr std::int32_t kBeamOrder = 25;
constexpr std::int32_t kProjectileOrder = 30;

constexpr const char* kProjectileSprite = "Towers/Projectile";
constexpr const char* kFlashSprite = "Towers/MuzzleFlash";

// Gives names such as "Towers/Tank1". Registration and template building both use it, so the
// lookup cannot drift from the registered name.
std::string definitionName(const TowerStats& stats) {
  return "Towers/" + std::string(stats.kind) + std::to_string(stats.tier);
}
// Sprite names carry no tier, so the six tiers of a kind share their pictures.
std::string previewSprite(const std::string_view kind) {
  return "Towers/" + std::string(kind) + "/Preview";
}
std::string turretSprite(const std::string_view kind) {
  return "Towers/" + std::string(kind) + "/Turret";
}
std::string baseSprite(const std::string_view kind) {
  return "Towers/" + std::string(kind) + "/Base";
}

// Tiers count from 1 and variants from 0, and both must be in range. Tier 3, variant 3 is row 2 *
// 5 + 3 = 13.
const TowerStats& statsOf(const int tier, const int variant) {
  return kTowerStats[static_cast<std::size_t>((tier - 1) * kTowerVariants + variant)];
}

SpriteRenderer& addSprite(SceneWriter& scene, const ObjectRef owner, const std::string& sprite,
                          const float size, const std::int32_t order) {
  auto& renderer = owner->addComponent<SpriteRenderer>();
  // The sprite is looked up by name, so it has to be registered before templates are built.
  renderer.sprite = scene.world().resources().load<Sprite>(sprite);
  renderer.size = {size, size};
  renderer.sortingOrder = order;
  return renderer;
}

// A single projectile serves as the bullet template of all the towers.
ObjectRef projectileTemplate(SceneWriter& scene, const ObjectRef root) {
  const ObjectRef projectile = scene.templateObject("Projectile", "Untagged", root);
  addSprite(scene, projectile, kProjectileSprite, kProjectileSize, kProjectileOrder);
  projectile->addComponent<Bullet>();
  return projectile;
}

// Builds one tower as a small tree: the display sits on the top object, with base and turret as
// its children. The parts are then handed to the display by field name, along with the row's
// numbers.
ObjectRef towerTemplate(SceneWriter& scene, const ObjectRef root, const int tier, const int variant,
                        const ObjectRef projectile) {
  const TowerStats& stats = statsOf(tier, variant);
  const TowerLook& look = kLooks[static_cast<std::size_t>(variant)];
  const std::string kind(look.kind);
  // Tags run on across tiers from 1: tier 1, variant 0 is "Tower1" and tier 6, variant 4 is 5 * 5
  // + 4 + 1, "Tower30".
  const std::string tag = "Tower" + std::to_string(kTowerVariants * (tier - 1) + variant + 1);
  const ObjectRef made = scene.templateObject(kind + " " + std::to_string(tier), tag, root);
  auto& display = made->addComponent<TowerDisplay>();

  // The base is the turret's sibling, so it stays still while the turret turns.
  const ObjectRef base = scene.templateObject("Base", "Untagged", made);
  addSprite(scene, base, baseSprite(kind), look.baseSize, kBaseOrder);

  // The turret turns its up axis toward the target, so the barrel points along local y.
  const ObjectRef turret = scene.templateObject("Turret", "Untagged", made);
  addSprite(scene, turret, turretSprite(kind), look.turretSize, kTurretOrder);
  // As children of the turret, the fire point and the flash turn with it and stay at the barrel's
  // end.
  const ObjectRef firePoint = scene.templateObject("Fire Point", "Untagged", turret);
  firePoint->transform().setLocalPosition({0, look.barrelLength, 0});
  const ObjectRef flash = scene.templateObject("Muzzle Flash", "Untagged", turret);
  flash->transform().setLocalPosition({0, look.barrelLength, 0});
  addSprite(scene, flash, kFlashSprite, kFlashSize, kFlashOrder);
  // The flash starts hidden; the display receives it below as its shoot effect.
  flash->setActive(false);

  // Lasers alone get a line renderer for their beam, placed on the same object as the display.
  if (kind == "Laser") {
    auto& beam = made->addComponent<LineRenderer>();
    beam.width = kBeamWidth;
    beam.color = kBeamColor;
    beam.sortingOrder = kBeamOrder;
  }

  const std::string name = definitionName(stats);
  const Tower* const definition = scene.world().resources().load<Tower>(name);
  // A missing definition is logged and the template is still made, with its numbers taken from the
  // table.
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
  // The preview is read through the definition, so this must be skipped when there is none.
  if (definition != nullptr) {
    scene.set(display, "towerPreview", static_cast<const Asset*>(definition->towerPreview.get()));
  }
  return made;
}

} // namespace

void registerTowerDefinitions(Resources& resources) {
  for (const TowerLook& look : kLooks) {
    // Three sprites for each of five kinds make 15, and the projectile and flash bring them to 17.
    // They are added before the definitions, which load them by name.
    for (const std::string& sprite :
         {previewSprite(look.kind), turretSprite(look.kind), baseSprite(look.kind)}) {
      resources.add(std::make_unique<Sprite>(sprite, kTowerSpritePixels, kTowerSpritePixels));
    }
  }
  resources.add(std::make_unique<Sprite>(kProjectileSprite, kProjectileSpritePixels,
                                         kProjectileSpritePixels));
  resources.add(std::make_unique<Sprite>(kFlashSprite, kFlashSpritePixels, kFlashSpritePixels));

  for (const TowerStats& stats : kTowerStats) {
    auto definition = std::make_unique<Tower>(definitionName(stats));
    definition->towerName = std::string(stats.kind);
    definition->towerPreview = resources.load<Sprite>(previewSprite(stats.kind));
    // The first tower sprite is the turret and the second the base.
    definition->towerSprite_1 = resources.load<Sprite>(turretSprite(stats.kind));
    definition->towerSprite_2 = resources.load<Sprite>(baseSprite(stats.kind));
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
  // Made before the towers, since each of them is given a reference to it.
  made.projectile = projectileTemplate(scene, root);
  for (int tier = 1; tier <= kTowerTiers; ++tier) {
    // Tier 1 fills row 0, and variants are appended in order, so a tower's place in its row is its
    // variant number.
    std::vector<ObjectRef>& row = made.tiers[static_cast<std::size_t>(tier - 1)];
    for (int variant = 0; variant < kTowerVariants; ++variant) {
      row.push_back(towerTemplate(scene, root, tier, variant, made.projectile));
    }
  }
  return made;
}

} // namespace mw
