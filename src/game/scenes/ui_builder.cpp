/*
 * Builds interface objects in layers: an element is an object with a rect, a label or an image
 * adds one component to it, and buttons and hidden panels start from an image. They all go through
 * the scene writer, so they land in its world. A backdrop is a plain dimmed element tied to an
 * existing panel.
 */
#include "game/scenes/ui_builder.h"

#include "engine/sprite.h"
#include "game/ui/panel_backdrops.h"

namespace mw {

ObjectRef UiBuilder::element(std::string name, const ObjectRef parent, const UiPlace& place) {
  const ObjectRef made = scene_.object(std::move(name), parent);
  auto& rect = made->addComponent<RectTransform>();
  rect.anchor = place.anchor;
  // The pivot equals the anchor, so a position is measured between matching points: with kTopLeft,
  // (40, -130) puts the element's own top-left corner 40 right of and 130 below its parent's.
  rect.pivot = place.anchor;
  rect.anchoredPosition = place.position;
  rect.size = place.size;
  rect.stretchWidth = place.stretchWidth;
  rect.stretchHeight = place.stretchHeight;
  return made;
}

ObjectRef UiBuilder::label(std::string name, const ObjectRef parent, const UiPlace& place,
                           std::string text, const float fontSize, const TextAlign alignment) {
  const ObjectRef made = element(std::move(name), parent, place);
  auto& label = made->addComponent<Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  return made;
}

ObjectRef UiBuilder::image(std::string name, const ObjectRef parent, const UiPlace& place,
                           const std::string_view sprite) {
  const ObjectRef made = element(std::move(name), parent, place);
  auto& image = made->addComponent<Image>();
  image.sprite = scene_.world().resources().load<Sprite>(sprite);
  // The element is still returned without its picture, so the layout and later bindings hold.
  if (!image.sprite) {
    scene_.world().log().write("scene content: no sprite " + std::string(sprite));
  }
  return made;
}

ObjectRef UiBuilder::hiddenPanel(std::string name, const ObjectRef parent, const UiPlace& place,
                                 const std::string_view sprite) {
  const ObjectRef made = image(std::move(name), parent, place, sprite);
  made->setActive(false);
  return made;
}

ObjectRef UiBuilder::button(std::string name, const ObjectRef parent, const UiPlace& place,
                            const std::string_view sprite) {
  const ObjectRef made = image(std::move(name), parent, place, sprite);
  made->addComponent<Button>();
  return made;
}

void UiBuilder::backdropFor(const ObjectRef panel, PanelBackdrops& backdrops) {
  constexpr Color kDim{0, 0, 0, 150};
  // A size of zero on stretched axes adds nothing to the parent's measure.
  UiPlace wholeWindow{anchor::kCenter, {0, 0}, {0, 0}};
  wholeWindow.stretchWidth = wholeWindow.stretchHeight = true;
  const ObjectRef backdrop = element(panel->name() + " Backdrop", panel->parent(), wholeWindow);
  backdrop->addComponent<Image>().color = kDim;
  // Sibling indices count within one parent, which is why the backdrop shares the panel's. Taking
  // the panel's index moves the panel up one: from 7 to 8, with the backdrop at 7.
  backdrop->setSiblingIndex(panel->siblingIndex());
  backdrop->setActive(false);
  backdrops.add(panel, backdrop);
}

} // namespace mw
