#include "engine/audio.h"
#include "game/camera/camera_controller.h"
#include "game/enemies/wave_spawner.h"
#include "game/match/game_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/tower_catalog.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/show_fps.h"

namespace mw {

namespace {

constexpr float kViewHalfHeight = 6.8f;
constexpr float kOpeningViewY = 2.6f;

// Zoom buttons beside the pause button, and a small frame-rate readout.
void buildViewControls(SceneWriter& scene, const ObjectRef canvas, const ObjectRef camera) {
  UiBuilder ui(scene);
  struct Zoom {
    const char* name;
    const char* caption;
    const char* operation;
    float x;
  };
  for (const Zoom& zoom : {Zoom{"Zoom In Button", "+", "ScaleUp", -160},
                           Zoom{"Zoom Out Button", "-", "ScaleDown", -296}}) {
    const ObjectRef button =
        ui.button(zoom.name, canvas, {anchor::kTopRight, {zoom.x, -200}, {120, 100}}, "UI/Button");
    ui.label(std::string(zoom.name) + " Text", button, {anchor::kCenter, {0, 0}, {110, 90}},
             zoom.caption, 56);
    button->getComponent<Button>()->bind(camera, std::string(CameraController::kTypeName),
                                         zoom.operation);
  }
  const ObjectRef fps =
      ui.label("Frame Rate", canvas, {anchor::kBottomRight, {-24, 150}, {200, 36}}, "", 28);
  auto& counter = fps->addComponent<showFPS>();
  scene.set(counter, "fpsText", fps);
}

} // namespace

void buildMatchScene(World& world) {
  SceneWriter scene(world);
  const ObjectRef camera = scene.mainCamera(kViewHalfHeight);
  // Other screen shapes keep the board's design width and show more or less of its height,
  // which the drag range covers.
  scene.set(camera->addComponent<CameraController>(), "WidthOrHeight", 0.0f);
  // The match opens on the upper half of the board, where the road comes in; a drag shows
  // the rest.
  camera->transform().setPosition({0, kOpeningViewY, -10});
  const MatchLevel level = buildMatchLevel(scene);
  const EnemyTemplates enemies = buildEnemyTemplates(scene);
  const ObjectRef generator = buildGeneratorTemplate(scene);
  const TowerTemplates towers = buildTowerTemplates(scene);

  const ObjectRef controllerObject = scene.tagged("Game Controller", "GameController");
  auto& controller = controllerObject->addComponent<GameController>();
  auto& spawner = controllerObject->addComponent<WaveSpawner>();
  scene.clickSound(controllerObject);

  scene.set(spawner, "enemies", enemies.waves);
  scene.set(spawner, "spawnPos", level.spawnPoint);
  scene.set(spawner, "spawnEffect", level.spawnEffect);
  scene.set(spawner, "SuperEnemies", enemies.special);
  scene.set(spawner, "BossEnemy", enemies.boss);

  static constexpr std::array<std::string_view, 6> kTierFields = {"Tier1", "Tier2", "Tier3",
                                                                  "Tier4", "Tier5", "Tier6"};
  for (std::size_t t = 0; t < kTierFields.size(); ++t) {
    scene.set(controller, kTierFields[t], towers.tiers[t]);
  }

  const ObjectRef canvas = scene.canvas();
  const TowerMenuParts menu = buildMatchHud(scene, canvas, controller);
  buildBoardCells(scene, controllerObject, generator, menu);
  buildViewControls(scene, canvas, camera);
}

} // namespace mw
