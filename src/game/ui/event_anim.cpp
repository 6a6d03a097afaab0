/*
 * Registers FFalse as a public operation that deactivates the component's own object.
 */
#include "game/ui/event_anim.h"

#include "engine/game_object.h"

namespace mw {

void EventAnim::reflect(Reflection& r) {
  r.operation(
      "FFalse", [this] { FFalse(); }, kPublic);
}

void EventAnim::FFalse() {
  gameObject().setActive(false);
}

} // namespace mw
