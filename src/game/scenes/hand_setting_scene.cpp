/*
 * Adds the left-handed row to the settings panel: a caption, and a button whose own text is the
 * label HandSetting is given as its value.
 */
#include "game/scenes/hand_setting_scene.h"

#include "game/menu/hand_setting.h"
#include "game/scenes/settings_panel_scene.h"

namespace mw {

void buildHandSetting(UiBuilder& ui, const ObjectRef settingsPanel) {
  using namespace ui_size;
  SceneWriter& scene = ui.scene();
  const ObjectRef owner = scene.object("Hand Setting");
  auto& setting = owner->addComponent<HandSetting>();
  scene.clickSound(owner);
  // The panel's last row, in its first column.
  ui.label("Left Handed Caption", settingsPanel, settingsRowPlace(0, 4, 0, 320), "Left-handed",
           kText, TextAlign::Left);
  // Starts at 336, 16 past the end of the caption's 320.
  const ObjectRef button =
      ui.button("Left Handed Button", settingsPanel, settingsRowPlace(0, 4, 336, 260), "UI/Button");
  const ObjectRef caption = ui.label("Left Handed Button Text", button,
                                     {anchor::kCenter, {0, 0}, {248, kControl - 6}}, "", kText);
  // The operation is bound by name: "Toggle" has to match the one HandSetting offers.
  button->getComponent<Button>()->bind(owner, std::string(HandSetting::kTypeName), "Toggle");
  scene.set(setting, "value", caption);
}

} // namespace mw
