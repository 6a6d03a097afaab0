/*
 * Replays the frame's zoom gesture count as single camera steps, so the limits in ScaleUp and
 * ScaleDown apply to each one.
 */
#include "game/camera/zoom_gestures.h"

#include "engine/world.h"

namespace mw {

void ZoomGestures::reflect(Reflection& r) {
  r.field("cameraController", cameraController, kPublic);
}

void ZoomGestures::update() {
  CameraController* const controller = cameraController.get();
  if (controller == nullptr) {
    return;
  }
  // Counts towards zero from either side: -2 runs ScaleDown twice, 0 does nothing.
  for (int steps = world().input().zoomStepsThisFrame(); steps != 0; steps += steps > 0 ? -1 : 1) {
    if (steps > 0) {
      controller->ScaleUp();
    } else {
      controller->ScaleDown();
    }
  }
}

} // namespace mw
