/*
 * Counts time down by each frame's delta and, on hiding the object, refills it at once so the next
 * showing starts with three full seconds.
 */
#include "game/ui/set_false_vision.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace mw {

namespace {

constexpr float kShownSeconds = 3;

} // namespace

void SetFalseVision::reflect(Reflection& r) {
  r.field("time", time, kPublic);
}

void SetFalseVision::start() {
  time = kShownSeconds;
}

void SetFalseVision::update() {
  time -= world().time().deltaTime();
  if (time <= 0) {
    gameObject().setActive(false);
    time = kShownSeconds;
  }
}

} // namespace mw
