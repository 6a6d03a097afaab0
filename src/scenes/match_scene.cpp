/*
 * Builds the match scene by making its parts and then wiring them together. The level, enemies,
 * generator and towers come first, because the spawner and controller are given references to
 * them. The HUD follows, as it needs the controller, and the board cells come last, as they take
 * the menu parts.
 */
#include "enemies/wave_spawner.h"
#include "match/game_controller.h"
#include "platform/audio.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scene_parts.h"
#include "scenes/tower_catalog.h"

namespace mw {

namespace {

constexpr float kViewHalfHeight = 6.8f;

void addClickSound(SceneWriter& scene, const ObjectRef owner) {
  auto& click = owner->addComponent<AudioSource>();
  const Resources& resources = scene.world().resources();
  click.clip = resources.load<AudioClip>("Sounds/click");
  // Without the mixer or a matching group the source keeps its default group, and the scene is
  // still built.
  if (const AudioMixer* mixer = resources.load<AudioMixer>("Sounds/AudioMixer")) {
    const auto groups = mixer->findMatchingGroups("UI");
    if (!groups.empty()) {
      click.group = groups.front();
    }
  }
}

} // namespace

void buildMatchScene(World& world) {
  SceneWriter scene(world);
  scene.mainCamera(kViewHalfHeight);
  const MatchLevel level = buildMatchLevel(scene);
  const EnemyTemplates enemies = buildEnemyTemplates(scene);
  const ObjectRef generator = buildGeneratorTemplate(scene);
  const TowerTemplates towers = buildTowerTemplates(scene);

  const ObjectRef controllerObject = scene.tagged("Game Controller", "GameController");
  auto& controller = controllerObject->addComponent<GameController>();
  auto& spawner = controllerObject->addComponent<WaveSpawner>();
  addClickSound(scene, controllerObject);

  // Fields are named by strings, so the compiler does not catch a misspelling or a renamed field.
  scene.set(spawner, "enemies", enemies.waves);
  scene.set(spawner, "spawnPos", level.spawnPoint);
  scene.set(spawner, "spawnEffect", level.spawnEffect);
  scene.set(spawner, "SuperEnemies", enemies.special);
  scene.set(spawner, "BossEnemy", enemies.boss);

  static constexpr std::array<std::string_view, 6> kTierFields = {"Tier1", "Tier2", "Tier3",
                                                                  "Tier4", "Tier5", "Tier6"};
  // Index 0 is tier 1: "Tier1" receives the first row of templates, "Tier6" the sixth.
  for (std::size_t t = 0; t < kTierFields.size(); ++t) {
    scene.set(controller, kTierFields[t], towers.tiers[t]);
  }

  const TowerMenuParts menu = buildMatchHud(scene, scene.canvas(), controller);
  buildBoardCells(scene, controllerObject, generator, menu);
}

} // namespace mw
