#include "game/match/game_controller.h"
#include "game/match/level_notice.h"
#include "game/match/level_results.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/ui_builder.h"

namespace mw {

namespace {

using namespace ui_size;

// Under the game-over panel's lines (every 66 from -130 down to "Gems in all" at -394), above
// its buttons (from -620): the bonus, then the level on up to two lines, as a daily twist
// takes.
constexpr float kBonusLine = -460;
constexpr float kLevelLine = -524;
constexpr Vec2 kLevelSize{960, 92};

} // namespace

void buildLevelLabels(SceneWriter& scene, const ObjectRef canvas, GameController& controller) {
  UiBuilder ui(scene);
  const ObjectRef results = scene.tagged("Level Results", std::string(kLevelResultsTag));
  auto& shown = results->addComponent<LevelResults>();
  const ObjectRef end = controller.EndPopUp;
  const ObjectRef bonus =
      ui.label("End Level Bonus", end, {anchor::kTop, {0, kBonusLine}, {800, 56}}, "", kText);
  scene.set(shown, "bonusText", bonus);
  // Shown once a bonus is paid.
  bonus->setActive(false);
  scene.set(shown, "levelText",
            ui.label("End Level", end, {anchor::kTop, {0, kLevelLine}, kLevelSize}, "", kText));

  // Where the income pop-up shows later on, which it does not before the first wave; taps go
  // through it to the board.
  const ObjectRef noticeObject = scene.object("Level Notice Behaviour");
  auto& notice = noticeObject->addComponent<LevelNotice>();
  const ObjectRef panel =
      ui.hiddenPanel("Level Notice", canvas, {anchor::kCenter, {0, 170}, {1000, 130}}, "UI/Popup");
  panel->getComponent<Image>()->blocksPointer = false;
  scene.set(notice, "notice", panel);
  scene.set(
      notice, "noticeText",
      ui.label("Level Notice Text", panel, {anchor::kCenter, {0, 0}, {960, 110}}, "", kBigText));
  // Under the panels the game waits on, with the other pop-ups.
  panel->setSiblingIndex(controller._IncomeText->siblingIndex());
}

} // namespace mw
