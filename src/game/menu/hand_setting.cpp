/*
 * Flips one stored flag when its button is pressed and shows it as On or Off; the label is drawn
 * from the store both at start and after a toggle, so no second copy is held here.
 */
#include "game/menu/hand_setting.h"

#include "engine/audio.h"
#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/menu/settings_keys.h"

namespace mw {

void HandSetting::reflect(Reflection& r) {
  r.field("value", value, kPublic);
  r.operation(
      "Toggle", [this] { Toggle(); }, kPublic);
}

void HandSetting::start() {
  show();
}

void HandSetting::Toggle() {
  PersistentStore& store = world().store();
  // Anything but 0 counts as on, so a stored 5 becomes 0 and the next press writes 1.
  store.setInt(settings_key::kLeftHanded, store.getInt(settings_key::kLeftHanded) != 0 ? 0 : 1);
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
  show();
}

void HandSetting::show() {
  setText(value, world().store().getInt(settings_key::kLeftHanded) != 0 ? "On" : "Off");
}

} // namespace mw
