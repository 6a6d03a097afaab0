#include "game/camera/camera_controller.h"

#include "engine/number_format.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace mw {

namespace {

constexpr float kStartSize = 6.8f;
// Zooming in stops once the size is down to this; zooming out stops at the start size.
constexpr float kClosestSize = 4;
constexpr float kZoomStep = 1;

float limit(const float v, const float lo, const float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// The pointer as the camera measures it, and as scripts read it: screen pixels.
Vec3 onScreen(const Screen& screen, const Vec2 windowPoint) {
  const Vec2 at = screen.fromWindow(windowPoint);
  return {at.x, at.y, 0};
}

} // namespace

void CameraController::reflect(Reflection& r) {
  r.field("DefaultResolution", DefaultResolution, kPublic);
  r.field("WidthOrHeight", WidthOrHeight, kPublic);
  r.field("initialSize", initialSize, kPrivate);
  r.field("targetAspect", targetAspect, kPrivate);
  r.field("camera", camera, kPrivate);
  r.field("hit_position", hit_position, kPrivate);
  r.field("current_position", current_position, kPrivate);
  r.field("camera_position", camera_position, kPrivate);
  r.field("clampX", clampX, kPrivate);
  r.field("clampY", clampY, kPrivate);
  r.operation(
      "ScaleUp", [this] { ScaleUp(); }, kPublic);
  r.operation(
      "ScaleDown", [this] { ScaleDown(); }, kPublic);
  r.operation(
      "LeftMouseDrag", [this] { LeftMouseDrag(); }, kPrivate);
}

void CameraController::start() {
  camera = gameObject().getComponent<Camera>();
  targetAspect = DefaultResolution.x / DefaultResolution.y;
  Camera* const view = camera.get();
  if (view == nullptr) {
    return;
  }
  view->orthographicSize = kStartSize;
  initialSize = view->orthographicSize;
}

void CameraController::update() {
  const Input& input = world().input();
  const Screen& screen = world().screen();
  if (input.pointerPressedThisFrame()) {
    hit_position = onScreen(screen, input.pointerPosition());
    camera_position = transform().position();
  }
  if (input.pointerHeld()) {
    current_position = onScreen(screen, input.pointerPosition());
    LeftMouseDrag();
  }
  Camera* const view = camera.get();
  if (view == nullptr || !view->orthographic) {
    return;
  }
  view->orthographicSize =
      lerp(initialSize * (targetAspect / view->aspect()), initialSize, WidthOrHeight);
}

void CameraController::LeftMouseDrag() {
  // Both points at one depth; an orthographic view maps x and y the same at any depth.
  hit_position.z = camera_position.y;
  current_position.z = camera_position.y;
  const Camera* const main = world().mainCamera();
  if (main == nullptr) {
    return;
  }
  const Vec3 current = main->screenToWorld(current_position);
  const Vec3 hit = main->screenToWorld(hit_position);
  // Measured from the press, not from the last frame: the board point that was under the
  // finger at the press stays under it, and a pinned view lets go as soon as the finger is back.
  const Vec3 candidate = camera_position + (current - hit) * -1.0f;
  const float x = snapTwoDecimals(limit(candidate.x, -clampX, clampX));
  const float y = snapTwoDecimals(limit(candidate.y, -clampY, clampY));
  transform().setPosition({x, y, transform().position().z});
}

// Both zoom steps start from the size the last frame's fit left, which differs from
// initialSize on a screen of another shape unless the fit keeps the height.
void CameraController::ScaleUp() {
  Camera* const view = camera.get();
  if (view == nullptr) {
    return;
  }
  const float size = view->orthographicSize;
  if (size <= kClosestSize) {
    return;
  }
  clampX += kZoomStep;
  clampY += kZoomStep;
  view->orthographicSize = size - kZoomStep;
  initialSize = view->orthographicSize;
}

void CameraController::ScaleDown() {
  Camera* const view = camera.get();
  if (view == nullptr) {
    return;
  }
  const float size = view->orthographicSize;
  if (size >= kStartSize) {
    return;
  }
  clampX -= kZoomStep;
  clampY -= kZoomStep;
  view->orthographicSize = size + kZoomStep;
  initialSize = view->orthographicSize;
}

} // namespace mw
