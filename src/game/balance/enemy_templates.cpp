/*
 * Builds the templates that enemies and generators are made from: one enemy for each of the thirty
 * waves, three special enemies, a boss and the generator. Every enemy comes out of one helper,
 * which hangs a body, a health bar and a label under the enemy object and then hands those objects
 * to its EnemyController. Balance supplies the health of the wave enemies and the life and cycle
 * length of the generator; sizes and sprites are fixed here. Child objects are created before the
 * controller's fields are set, because the fields refer to them.
 */
#include "engine/animation.h"
#include "engine/render_components.h"
#include "engine/sprite.h"
#include "game/board/generator.h"
#include "game/enemies/enemy_controller.h"
#include "game/scenes/match_scene_parts.h"

#include <string>

namespace mw {

namespace {

// Must stay a multiple of kWavesPerLook. With 32 waves the look table would still have 32 / 5 = 6
// entries, and wave 31 would read entry 6, past its end.
constexpr int kWaveCount = 30;
constexpr int kWavesPerLook = 5;

struct EnemyLook {
  std::string_view sprite;
  float bodySize;
};

ObjectRef templateRoot(SceneWriter& scene, std::string name) {
  return scene.world().createTemplate(std::move(name));
}

// An enemy: its body (which turns to face the walking direction), a health bar and a label
// with its hit points above it. Sizes are in world units.
ObjectRef enemyTemplate(SceneWriter& scene, const ObjectRef root, std::string name, std::string tag,
                        const EnemyLook& look, const float hitPoints) {
  const ObjectRef enemy = scene.templateObject(std::move(name), std::move(tag), root);
  auto& controller = enemy->addComponent<EnemyController>();

  // The body is a child of its own, beside the bar and the label and not above them, so turning it
  // leaves those two upright.
  const ObjectRef skin = scene.templateObject("Skin", "Untagged", enemy);
  auto& body = skin->addComponent<SpriteRenderer>();
  body.sprite = scene.world().resources().load<Sprite>(look.sprite);
  body.size = {look.bodySize, look.bodySize};
  body.sortingOrder = 10;

  // Grows with the body so that the bar clears its upper edge: a body of 0.8 puts the bar at 0.59,
  // which is 0.19 above the body's half height of 0.4.
  const float barHeight = look.bodySize * 0.55f + 0.15f;
  const ObjectRef bar = scene.templateObject("Health Bar", "Untagged", enemy);
  bar->transform().setLocalPosition({0, barHeight, -0.1f});
  auto& barRect = bar->addComponent<RectTransform>();
  barRect.size = {look.bodySize * 0.9f, 0.12f};
  auto& fill = bar->addComponent<Image>();
  fill.sprite = scene.world().resources().load<Sprite>("UI/HealthBar");

  const ObjectRef text = scene.templateObject("Hit Points", "Untagged", enemy);
  text->transform().setLocalPosition({0, barHeight + 0.27f, -0.1f});
  // Readable on a phone at the match's opening zoom: about 11 points.
  text->addComponent<RectTransform>().size = {1.8f, 0.44f};
  text->addComponent<Label>().fontSize = 0.36f;

  // Fields are addressed by name in a string, so renaming one in EnemyController means changing it
  // here too.
  scene.set(controller, "enemyHp", hitPoints);
  scene.set(controller, "enemySkin", skin);
  scene.set(controller, "healthBar", bar);
  scene.set(controller, "hpTextBar", text);
  return enemy;
}

} // namespace

EnemyTemplates buildEnemyTemplates(SceneWriter& scene, const Balance& balance) {
  const ObjectRef root = templateRoot(scene, "Enemy Templates");
  static constexpr std::array<EnemyLook, kWaveCount / kWavesPerLook> kWaveLooks = {{
      {"Enemies/Walker1", 0.8f},
      {"Enemies/Walker2", 0.85f},
      {"Enemies/Walker3", 0.9f},
      {"Enemies/Walker4", 0.95f},
      {"Enemies/Walker5", 1.0f},
      {"Enemies/Walker6", 1.05f},
  }};
  EnemyTemplates made;
  for (int wave = 1; wave <= kWaveCount; ++wave) {
    // Waves count from 1 and looks from 0: waves 1 to 5 give index 0, wave 6 gives 1 and wave 30
    // gives 29 / 5 = 5, the last.
    const EnemyLook& look = kWaveLooks[static_cast<std::size_t>((wave - 1) / kWavesPerLook)];
    // Each wave's template carries wave 1's health; no growth from wave to wave is worked in here.
    // Wave N ends up at index N - 1.
    made.waves.push_back(enemyTemplate(scene, root, "Enemy Wave " + std::to_string(wave), "Enemy",
                                       look, balance.enemyHealth));
  }
  static constexpr std::array<EnemyLook, 3> kSpecialLooks = {{
      {"Enemies/Super1", 1.2f},
      {"Enemies/Super2", 1.35f},
      {"Enemies/Super3", 1.5f},
  }};
  for (std::size_t i = 0; i < kSpecialLooks.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    // Special enemies and the boss get 0 for enemyHp, whatever superHitPoints the balance holds.
    // The tag carries the number, counted from 1.
    made.special.push_back(enemyTemplate(scene, root, "Super Enemy " + number,
                                         "SuperEnemy" + number, kSpecialLooks[i], 0));
  }
  made.boss = enemyTemplate(scene, root, "Boss", "Extra", {"Enemies/Boss", 1.7f}, 0);
  return made;
}

ObjectRef buildGeneratorTemplate(SceneWriter& scene, const Balance& balance) {
  const ObjectRef generator =
      scene.templateObject("Generator", "Generator", templateRoot(scene, "Generator Templates"));
  auto& body = generator->addComponent<SpriteRenderer>();
  body.sprite = scene.world().resources().load<Sprite>("Generator/Body");
  body.size = {1.1f, 1.1f};
  body.sortingOrder = 5;

  const ObjectRef bar = scene.templateObject("Life Bar", "Untagged", generator);
  bar->transform().setLocalPosition({0, -0.7f, -0.1f});
  auto& fill = bar->addComponent<SpriteRenderer>();
  fill.sprite = scene.world().resources().load<Sprite>("UI/HealthBar");
  fill.size = {0.9f, 0.12f};
  fill.sortingOrder = 6;

  auto& behaviour = generator->addComponent<Generator>();
  scene.set(behaviour, "hp", bar);
  // Two fields with similar names: "hp" takes the bar object, "_hp" the number of wave starts the
  // generator lasts.
  scene.set(behaviour, "_hp", balance.generatorLife);

  // Its working cycle: one more energy coin at the end of every cycle while it stands.
  auto& cycle = generator->addComponent<Animation>();
  cycle.length = balance.generatorCycleSeconds;
  cycle.loop = true;
  // The event sits at the very end of the loop, so a new generator completes a full cycle before
  // its first extra coin. The method is found by its name, which has to match the one in
  // Generator.
  cycle.addEvent(balance.generatorCycleSeconds, std::string(Generator::kTypeName),
                 "addGeneratorCoins");
  return generator;
}

} // namespace mw
