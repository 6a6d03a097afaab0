#pragma once

#include "engine/object_ref.h"

namespace mw {

// Effects and pop-ups that the game only ever switches on hide themselves.

// Shown for `seconds` of game time each time it is switched on: a timeline whose event
// switches the object off again.
void hideAfter(ObjectRef object, float seconds);

// Hides itself three seconds of game time after it was shown.
void hideAfterThreeSeconds(ObjectRef object);

} // namespace mw
