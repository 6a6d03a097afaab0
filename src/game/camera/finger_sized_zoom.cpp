/*
 * Steps the match camera closer at the start until the distance between cells, measured in points,
 * reaches the fingertip size, the zoom limit is hit or kMostSteps is used up.
 */
#include "game/camera/finger_sized_zoom.h"

#include "engine/camera.h"
#include "engine/world.h"

namespace mw {
namespace {

// The zoom buttons never go closer than this many steps.
constexpr int kMostSteps = 3;

} // namespace

void FingerSizedZoom::reflect(Reflection& r) {
  r.field("cameraController", cameraController, kPublic);
  r.field("cellPitch", cellPitch, kPublic);
  r.field("fingerPoints", fingerPoints, kPublic);
}

void FingerSizedZoom::update() {
  CameraController* const controller = cameraController.get();
  const Camera* const camera =
      controller != nullptr ? controller->gameObject().getComponent<Camera>() : nullptr;
  if (done_ || camera == nullptr) {
    return;
  }
  // Set only once a camera is found, so the check waits for it across frames.
  done_ = true;
  const Screen& screen = world().screen();
  const float heightPoints = static_cast<float>(screen.height) / screen.pixelsPerPoint;
  for (int step = 0; step < kMostSteps; ++step) {
    // The orthographic size is half the view's height. At 360 points high and size 6.8, a 1.5
    // pitch spans about 39.7 points, under 44; one step to 5.8 gives about 46.6 and ends the loop.
    const float pointsPerUnit = heightPoints / (2 * camera->orthographicSize);
    if (!(cellPitch * pointsPerUnit < fingerPoints)) {
      return;
    }
    const float before = camera->orthographicSize;
    controller->ScaleUp();
    // An unchanged size means ScaleUp refused, so more steps would do nothing.
    if (!(camera->orthographicSize < before)) {
      return;
    }
  }
}

} // namespace mw
