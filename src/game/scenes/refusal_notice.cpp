/*
 * Builds the notice that tells of a refused purchase, and offers the name lookups by which later
 * scene parts reach objects made earlier. Each lookup walks the live objects from the start, so
 * its cost grows with the scene.
 */
#include "game/scenes/refusal_notice.h"

#include "engine/world.h"
#include "game/art/palette.h"

namespace mw {

PurchaseRefusals& buildRefusalNotice(UiBuilder& ui, const ObjectRef parent, const UiPlace& place,
                                     ComponentRef<AudioSource> sound) {
  SceneWriter& scene = ui.scene();
  auto& refusals = scene.object("Purchase Refusals")->addComponent<PurchaseRefusals>();
  const ObjectRef notice = ui.hiddenPanel("Refusal Notice", parent, place, "UI/Notice");
  notice->getComponent<Image>()->blocksPointer = false;
  // The text keeps 20 clear at each side and 10 above and below.
  const ObjectRef text = ui.label("Refusal Notice Text", notice,
                                  {anchor::kCenter, {0, 0}, {place.size.x - 40, place.size.y - 20}},
                                  "", ui_size::kBigText);
  text->getComponent<Label>()->color = palette::kGoldLight;
  scene.set(refusals, "notice", notice);
  scene.set(refusals, "noticeText", text);
  refusals.refusedSound = std::move(sound);
  return refusals;
}

// Of several objects with one name the first in live order wins; no match gives an empty
// reference, which a caller must test unless the object is sure to exist.
ObjectRef objectNamed(const World& world, const std::string_view name) {
  for (GameObject* const o : world.liveObjects()) {
    if (o->name() == name) {
      return o->ref();
    }
  }
  return {};
}

ComponentRef<Button> buttonNamed(const World& world, const std::string_view name) {
  const ObjectRef object = objectNamed(world, name);
  return object ? ComponentRef<Button>(object->getComponent<Button>()) : ComponentRef<Button>();
}

} // namespace mw
