#include "game/scenes/hand_setting_scene.h"

#include "game/menu/hand_setting.h"

namespace mw {

void buildHandSetting(UiBuilder& ui, const ObjectRef settingsPanel) {
  using namespace ui_size;
  SceneWriter& scene = ui.scene();
  const ObjectRef owner = scene.object("Hand Setting");
  auto& setting = owner->addComponent<HandSetting>();
  scene.clickSound(owner);
  // The panel's last row, as its other rows are laid out: 176 apart from 130 below its top.
  constexpr float kRow = -130 - 3 * 176;
  ui.label("Left Handed Caption", settingsPanel, {anchor::kTopLeft, {540, kRow}, {260, kControl}},
           "Left-handed", kText, TextAlign::Left);
  const ObjectRef button = ui.button("Left Handed Button", settingsPanel,
                                     {anchor::kTopLeft, {816, kRow}, {200, kControl}}, "UI/Button");
  const ObjectRef caption =
      ui.label("Left Handed Button Text", button, {anchor::kCenter, {0, 0}, {176, 110}}, "", kText);
  button->getComponent<Button>()->bind(owner, std::string(HandSetting::kTypeName), "Toggle");
  scene.set(setting, "value", caption);
}

} // namespace mw
