#pragma once

#include "engine/game_object.h"
#include "engine/ui_components.h"

#include <string>

namespace mw {

// A behaviour that meets a reference its scene left unassigned gives up on the current step and
// tries again next time; these return false in that case so the caller can stop.
inline bool setText(const ComponentRef<Label>& label, std::string text) {
  Label* const target = label.get();
  if (target == nullptr) {
    return false;
  }
  target->text = std::move(text);
  return true;
}

// setText for a text kept elsewhere (a NumberText's): copied only when the label shows
// something else.
inline bool showText(const ComponentRef<Label>& label, const std::string& text) {
  Label* const target = label.get();
  if (target == nullptr) {
    return false;
  }
  if (target->text != text) {
    target->text = text;
  }
  return true;
}

[[gnu::always_inline]] inline bool setActive(const ObjectRef& object, const bool active) {
  GameObject* const target = object.get();
  if (target == nullptr) {
    return false;
  }
  // Nearly always set already, which the slot tells without a visit to the object.
  if (object.activeSelf() != active) {
    target->setActive(active);
  }
  return true;
}

inline bool activate(const ObjectRef& object) {
  return setActive(object, true);
}

inline bool deactivate(const ObjectRef& object) {
  return setActive(object, false);
}

} // namespace mw
