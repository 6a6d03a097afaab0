#include "engine/audio.h"
#include "game/balance/lever_table.h"
#include "game/balance/tower_catalog.h"
#include "game/camera/camera_controller.h"
#include "game/camera/zoom_gestures.h"
#include "game/enemies/wave_spawner.h"
#include "game/feedback/hit_point_labels.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/match/pause_on_request.h"
#include "game/menu/stored_settings.h"
#include "game/scenes/background_music_scene.h"
#include "game/scenes/match_explanations.h"
#include "game/scenes/match_feedback_scene.h"
#include "game/scenes/match_records_scene.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/frame_rate_switch.h"
#include "game/ui/show_fps.h"
#include "game/ui/side_controls.h"

namespace mw {

namespace {

constexpr float kViewHalfHeight = 6.8f;
constexpr float kOpeningViewY = 2.6f;

struct ViewControls {
  std::vector<ObjectRef> objects;
  ObjectRef frameRate;
};

// Zoom buttons under the pause button, and a small frame-rate readout for developers.
ViewControls buildViewControls(SceneWriter& scene, const ObjectRef canvas, const ObjectRef camera) {
  ViewControls made;
  UiBuilder ui(scene);
  struct Zoom {
    const char* name;
    const char* caption;
    const char* operation;
    float x;
  };
  for (const Zoom& zoom : {Zoom{"Zoom In Button", "+", "ScaleUp", -ui_size::kGap},
                           Zoom{"Zoom Out Button", "\u2212", "ScaleDown", -172}}) {
    const ObjectRef button = ui.button(
        zoom.name, canvas,
        {anchor::kTopRight, {zoom.x, -166}, {ui_size::kControl, ui_size::kControl}}, "UI/Button");
    ui.label(std::string(zoom.name) + " Text", button, {anchor::kCenter, {0, 0}, {120, 120}},
             zoom.caption, 72);
    button->getComponent<Button>()->bind(camera, std::string(CameraController::kTypeName),
                                         zoom.operation);
    made.objects.push_back(button);
  }
  const ObjectRef fps = ui.label("Frame Rate", canvas,
                                 {anchor::kBottomLeft, {ui_size::kGap, ui_size::kGap}, {240, 50}},
                                 "", ui_size::kSmallText);
  auto& counter = fps->addComponent<showFPS>();
  scene.set(counter, "fpsText", fps);
  made.objects.push_back(fps);
  made.frameRate = fps;
  return made;
}

// What the game adds around the match beyond the objects scripts know: the player's gestures and
// requests, the developer readout's switch, the cave the waves come from, and the interface's
// extra pictures.
PauseOnRequest& buildMatchAdditions(SceneWriter& scene, const ObjectRef camera,
                                    const ViewControls& view, const MatchLevel& level,
                                    const TowerMenuParts& menu, GameController& controller) {
  const ObjectRef requests = scene.object("Player Requests");
  scene.set(requests->addComponent<ZoomGestures>(), "cameraController", camera);
  auto& pause = requests->addComponent<PauseOnRequest>();
  scene.set(pause, "controller", controller.gameObject().ref());
  scene.set(requests->addComponent<FrameRateSwitch>(), "readout", view.frameRate);
  requests->addComponent<StoredSettings>();
  buildGroundMargin(scene);
  buildSpawnGate(scene, level);
  // The view's controls and the readout belong with the top bar's, under every panel.
  const ObjectRef incomePopUp = controller._IncomeText;
  for (const ObjectRef& object : view.objects) {
    object->setSiblingIndex(incomePopUp->siblingIndex());
  }
  buildMatchHudAdditions(scene, menu, controller);
  return pause;
}

} // namespace

void buildMatchScene(World& world) {
  SceneWriter scene(world);
  const ObjectRef camera = scene.mainCamera(kViewHalfHeight);
  // Every screen shape sees the design height of the board and more or less of its width, which
  // the board's margins cover; the zoom steps then come back to where they started on any shape.
  scene.set(camera->addComponent<CameraController>(), "WidthOrHeight", 1.0f);
  // The match opens on the upper half of the board, where the road comes in; a drag shows
  // the rest.
  camera->transform().setPosition({0, kOpeningViewY, -10});
  const MatchLevel level = buildMatchLevel(scene);
  // The levers lent to the world decide the numbers the templates and the spawner start from.
  const Balance balance = matchBalance(world);
  const EnemyTemplates enemies = buildEnemyTemplates(scene, balance);
  const ObjectRef generator = buildGeneratorTemplate(scene, balance);
  const TowerTemplates towers = buildTowerTemplates(scene, balance);

  const ObjectRef controllerObject = scene.tagged("Game Controller", "GameController");
  auto& controller = controllerObject->addComponent<GameController>();
  auto& spawner = controllerObject->addComponent<WaveSpawner>();
  scene.clickSound(controllerObject);

  scene.set(spawner, "enemies", enemies.waves);
  scene.set(spawner, "spawnPos", level.spawnPoint);
  scene.set(spawner, "spawnEffect", level.spawnEffect);
  scene.set(spawner, "SuperEnemies", enemies.special);
  scene.set(spawner, "BossEnemy", enemies.boss);
  scene.set(spawner, "CountOfEnemy", balance.firstWaveEnemies);
  scene.set(spawner, "enemyHealth", balance.enemyHealth);

  static constexpr std::array<std::string_view, 6> kTierFields = {"Tier1", "Tier2", "Tier3",
                                                                  "Tier4", "Tier5", "Tier6"};
  for (std::size_t t = 0; t < kTierFields.size(); ++t) {
    scene.set(controller, kTierFields[t], towers.tiers[t]);
  }

  const ObjectRef canvas = scene.canvas();
  const TowerMenuParts menu = buildMatchHud(scene, canvas, controller);
  buildBoardCells(scene, controllerObject, generator, menu);
  const ViewControls view = buildViewControls(scene, canvas, camera);
  PauseOnRequest& pause = buildMatchAdditions(scene, camera, view, level, menu, controller);
  buildMatchFeedback(scene, {canvas, controller, level, enemies, towers, generator});
  SideControls& side = buildSideControls(scene, controller);
  buildOffViewMarkers(scene, canvas, controller, side);
  scene.object("Hit Point Labels")->addComponent<HitPointLabels>().spawner =
      ComponentRef<WaveSpawner>(&spawner);
  buildMatchExplanations(scene, {canvas, controller, menu, pause, balance});
  const ObjectRef music = buildBackgroundMusic(scene, "match");
  buildMusicDirection(scene, music, "match", &controller);
  buildKeyboardCursor(scene);
  buildMatchRecords(scene, controller);
  buildLevelLabels(scene, canvas, controller);
  buildRecordFanfare(scene);
}

} // namespace mw
