/*
 * Converts between screen pixels and world points through a range of -1 to 1 on each axis, with 0
 * at the camera's position. The two conversions undo each other up to rounding. Both read the
 * screen, the camera's size and its position on every call, so a result is out of date once one of
 * these changes.
 */
#include "engine/camera.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace mw {

void Camera::reflect(Reflection& r) {
  r.field("orthographicSize", orthographicSize, kPublic);
  r.field("orthographic", orthographic, kPublic);
  r.property(
      "aspect", [this] { return ComputedValue{aspect()}; }, kPublic);
}

float Camera::aspect() const {
  return world().screen().aspect();
}

Vec3 Camera::screenToWorld(const Vec3 screenPoint) const {
  const Screen& screen = world().screen();
  const Vec3 centre = transform().position();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * aspect();
  // On a screen 800 pixels wide, x = 600 gives u = 0.5, a point half of halfWidth right of the
  // centre.
  const float u = screenPoint.x / static_cast<float>(screen.width) * 2 - 1;
  const float v = screenPoint.y / static_cast<float>(screen.height) * 2 - 1;
  return {centre.x + u * halfWidth, centre.y + v * halfHeight, centre.z + screenPoint.z};
}

Vec3 Camera::worldToScreen(const Vec3 worldPoint) const {
  const Screen& screen = world().screen();
  const Vec3 centre = transform().position();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * aspect();
  // Divides by the half extents, so orthographicSize and the aspect must not be zero.
  const float u = (worldPoint.x - centre.x) / halfWidth;
  const float v = (worldPoint.y - centre.y) / halfHeight;
  return {(u + 1) / 2 * static_cast<float>(screen.width),
          (v + 1) / 2 * static_cast<float>(screen.height), worldPoint.z - centre.z};
}

} // namespace mw
