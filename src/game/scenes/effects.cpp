/*
 * Attaches the components that switch an object off after a delay: a timeline that plays on each
 * enabling and fires one event at its end, or a SetFalseVision component.
 */
#include "game/scenes/effects.h"

#include "engine/animation.h"
#include "engine/game_object.h"
#include "game/ui/event_anim.h"
#include "game/ui/set_false_vision.h"

namespace mw {

void hideAfter(const ObjectRef object, const float seconds) {
  object->addComponent<EventAnim>();
  auto& timeline = object->addComponent<Animation>();
  timeline.length = seconds;
  timeline.loop = false;
  timeline.playOnEnable = true;
  timeline.addEvent(seconds, std::string(EventAnim::kTypeName), "FFalse");
}

void hideAfterThreeSeconds(const ObjectRef object) {
  object->addComponent<SetFalseVision>();
}

} // namespace mw
